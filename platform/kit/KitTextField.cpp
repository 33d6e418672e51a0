#include "platform/kit/KitTextField.h"

#include "platform/desktop/Event.h"
#include "platform/kit/KitColor.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitView.h"
#include "platform/kit/KitWindow.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// A typed character that puts text into the field (not a control or function key).
bool IsTyped(char16_t c)
{
    return c >= 0x20 && c != 0x7f && !(c >= 0xF700 && c <= 0xF8FF);
}

} // namespace

CTextFieldData::~CTextFieldData()
{
    Release(textColor);
    Release(backgroundColor);
}

CTextFieldData::EKey CTextFieldData::ApplyKey(const D::Event& e)
{
    const bool shift = (e.modifierFlags & D::kModifierShift) != 0;
    const bool command = (e.modifierFlags & (D::kModifierCommand | D::kModifierControl)) != 0;
    const char16_t c = e.charactersIgnoringModifiers.empty() ? 0 : e.charactersIgnoringModifiers[0];
    bool changed = false;
    if (command) {
        switch (c) {
        case u'a': edit.SelectAll(); break;
        case u'c': edit.Copy(); break;
        case u'x': changed = edit.Cut(); break;
        case u'v': changed = edit.Paste(); break;
        default: return EKey::kNotTaken;
        }
    } else {
        switch (e.keyCode) {
        case D::kKeyCodeLeft: edit.MoveLeft(shift); break;
        case D::kKeyCodeRight: edit.MoveRight(shift); break;
        case D::kKeyCodeHome:
        case D::kKeyCodeUp: edit.MoveHome(shift); break;
        case D::kKeyCodeEnd:
        case D::kKeyCodeDown: edit.MoveEnd(shift); break;
        case D::kKeyCodeDelete: changed = edit.DeleteBackward(); break;
        case D::kKeyCodeForwardDelete: changed = edit.DeleteForward(); break;
        default:
            if (e.characters.empty() || !IsTyped(e.characters[0]))
                return EKey::kNotTaken;
            changed = edit.Insert(Utf8FromUtf16(e.characters));
            break;
        }
    }
    return changed ? EKey::kChanged : EKey::kMoved;
}

void CTextFieldData::ScrollToCaret(double caret, double width)
{
    if (caret - scrollX > width - 1)
        scrollX = caret - width + 1;
    if (caret < scrollX)
        scrollX = caret;
    if (scrollX < 0)
        scrollX = 0;
}

