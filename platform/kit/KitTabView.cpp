#include "platform/kit/KitTabView.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitView.h"

#include <algorithm>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

int TabCount(id self, SEL)
{
    return int(Control(self).tabs.size());
}

id TabAt(id self, SEL, int index)
{
    const std::vector<id>& tabs = Control(self).tabs;
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : nil;
}

void TabSelect(id self, SEL, id item)
{
    CControlState& state = Control(self);
    if (state.selectedTab == item)
        return;
    if (state.selectedTab)
        ViewRemoveFromSuperview(Control(state.selectedTab).itemView, nullptr);
    state.selectedTab = item;
    if (const id view = item ? Control(item).itemView : nil)
        AddSubviewAt(self, view, 1, nil);
}

id TabSelected(id self, SEL)
{
    return Control(self).selectedTab;
}

void TabAdd(id self, SEL, id item)
{
    if (item)
        Control(self).tabs.push_back(Retain(item));
}

void TabRemove(id self, SEL, id item)
{
    CControlState& state = Control(self);
    const auto found = std::find(state.tabs.begin(), state.tabs.end(), item);
    if (found == state.tabs.end())
        return;
    if (state.selectedTab == item)
        TabSelect(self, nullptr, nil);
    state.tabs.erase(found);
    Release(item);
}

} // namespace

void RegisterTabView()
{
    const Class tab = DefineClass("NSTabView", "NSView", false);
    AddMethod(tab, "dealloc", ControlDealloc, "v@:");
    AddMethod(tab, "numberOfTabViewItems", TabCount, "i@:");
    AddMethod(tab, "tabViewItemAtIndex:", TabAt, "@@:i");
    AddMethod(tab, "addTabViewItem:", TabAdd, "v@:@");
    AddMethod(tab, "removeTabViewItem:", TabRemove, "v@:@");
    AddMethod(tab, "selectTabViewItem:", TabSelect, "v@:@");
    AddMethod(tab, "selectedTabViewItem", TabSelected, "@@:");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
