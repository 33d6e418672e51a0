#include "platform/kit/KitButton.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// Button types whose state toggles when clicked, and the two with a mark instead of a bezel.
const int kPushOnPushOff = 1;
const int kToggle = 2;
const int kSwitch = 3;
const int kRadio = 4;

void ButtonSetType(id self, SEL, int type)
{
    Control(self).buttonType = type;
    Redraw(self);
}

void ButtonSetBezel(id self, SEL, int style)
{
    Control(self).bezelStyle = style;
    Redraw(self);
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
    Redraw(self);
}

int ButtonState(id self, SEL)
{
    return Control(self).state;
}

void ButtonPerformClick(id self, SEL, id)
{
    CControlState& state = Control(self);
    const int type = state.buttonType;
    if (type == kSwitch || type == kPushOnPushOff || type == kToggle)
        state.state = state.state == 1 ? 0 : 1;
    else if (type == kRadio)
        state.state = 1;
    Redraw(self);
    SendAction(self);
}

bool PointerInside(id self, id event)
{
    const CPixel p = EventPixel(self, event);
    return BoundsBox(self).Contains(p.x, p.y);
}

// A press highlights the button; the release inside it clicks. The second
// press of a double click is not a click of its own.
void ButtonMouseDown(id self, SEL, id event)
{
    if (!IsEnabled(self) || objc_msgSend<int>(event, S("clickCount")) > 1)
        return;
    CControlState& state = Control(self);
    state.pressed = true;
    state.highlighted = true;
    Redraw(self);
}

void ButtonMouseDragged(id self, SEL, id event)
{
    CControlState& state = Control(self);
    if (!state.pressed)
        return;
    const bool inside = PointerInside(self, event);
    if (inside != state.highlighted) {
        state.highlighted = inside;
        Redraw(self);
    }
}

bool IsDefaultButton(id self)
{
    const id window = objc_msgSend<id>(self, S("window"));
    const id cell = Control(self).cell;
    return window && cell && objc_msgSend<id>(window, S("defaultButtonCell")) == cell;
}

void DrawMark(CKitPainter& painter, const CBox& box, const CControlState& state, bool enabled)
{
    const CKitColor frame = enabled ? Style::kFrame : Style::kFrameDisabled;
    const CKitColor mark = enabled ? Style::kText : Style::kTextDisabled;
    const CKitColor face = state.highlighted ? Style::kFacePressed : enabled ? Style::kField : Style::kFieldDisabled;
    if (state.buttonType == kRadio) {
        const double r = box.width / 2;
        painter.Disc(box.x + r, box.y + r, r, frame);
        painter.Disc(box.x + r, box.y + r, r - 1, face);
        if (state.state == 1)
            painter.Disc(box.x + r, box.y + r, r * 0.4, mark);
        return;
    }
    painter.Fill(box, face);
    painter.Frame(box, frame);
    if (state.state == 1)
        painter.CheckMark(box.Inset(1), mark);
    else if (state.state == -1)
        painter.Fill(CBox{box.x + 3, box.y + box.height / 2 - 1, box.width - 6, 2}, mark);
}

void ButtonDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CControlState& state = Control(self);
    const CBox box = BoundsBox(self);
    const bool enabled = IsEnabled(self);
    const NativeFontRef font = ControlFontOf(self);
    if (state.buttonType == kSwitch || state.buttonType == kRadio) {
        const double side = std::min(Style::kBoxSide, std::min(box.width, box.height));
        const CBox mark{1, std::floor((box.height - side) / 2), side - 1, side - 1};
        DrawMark(painter, mark, state, enabled);
        painter.TextIn(CBox{side + 5, 0, box.width - side - 5, box.height}, state.title, font,
            enabled ? Style::kText : Style::kTextDisabled, false);
        return;
    }
    const bool on = state.state == 1 && (state.buttonType == kPushOnPushOff || state.buttonType == kToggle);
    const bool isDefault = IsDefaultButton(self);
    DrawBezel(painter, box, enabled, state.highlighted || on, isDefault);
    painter.TextIn(box, state.title, font,
        !enabled        ? Style::kTextDisabled
            : isDefault ? Style::kTextInverted
                        : Style::kText,
        true);
}

} // namespace

void ButtonMouseUp(id self, SEL, id event)
{
    CControlState& state = Control(self);
    if (!state.pressed)
        return;
    const bool inside = PointerInside(self, event);
    state.pressed = false;
    state.highlighted = false;
    Redraw(self);
    if (inside)
        ButtonPerformClick(self, nullptr, nil);
}

void DrawBezel(CKitPainter& painter, const CBox& box, bool enabled, bool pressed, bool isDefault)
{
    const CKitColor face = isDefault && enabled ? (pressed ? Style::kDefaultFacePressed : Style::kDefaultFace)
        : pressed                               ? Style::kFacePressed
                                                : Style::kFace;
    painter.Fill(box.Inset(1), face);
    const CKitColor frame = !enabled ? Style::kFrameDisabled : isDefault ? Style::kDefaultFacePressed : Style::kFrame;
    // Cut corners give the face a rounded look.
    painter.Fill(CBox{box.x + 2, box.y, box.width - 4, 1}, frame);
    painter.Fill(CBox{box.x + 2, box.y + box.height - 1, box.width - 4, 1}, frame);
    painter.Fill(CBox{box.x, box.y + 2, 1, box.height - 4}, frame);
    painter.Fill(CBox{box.x + box.width - 1, box.y + 2, 1, box.height - 4}, frame);
    painter.Fill(CBox{box.x + 1, box.y + 1, 1, 1}, frame);
    painter.Fill(CBox{box.x + box.width - 2, box.y + 1, 1, 1}, frame);
    painter.Fill(CBox{box.x + 1, box.y + box.height - 2, 1, 1}, frame);
    painter.Fill(CBox{box.x + box.width - 2, box.y + box.height - 2, 1, 1}, frame);
}

void RegisterButton()
{
    const Class button = DefineClass("NSButton", "NSControl", false);
    AddMethod(button, "setTitle:", SetStringFieldAndRedraw<&CControlState::title>, "v@:@");
    AddMethod(button, "title", GetStringField<CControlState, &CControlState::title, Control>, "@@:");
    AddMethod(button, "setButtonType:", ButtonSetType, "v@:i");
    AddMethod(button, "buttonType", ButtonType, "i@:");
    AddMethod(button, "setBezelStyle:", ButtonSetBezel, "v@:i");
    AddMethod(button, "bezelStyle", ButtonBezel, "i@:");
    AddMethod(button, "setAllowsMixedState:", ButtonSetAllowsMixed, "v@:c");
    AddMethod(button, "setState:", ButtonSetState, "v@:i");
    AddMethod(button, "state", ButtonState, "i@:");
    AddMethod(
        button, "setKeyEquivalent:", SetStringField<CControlState, &CControlState::keyEquivalent, Control>, "v@:@");
    AddMethod(button, "keyEquivalent", GetStringField<CControlState, &CControlState::keyEquivalent, Control>, "@@:");
    AddMethod(button, "performClick:", ButtonPerformClick, "v@:@");
    AddMethod(button, "mouseDown:", ButtonMouseDown, "v@:@");
    AddMethod(button, "mouseDragged:", ButtonMouseDragged, "v@:@");
    AddMethod(button, "mouseUp:", ButtonMouseUp, "v@:@");
    AddMethod(button, "drawRect:", ButtonDraw, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
