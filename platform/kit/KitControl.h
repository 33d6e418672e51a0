#pragma once
// NSControl: the state every control keeps (target, action, text, font, cell,
// tag) and the plain look the controls are drawn with. Each kind of control
// keeps its own state type, derived from this one, as its view state.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitView.h"
#include "platform/nativegraphics/NativeFont.h"

#include <string>

namespace Platform {
namespace Kit {
namespace Detail {

// The state every control keeps besides its view's.
class CControlData : public CViewData
{
public:
    id target = nil;
    SEL action = nullptr;
    // The string value of controls without a text of their own.
    std::string text;
    id font = nil;
    id cell = nil;
    int tag = 0;

    ~CControlData() override;
};

// A getter method of one field of an object's state.
template <auto Field>
typename TDataMember<decltype(Field)>::Type StateField(id self, SEL)
{
    return StateOf<typename TDataMember<decltype(Field)>::Owner>(self).*Field;
}

// A setter method of one field of an object's state.
template <auto Field>
void SetStateField(id self, SEL, typename TDataMember<decltype(Field)>::Type value)
{
    StateOf<typename TDataMember<decltype(Field)>::Owner>(self).*Field = value;
}

// A getter method of one text field of an object's state, as a string object.
template <auto Field>
id StateText(id self, SEL)
{
    return Autorelease(NewString((StateOf<typename TDataMember<decltype(Field)>::Owner>(self).*Field).c_str()));
}

// A setter method of one text field of an object's state, from a string object.
template <auto Field>
void SetStateText(id self, SEL, id value)
{
    StateOf<typename TDataMember<decltype(Field)>::Owner>(self).*Field = Utf8Of(value);
}

// Sends the control's action to its target.
void SendAction(id self);

// The native font the control draws with (its font, else the kit's default).
NativeFontRef ControlFontOf(id self);

// Whether the control's view is enabled.
bool IsEnabled(id self);

// Marks the whole view for redrawing.
void Redraw(id self);

// A setter method of one text field of a view's state that redraws the view.
template <auto Field>
void SetStateTextAndRedraw(id self, SEL selector, id value)
{
    SetStateText<Field>(self, selector, value);
    Redraw(self);
}

// The control whose cell is cell, or nil.
id ControlOfCell(id cell);

// Registers NSControl.
void RegisterControl();

} // namespace Detail
} // namespace Kit
} // namespace Platform
