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

void TabItemSetLabel(id self, SEL, id label)
{
    Control(self).label = Utf8Of(label);
}

id TabItemLabel(id self, SEL)
{
    return Autorelease(NewString(Control(self).label.c_str()));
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
    AddMethod(tabItem, "setLabel:", TabItemSetLabel, "v@:@");
    AddMethod(tabItem, "label", TabItemLabel, "@@:");
    AddMethod(tabItem, "setView:", TabItemSetView, "v@:@");
    AddMethod(tabItem, "view", TabItemView, "@@:");
    AddMethod(tabItem, "dealloc", TabItemDealloc, "v@:");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
