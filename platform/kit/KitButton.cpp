/*
 * Button behaviour is a small press state machine plus drawing that reads its result. The mouse
 * handlers feed presses, moves and releases to CButtonData, which decides what changed; the
 * handlers then redraw and, for a release that clicks, go through ButtonPerformClick. That one
 * path, shared with performClick:, changes the state, redraws and sends the action. Drawing
 * changes nothing in the button's state and picks between a marked box with a title beside it and
 * a bezel with a centred title.
 */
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

// Any state other than 1 counts as not on, so a check box in the mixed state -1 goes to 1, and the
// next click takes it to 0. Momentary buttons keep their state.
void CButtonData::Click()
{
    if (buttonType == kButtonSwitch || buttonType == kButtonPushOnPushOff || buttonType == kButtonToggle)
        state = state == 1 ? 0 : 1;
    else if (buttonType == kButtonRadio)
        state = 1;
}

void CButtonData::Press()
{
    pressed = true;
    highlighted = true;
}

// Answers true just when the pointer crosses the edge, so a drag that stays on one side causes no
// redraw.
bool CButtonData::Drag(bool inside)
{
    if (!pressed || inside == highlighted)
        return false;
    highlighted = inside;
    return true;
}

bool CButtonData::Lift(bool inside)
{
    // A release without a recorded press is dropped, such as the one after the second press of a
    // double click, which ButtonMouseDown ignores.
    if (!pressed)
        return false;
    pressed = false;
    highlighted = false;
    return inside;
}

namespace {

CButtonData& Button(id self)
{
    return StateOf<CButtonData>(self);
}

void ButtonSetType(id self, SEL, int type)
{
    Button(self).buttonType = type;
    Redraw(self);
}

void ButtonSetBezel(id self, SEL, int style)
{
    Button(self).bezelStyle = style;
    Redraw(self);
}

// Needs no redraw, since the drawing code does not read this flag.
void ButtonSetAllowsMixed(id self, SEL, BOOL flag)
{
    Button(self).allowsMixed = flag == YES;
}

// Stores the value as given and sends no action. Marks are drawn for 1, and for -1 on check boxes;
// other values leave the box empty.
void ButtonSetState(id self, SEL, int state)
{
    Button(self).state = state;
    Redraw(self);
}

// The state changes before the action goes out, so a target that asks for the state in its action
// method gets the new one.
void ButtonPerformClick(id self, SEL, id)
{
    Button(self).Click();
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
    Button(self).Press();
    Redraw(self);
}

void ButtonMouseDragged(id self, SEL, id event)
{
    if (Button(self).pressed && Button(self).Drag(PointerInside(self, event)))
        Redraw(self);
}

bool IsDefaultButton(id self)
{
    // The cell field is read directly instead of sending cell, which would create one during
    // drawing. A button whose cell was never asked for cannot be the default, and the nil test
    // keeps a missing cell from matching a window without a default cell.
    const id window = objc_msgSend<id>(self, S("window"));
    const id cell = Button(self).cell;
    return window && cell && objc_msgSend<id>(window, S("defaultButtonCell")) == cell;
}

void DrawMark(CKitPainter& painter, const CBox& box, const CButtonData& state, bool enabled)
{
    const CKitColor frame = enabled ? Style::kFrame : Style::kFrameDisabled;
    const CKitColor mark = enabled ? Style::kText : Style::kTextDisabled;
    const CKitColor face = state.highlighted ? Style::kFacePressed : enabled ? Style::kField : Style::kFieldDisabled;
    if (state.buttonType == kButtonRadio) {
        // The ring is the rim left between two discs whose radii differ by 1. A box 14 wide gives
        // radii 7 and 6 and a dot of radius 2.8.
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
    const CButtonData& state = Button(self);
    const CBox box = BoundsBox(self);
    const bool enabled = IsEnabled(self);
    const NativeFontRef font = ControlFontOf(self);
    if (state.buttonType == kButtonSwitch || state.buttonType == kButtonRadio) {
        // The mark shrinks with a view smaller than kBoxSide. It spans x from 1 to side, and the
        // text starts 5 pixels further on. Flooring keeps it on whole pixels: with side 14 in a
        // height of 21, the top is 3, not 3.5.
        const double side = std::min(Style::kBoxSide, std::min(box.width, box.height));
        const CBox mark{1, std::floor((box.height - side) / 2), side - 1, side - 1};
        DrawMark(painter, mark, state, enabled);
        painter.TextIn(CBox{side + 5, 0, box.width - side - 5, box.height}, state.title, font,
            enabled ? Style::kText : Style::kTextDisabled, false);
        return;
    }
    // Only the two on/off types stay pressed-looking while their state is 1; a momentary button
    // with state 1 is drawn normally.
    const bool on = state.state == 1 && (state.buttonType == kButtonPushOnPushOff || state.buttonType == kButtonToggle);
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
    CButtonData& state = Button(self);
    if (!state.pressed)
        return;
    // Lift clears the press before any action is sent, so code run by the action finds the button
    // at rest. The state reference is not used after that call.
    const bool clicks = state.Lift(PointerInside(self, event));
    Redraw(self);
    if (clicks)
        ButtonPerformClick(self, nullptr, nil);
}

void DrawBezel(CKitPainter& painter, const CBox& box, bool enabled, bool pressed, bool isDefault)
{
    // The default colours need an enabled button; a disabled default button falls back to the
    // plain faces.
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
    // The edges stop 2 pixels short of each corner, and these single pixels, one step inwards,
    // join them diagonally. In an 80 by 24 box at the origin the top edge covers x 2 to 77 and the
    // joining pixels are (1,1), (78,1), (1,22) and (78,22).
    painter.Fill(CBox{box.x + 1, box.y + 1, 1, 1}, frame);
    painter.Fill(CBox{box.x + box.width - 2, box.y + 1, 1, 1}, frame);
    painter.Fill(CBox{box.x + 1, box.y + box.height - 2, 1, 1}, frame);
    painter.Fill(CBox{box.x + box.width - 2, box.y + box.height - 2, 1, 1}, frame);
}

void RegisterButton()
{
    const Class button = DefineClass("NSButton", "NSControl", false);
    // Replaces the initialiser of NSControl so that the view's state is a CButtonData, the type
    // the methods below read it as.
    AddMethod(button, "initWithFrame:", ViewInitWithFrameAs<CButtonData>);
    AddMethod(button, "setTitle:", SetStateTextAndRedraw<&CButtonData::title>);
    AddMethod(button, "title", StateText<&CButtonData::title>);
    AddMethod(button, "setButtonType:", ButtonSetType);
    AddMethod(button, "buttonType", StateField<&CButtonData::buttonType>);
    AddMethod(button, "setBezelStyle:", ButtonSetBezel);
    AddMethod(button, "bezelStyle", StateField<&CButtonData::bezelStyle>);
    AddMethod(button, "setAllowsMixedState:", ButtonSetAllowsMixed);
    AddMethod(button, "setState:", ButtonSetState);
    AddMethod(button, "state", StateField<&CButtonData::state>);
    AddMethod(button, "setKeyEquivalent:", SetStateText<&CButtonData::keyEquivalent>);
    AddMethod(button, "keyEquivalent", StateText<&CButtonData::keyEquivalent>);
    AddMethod(button, "performClick:", ButtonPerformClick);
    AddMethod(button, "mouseDown:", ButtonMouseDown);
    AddMethod(button, "mouseDragged:", ButtonMouseDragged);
    AddMethod(button, "mouseUp:", ButtonMouseUp);
    AddMethod(button, "drawRect:", ButtonDraw);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
