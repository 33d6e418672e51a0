/*
 * Defines the tab item class, whose label and view live in a CTabItemData that the tab view reads
 * directly when it draws and selects.
 */
#include "platform/kit/KitTabViewItem.h"

#include "platform/kit/KitControl.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// The identifier is not kept, so the item starts out the same as with plain init.
id TabItemInit(id self, SEL selector, id)
{
    return InitWithData<CTabItemData>(self, selector);
}

void TabItemSetView(id self, SEL, id view)
{
    SetRetained(StateOf<CTabItemData>(self).view, view);
}

} // namespace

void RegisterTabViewItem()
{
    const Class tabItem = DefineClass("NSTabViewItem", nullptr, true);
    AddMethod(tabItem, "init", InitWithData<CTabItemData>);
    AddMethod(tabItem, "initWithIdentifier:", TabItemInit);
    AddMethod(tabItem, "setLabel:", SetStateText<&CTabItemData::label>);
    AddMethod(tabItem, "label", StateText<&CTabItemData::label>);
    AddMethod(tabItem, "setView:", TabItemSetView);
    AddMethod(tabItem, "view", StateField<&CTabItemData::view>);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
