/*
 * Keeps a menu's items and runs a menu from opening to the chosen item's action. TrackMenu takes
 * its choice from the front of a queue of scripted answers, or, if that is empty and the desktop
 * has a modal pump, from a CMenuTracker. Both ways end in the same checks before the action is
 * sent. The queue and the count of menus shown are shared by all menus.
 */
#include "platform/kit/KitMenu.h"

#include "platform/desktop/Desktop.h"

#include "platform/kit/KitMenuItem.h"

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// Owns one reference to each item in the list: adding takes it, and removal or the destructor
// gives it back.
class CMenuData : public CKitData
{
public:
    std::string title;
    std::vector<id> items;
    bool autoenables = true;
    ~CMenuData() override
    {
        for (id item : items)
            Release(item);
    }
};

CMenuData& MenuData(id self)
{
    return EnsureData<CMenuData>(self);
}

void MenuSetAutoenables(id self, SEL, BOOL flag)
{
    MenuData(self).autoenables = flag == YES;
}

void MenuAddItem(id self, SEL, id item)
{
    if (item)
        MenuData(self).items.push_back(Retain(item));
}

id MenuAddItemWithTitle(id self, SEL, id title, SEL action, id)
{
    // The new item's own reference passes to the list, hence no Retain here, unlike in
    // MenuAddItem. The caller gets a pointer it does not own.
    const id item = AllocInit(objc_getClass("NSMenuItem"));
    CMenuItemData& data = ItemData(item);
    data.title = Utf8Of(title);
    data.action = action;
    MenuData(self).items.push_back(item);
    return item;
}

int MenuNumberOfItems(id self, SEL)
{
    return int(MenuData(self).items.size());
}

id MenuItemAtIndex(id self, SEL, int index)
{
    const std::vector<id>& items = MenuData(self).items;
    return index >= 0 && size_t(index) < items.size() ? items[size_t(index)] : nil;
}

int MenuIndexOfItem(id self, SEL, id item)
{
    const std::vector<id>& items = MenuData(self).items;
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : int(found - items.begin());
}

void MenuSetSubmenuForItem(id, SEL, id submenu, id item)
{
    if (!item)
        return;
    SetRetained(ItemData(item).submenu, submenu);
}

void MenuRemoveAllItems(id self, SEL)
{
    CMenuData& data = MenuData(self);
    std::vector<id> items;
    // The menu is emptied before the releases, so code that runs as an item goes away finds no
    // half-released list.
    items.swap(data.items);
    for (id item : items)
        Release(item);
}

std::deque<std::vector<int>> g_menuAnswers;
int g_menusShown = 0;

} // namespace

namespace {

// The item a queued path of indices leads to (into sub-menus), or nil.
id ScriptedChoice(id menu, const std::vector<int>& path)
{
    id item = nil;
    for (size_t i = 0; i < path.size() && menu; ++i) {
        item = MenuItemAtIndex(menu, nullptr, path[i]);
        if (!item)
            return nil;
        // Path {2, 0} takes item 2, enters its sub-menu and answers item 0 there. An empty path
        // answers nil, which TrackMenu treats as a dismissal.
        menu = i + 1 < path.size() ? ItemData(item).submenu : nil;
    }
    return item;
}

} // namespace

id TrackMenu(id menu, const CMenuPlacement& placement)
{
    // Counted before the choice is made, so dismissed menus count too.
    ++g_menusShown;
    id item = nil;
    if (!g_menuAnswers.empty()) {
        const std::vector<int> path = g_menuAnswers.front();
        // Each tracked menu uses up one answer, even if its path leads nowhere.
        g_menuAnswers.pop_front();
        item = ScriptedChoice(menu, path);
    } else if (D::Desktop::Get().GetModalPump()) {
        item = CMenuTracker(menu, placement).Run();
    }
    if (!item)
        return nil;
    const CMenuItemData& data = ItemData(item);
    // Separators, disabled items and items that open a sub-menu are no final choice: nil is
    // answered and no action sent.
    if (data.separator || !data.enabled || data.submenu)
        return nil;
    // The action may empty the menu and so drop its reference; this one keeps the item alive until
    // the message returns.
    Retain(item);
    if (data.action)
        objc_msgSend(data.target, data.action, item);
    Release(item);
    return item;
}

void RegisterMenu()
{
    const Class menu = DefineClass("NSMenu", nullptr, true);
    AddMethod(menu, "init", InitWithData<CMenuData>);
    AddMethod(menu, "setTitle:", SetStringField<CMenuData, &CMenuData::title, MenuData>);
    AddMethod(menu, "title", GetStringField<CMenuData, &CMenuData::title, MenuData>);
    AddMethod(menu, "setAutoenablesItems:", MenuSetAutoenables);
    AddMethod(menu, "addItem:", MenuAddItem);
    AddMethod(menu, "addItemWithTitle:action:keyEquivalent:", MenuAddItemWithTitle);
    AddMethod(menu, "numberOfItems", MenuNumberOfItems);
    AddMethod(menu, "itemAtIndex:", MenuItemAtIndex);
    AddMethod(menu, "indexOfItem:", MenuIndexOfItem);
    AddMethod(menu, "setSubmenu:forItem:", MenuSetSubmenuForItem);
    AddMethod(menu, "removeAllItems", MenuRemoveAllItems);
}

} // namespace Detail

void PushMenuAnswer(const std::vector<int>& path)
{
    Detail::g_menuAnswers.push_back(path);
}

int MenusShown()
{
    return Detail::g_menusShown;
}

} // namespace Kit
} // namespace Platform
