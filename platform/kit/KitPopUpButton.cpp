#include "platform/kit/KitPopUpButton.h"

#include "platform/kit/KitButton.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitMenu.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

id PopUpMenu(id self, SEL)
{
    CControlState& state = Control(self);
    if (!state.menu)
        state.menu = AllocInit(objc_getClass("NSMenu"));
    return state.menu;
}

void PopUpSetPullsDown(id self, SEL, BOOL flag)
{
    Control(self).pullsDown = flag == YES;
}

void PopUpSetAutoenables(id self, SEL, BOOL flag)
{
    objc_msgSend(PopUpMenu(self, nullptr), S("setAutoenablesItems:"), flag);
}

void PopUpAddItem(id self, SEL, id title)
{
    objc_msgSend<id>(PopUpMenu(self, nullptr), S("addItemWithTitle:action:keyEquivalent:"), title,
        static_cast<SEL>(nullptr), ConstantString(""));
}

int PopUpNumberOfItems(id self, SEL)
{
    return objc_msgSend<int>(PopUpMenu(self, nullptr), S("numberOfItems"));
}

id PopUpItemAtIndex(id self, SEL, int index)
{
    return objc_msgSend<id>(PopUpMenu(self, nullptr), S("itemAtIndex:"), index);
}

void PopUpSelectItemAtIndex(id self, SEL, int index)
{
    Control(self).selected = index;
}

int PopUpIndexOfSelected(id self, SEL)
{
    return Control(self).selected;
}

void PopUpSetObjectValue(id self, SEL, id value)
{
    Control(self).selected = objc_msgSend<int>(value, S("intValue"));
}

void PopUpMouseDown(id self, SEL, id)
{
    TrackMenu(PopUpMenu(self, nullptr));
}

} // namespace

void RegisterPopUpButton()
{
    const Class popUp = DefineClass("NSPopUpButton", "NSButton", false);
    AddMethod(popUp, "menu", PopUpMenu, "@@:");
    AddMethod(popUp, "setPullsDown:", PopUpSetPullsDown, "v@:c");
    AddMethod(popUp, "setAutoenablesItems:", PopUpSetAutoenables, "v@:c");
    AddMethod(popUp, "addItemWithTitle:", PopUpAddItem, "v@:@");
    AddMethod(popUp, "numberOfItems", PopUpNumberOfItems, "i@:");
    AddMethod(popUp, "itemAtIndex:", PopUpItemAtIndex, "@@:i");
    AddMethod(popUp, "selectItemAtIndex:", PopUpSelectItemAtIndex, "v@:i");
    AddMethod(popUp, "indexOfSelectedItem", PopUpIndexOfSelected, "i@:");
    AddMethod(popUp, "setObjectValue:", PopUpSetObjectValue, "v@:@");
    AddMethod(popUp, "synchronizeTitleAndSelectedItem", DoNothing, "v@:");
    AddMethod(popUp, "mouseDown:", PopUpMouseDown, "v@:@");
    AddMethod(popUp, "mouseUp:", ButtonMouseUp, "v@:@");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
