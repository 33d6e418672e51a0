#include "platform/kit/KitButton.h"

#include "platform/kit/KitControl.h"

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

void ButtonSetTitle(id self, SEL, id title)
{
    Control(self).title = Utf8Of(title);
}

id ButtonTitle(id self, SEL)
{
    return Autorelease(NewString(Control(self).title.c_str()));
}

void ButtonSetType(id self, SEL, int type)
{
    Control(self).buttonType = type;
}

void ButtonSetBezel(id self, SEL, int style)
{
    Control(self).bezelStyle = style;
}

int ButtonBezel(id self, SEL)
{
    return Control(self).bezelStyle;
}

int ButtonType(id self, SEL)
{
    return Control(self).buttonType;
}

void ButtonSetAllowsMixed(id self, SEL, BOOL flag)
{
    Control(self).allowsMixed = flag == YES;
}

void ButtonSetState(id self, SEL, int state)
{
    Control(self).state = state;
}

int ButtonState(id self, SEL)
{
    return Control(self).state;
}

void ButtonPerformClick(id self, SEL, id)
{
    CControlState& state = Control(self);
    // Switch and push-on-push-off buttons toggle before their action.
    if (state.buttonType == 3 || state.buttonType == 1)
        state.state = state.state == 1 ? 0 : 1;
    SendAction(self);
}

// The button tracks its click inside mouseDown:, as the system's does; a
// second press of a double click is not a click of its own.
void ButtonMouseDown(id self, SEL, id event)
{
    if (objc_msgSend<int>(event, S("clickCount")) <= 1)
        ButtonPerformClick(self, nullptr, nil);
}

} // namespace

void ButtonMouseUp(id, SEL, id)
{
}

void RegisterButton()
{
    const Class button = DefineClass("NSButton", "NSControl", false);
    AddMethod(button, "setTitle:", ButtonSetTitle, "v@:@");
    AddMethod(button, "title", ButtonTitle, "@@:");
    AddMethod(button, "setButtonType:", ButtonSetType, "v@:i");
    AddMethod(button, "buttonType", ButtonType, "i@:");
    AddMethod(button, "setBezelStyle:", ButtonSetBezel, "v@:i");
    AddMethod(button, "bezelStyle", ButtonBezel, "i@:");
    AddMethod(button, "setAllowsMixedState:", ButtonSetAllowsMixed, "v@:c");
    AddMethod(button, "setState:", ButtonSetState, "v@:i");
    AddMethod(button, "state", ButtonState, "i@:");
    AddMethod(button, "performClick:", ButtonPerformClick, "v@:@");
    AddMethod(button, "mouseDown:", ButtonMouseDown, "v@:@");
    AddMethod(button, "mouseUp:", ButtonMouseUp, "v@:@");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
