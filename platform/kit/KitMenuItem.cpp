/*
 * Holds the state of menu items and registers NSMenuItem's accessors over it. The menu and panel
 * code reach the same state directly through ItemData, without sending messages, so a change to a
 * field's meaning affects them as well.
 */
#include "platform/kit/KitMenuItem.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

CMenuItemData& ItemData(id self)
{
    return EnsureData<CMenuItemData>(self);
}

namespace {

id ItemSeparator(id cls, SEL)
{
    const id item = AllocInit(reinterpret_cast<Class>(cls));
    ItemData(item).separator = true;
    // Disabled too, so that isEnabled answers NO for a separator.
    ItemData(item).enabled = false;
    // The caller gets no reference to release; a menu that adds the separator retains it for
    // itself.
    return Autorelease(item);
}

void ItemSetEnabled(id self, SEL, BOOL flag)
{
    ItemData(self).enabled = flag == YES;
}

BOOL ItemIsEnabled(id self, SEL)
{
    return ItemData(self).enabled ? YES : NO;
}

void ItemSetState(id self, SEL, int state)
{
    ItemData(self).state = state;
}

int ItemState(id self, SEL)
{
    return ItemData(self).state;
}

id ItemSubmenu(id self, SEL)
{
    return ItemData(self).submenu;
}

BOOL ItemIsSeparator(id self, SEL)
{
    return ItemData(self).separator ? YES : NO;
}

} // namespace

void RegisterMenuItem()
{
    const Class item = DefineClass("NSMenuItem", nullptr, true);
    AddClassMethod(item, "separatorItem", ItemSeparator);
    AddMethod(item, "setTarget:", SetField<CMenuItemData, id, &CMenuItemData::target, ItemData>);
    AddMethod(item, "target", GetField<CMenuItemData, id, &CMenuItemData::target, ItemData>);
    AddMethod(item, "setAction:", SetField<CMenuItemData, SEL, &CMenuItemData::action, ItemData>);
    AddMethod(item, "action", GetField<CMenuItemData, SEL, &CMenuItemData::action, ItemData>);
    AddMethod(item, "setEnabled:", ItemSetEnabled);
    AddMethod(item, "isEnabled", ItemIsEnabled);
    AddMethod(item, "setState:", ItemSetState);
    AddMethod(item, "state", ItemState);
    // Title and sub-menu only have getters here; they are written by the menu's
    // addItemWithTitle:action:keyEquivalent: and setSubmenu:forItem:.
    AddMethod(item, "title", GetStringField<CMenuItemData, &CMenuItemData::title, ItemData>);
    AddMethod(item, "submenu", ItemSubmenu);
    AddMethod(item, "isSeparatorItem", ItemIsSeparator);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
