#include "platform/kit/KitTabViewItem.h"

#include "platform/kit/KitControl.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

id TabItemInit(id self, SEL, id)
{
    Control(self);
    return self;
}

void TabItemSetView(id self, SEL, id view)
{
    SetRetained(Control(self).itemView, view);
}

id TabItemView(id self, SEL)
{
    return Control(self).itemView;
}

void TabItemDealloc(id self, SEL selector)
{
    g_controls.erase(self);
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, selector);
}

} // namespace

void RegisterTabViewItem()
{
    const Class tabItem = DefineClass("NSTabViewItem", nullptr, false);
    AddMethod(tabItem, "initWithIdentifier:", TabItemInit, "@@:@");
    AddMethod(tabItem, "setLabel:", SetStringField<CControlState, &CControlState::label, Control>, "v@:@");
    AddMethod(tabItem, "label", GetStringField<CControlState, &CControlState::label, Control>, "@@:");
    AddMethod(tabItem, "setView:", TabItemSetView, "v@:@");
    AddMethod(tabItem, "view", TabItemView, "@@:");
    AddMethod(tabItem, "dealloc", TabItemDealloc, "v@:");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