namespace {

// Space between a field's frame and its text.
const double kInset = 4;

CTextFieldData& Field(id self)
{
    return StateOf<CTextFieldData>(self);
}

bool HasFocus(id self)
{
    const id window = objc_msgSend<id>(self, S("window"));
    return window && objc_msgSend<id>(window, S("firstResponder")) == self
        && objc_msgSend<BOOL>(window, S("isKeyWindow"));
}

void FieldSetStringValue(id self, SEL, id text)
{
    CTextFieldData& state = Field(self);
    state.edit.SetText(Utf8Of(text));
    state.scrollX = 0;
    Redraw(self);
}

id FieldStringValue(id self, SEL)
{
    return Autorelease(NewString(Field(self).edit.GetText().c_str()));
}

// The most bytes typing and pasting may put into the field (0: no limit).
void FieldSetMaximumLength(id self, SEL, int length)
{
    Field(self).edit.SetMaxLength(length > 0 ? size_t(length) : 0);
}

int FieldMaximumLength(id self, SEL)
{
    return int(Field(self).edit.GetMaxLength());
}

void FieldSetBordered(id self, SEL, BOOL flag)
{
    Field(self).bordered = flag == YES;
    Redraw(self);
}

BOOL FieldIsBordered(id self, SEL)
{
    return Field(self).bordered ? YES : NO;
}

void FieldSetTextColor(id self, SEL, id color)
{
    SetRetained(Field(self).textColor, color);
    Redraw(self);
}

id FieldTextColor(id self, SEL)
{
    return Field(self).textColor;
}

void FieldSetBackgroundColor(id self, SEL, id color)
{
    SetRetained(Field(self).backgroundColor, color);
    Redraw(self);
}

id FieldBackgroundColor(id self, SEL)
{
    return Field(self).backgroundColor;
}

void FieldSetEditable(id self, SEL, BOOL flag)
{
    Field(self).editable = flag == YES;
    Redraw(self);
}

BOOL FieldIsEditable(id self, SEL)
{
    return Field(self).editable ? YES : NO;
}

void FieldSetDrawsBackground(id self, SEL, BOOL flag)
{
    Field(self).drawsBackground = flag == YES;
    Redraw(self);
}

void FieldSelectText(id self, SEL, id)
{
    Field(self).edit.SelectAll();
    Redraw(self);
}

BOOL FieldIsAllSelected(id self, SEL)
{
    return Field(self).edit.IsAllSelected() ? YES : NO;
}

BOOL FieldAcceptsFirstResponder(id self, SEL)
{
    return Field(self).editable && IsEnabled(self) ? YES : NO;
}

BOOL FieldBecomeFirstResponder(id self, SEL)
{
    Field(self).edit.SelectAll();
    Redraw(self);
    return YES;
}

void EndEdit(id self)
{
    CTextFieldData& state = Field(self);
    if (!state.editing)
        return;
    state.editing = false;
    Retain(self);
    objc_msgSend(self, S("textDidEndEditing:"), static_cast<id>(nil));
    Release(self);
}

BOOL FieldResignFirstResponder(id self, SEL)
{
    // The edit's end may let go of the field's last owner (its widget going with an item it removed): the field
    // lives till its redraw is asked.
    Retain(self);
    EndEdit(self);
    Redraw(self);
    Release(self);
    return YES;
}

// Tells the field's class of a change of its text: the first one begins the edit.
void Changed(id self)
{
    CTextFieldData& state = Field(self);
    Retain(self);
    if (!state.editing) {
        state.editing = true;
        objc_msgSend(self, S("textDidBeginEditing:"), static_cast<id>(nil));
    }
    objc_msgSend(self, S("textDidChange:"), static_cast<id>(nil));
    Redraw(self);
    Release(self);
}

// The text box of the field: its bounds less the frame and the inset.
CBox TextBox(id self)
{
    const NSRect bounds = ViewBounds(self, nullptr);
    const double inset = Field(self).IsLabel() ? 0 : kInset;
    return CBox{inset, 0, bounds.size.width - 2 * inset, bounds.size.height};
}

// Keeps the caret inside the text box.
void ScrollToCaret(id self)
{
    CTextFieldData& state = Field(self);
    state.ScrollToCaret(state.edit.OffsetOf(ControlFontOf(self), state.edit.GetCaret()), TextBox(self).width);
}

size_t PositionOfEvent(id self, id event)
{
    const CPixel p = EventPixel(self, event);
    const CTextFieldData& state = Field(self);
    return state.edit.PositionAt(ControlFontOf(self), p.x - TextBox(self).x + state.scrollX);
}

void FieldMouseDown(id self, SEL, id event)
{
    CTextFieldData& state = Field(self);
    if (!state.editable || !IsEnabled(self))
        return;
    if (objc_msgSend<int>(event, S("clickCount")) >= 2) {
        state.edit.SelectAll();
    } else {
        const bool extend = (objc_msgSend<uint32_t>(event, S("modifierFlags")) & D::kModifierShift) != 0;
        state.edit.SetCaret(PositionOfEvent(self, event), extend);
    }
    ScrollToCaret(self);
    Redraw(self);
}

void FieldMouseDragged(id self, SEL, id event)
{
    CTextFieldData& state = Field(self);
    if (!state.editable || !IsEnabled(self))
        return;
    state.edit.SetCaret(PositionOfEvent(self, event), true);
    ScrollToCaret(self);
    Redraw(self);
}

// Keys that move or edit; answers false for keys the field leaves to the window.
bool EditKey(id self, const D::Event& e)
{
    const CTextFieldData::EKey result = Field(self).ApplyKey(e);
    if (result == CTextFieldData::EKey::kNotTaken)
        return false;
    ScrollToCaret(self);
    if (result == CTextFieldData::EKey::kChanged)
        Changed(self);
    else
        Redraw(self);
    return true;
}

void FieldKeyDown(id self, SEL selector, id event)
{
    const CEventData* data = EventData(event);
    CTextFieldData& state = Field(self);
    if (!data || !state.editable || !IsEnabled(self)) {
        Unhandled(self, selector, event);
        return;
    }
    const D::Event& e = data->event;
    // Return, Enter and Tab end the edit and select the whole text, so that what is typed next replaces it. Return
    // and Enter go on to the window (its default button); Tab moves the keys to the next key view itself, whatever
    // the window does with the keys its views leave (a plug-in's window hands them to the host). Escape goes on to
    // the window's cancel button and leaves the edit open.
    if (e.keyCode == D::kKeyCodeReturn || e.keyCode == D::kKeyCodeKeypadEnter || e.keyCode == D::kKeyCodeTab) {
        EndEdit(self);
        Field(self).edit.SelectAll();
        Redraw(self);
        if (e.keyCode == D::kKeyCodeTab) {
            if (const id window = objc_msgSend<id>(self, S("window")))
                objc_msgSend(window,
                    S((e.modifierFlags & D::kModifierShift) ? "selectPreviousKeyView:" : "selectNextKeyView:"), self);
            return;
        }
        // A field with an action takes Return for it; others leave it to the default button.
        if (Field(self).action) {
            SendAction(self);
            return;
        }
        Unhandled(self, selector, event);
        return;
    }
    if (!EditKey(self, e))
        Unhandled(self, selector, event);
}

void FieldDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    CTextFieldData& state = Field(self);
    const CBox box = BoundsBox(self);
    const bool enabled = IsEnabled(self);
    const bool focused = state.editable && enabled && HasFocus(self);
    if (state.drawsBackground || state.bordered)
        painter.Fill(box, enabled ? ColorComponents(state.backgroundColor, Style::kField) : Style::kFieldDisabled);
    if (state.bordered || state.editable)
        painter.Frame(box, focused ? Style::kFocus : enabled ? Style::kFrame : Style::kFrameDisabled);
    if (focused)
        painter.Frame(box.Inset(1), Style::kFocus);
    const NativeFontRef font = ControlFontOf(self);
    const CBox text = TextBox(self);
    painter.Save();
    painter.Clip(CBox{text.x, 1, text.width, box.height - 2});
    const double x = text.x - (state.editable ? state.scrollX : 0);
    const CTextEditing& edit = state.edit;
    if (focused && edit.HasSelection()) {
        const double from = edit.OffsetOf(font, edit.SelectionStart());
        const double to = edit.OffsetOf(font, edit.SelectionEnd());
        painter.Fill(CBox{x + from, 3, to - from, box.height - 6}, Style::kSelection);
    }
    const CKitColor ink = enabled ? ColorComponents(state.textColor, Style::kText) : Style::kTextDisabled;
    if (state.IsLabel()) {
        // Labels break their text into lines; one line sits in the middle, more start at the top.
        const std::vector<std::string> lines = CKitPainter::WrapLines(font, edit.GetText(), text.width);
        const double step = CKitPainter::LineHeight(font);
        double baseline = lines.size() == 1 ? CKitPainter::Baseline(font, text)
                                            : CKitPainter::Baseline(font, CBox{0, 0, text.width, step});
        for (const std::string& line : lines) {
            painter.Text(line, font, x, baseline, ink);
            baseline += step;
        }
        painter.Restore();
        return;
    }
    painter.Text(edit.GetText(), font, x, CKitPainter::Baseline(font, text), ink);
    if (focused && !edit.HasSelection()) {
        const double caret = std::floor(x + edit.OffsetOf(font, edit.GetCaret()));
        painter.Fill(CBox{caret, 4, 1, box.height - 8}, Style::kText);
    }
    painter.Restore();
}

// Cells of text fields: only the scrolling flag matters.
void CellSetScrollable(id, SEL, BOOL)
{
}

} // namespace

void RegisterTextField()
{
    const Class field = DefineClass("NSTextField", "NSControl", false);
    AddMethod(field, "initWithFrame:", ViewInitWithFrameAs<CTextFieldData>);
    AddMethod(field, "setStringValue:", FieldSetStringValue);
    AddMethod(field, "stringValue", FieldStringValue);
    AddMethod(field, "setMaximumLength:", FieldSetMaximumLength);
    AddMethod(field, "maximumLength", FieldMaximumLength);
    AddMethod(field, "setBordered:", FieldSetBordered);
    AddMethod(field, "isBordered", FieldIsBordered);
    AddMethod(field, "setTextColor:", FieldSetTextColor);
    AddMethod(field, "textColor", FieldTextColor);
    AddMethod(field, "setBackgroundColor:", FieldSetBackgroundColor);
    AddMethod(field, "backgroundColor", FieldBackgroundColor);
    AddMethod(field, "setEditable:", FieldSetEditable);
    AddMethod(field, "isEditable", FieldIsEditable);
    AddMethod(field, "setDrawsBackground:", FieldSetDrawsBackground);
    AddMethod(field, "selectText:", FieldSelectText);
    AddMethod(field, "isAllSelected", FieldIsAllSelected);
    AddMethod(field, "acceptsFirstResponder", FieldAcceptsFirstResponder);
    AddMethod(field, "becomeFirstResponder", FieldBecomeFirstResponder);
    AddMethod(field, "resignFirstResponder", FieldResignFirstResponder);
    AddMethod(field, "mouseDown:", FieldMouseDown);
    AddMethod(field, "mouseDragged:", FieldMouseDragged);
    AddMethod(field, "mouseUp:", DoNothingWithObject);
    AddMethod(field, "keyDown:", FieldKeyDown);
    AddMethod(field, "drawRect:", FieldDraw);
    for (const char* name : {"textDidBeginEditing:", "textDidChange:", "textDidEndEditing:"})
        AddMethod(field, name, DoNothingWithObject);
    AddMethod(RootClass(), "setScrollable:", CellSetScrollable);
}

} // namespace Detail

void TypeText(id field, const std::string& text)
{
    Detail::CTextFieldData& state = Detail::StateOf<Detail::CTextFieldData>(field);
    for (size_t i = 0; i < text.size();) {
        // One UTF-8 character at a time, at the end of the text.
        const size_t next = Detail::NextCharacter(text, i);
        state.edit.MoveEnd(false);
        if (state.edit.Insert(text.substr(i, next - i)))
            Detail::Changed(field);
        i = next;
    }
}

void EndEditing(id field)
{
    Detail::EndEdit(field);
}

} // namespace Kit
} // namespace Platform
