/*
 * Turns short calls such as Press or KeyUp into events and hands them straight to a light widget's
 * mouse and keyboard targets, with no host or window between. CGestures keeps no state besides the
 * widget reference: it does not check that calls come in a sensible order or that a point lies
 * inside the widget. Tests can therefore send broken sequences, and the widget alone has to track
 * what is pressed.
 */
#pragma once

#include "framework/datamodel/guiwidgets/WidgetKeys.h"
#include "framework/gui/ILightWidget.h"
#include "testsupport/gui/GuiTestSupport.h"

namespace WidgetsTest {

// Modifier bits of scripted events.
const uint32_t kOption = 1u << 0;
const uint32_t kShift = 1u << 1;

// A key event with modifiers.
class CKeyEvent : public GuiTest::CTestEvent, public virtual Morvik::GUI::IKeyEvent
{
public:
    CKeyEvent(int key, int character, uint32_t modifiers) : m_key(key), m_character(character), m_modifiers(modifiers)
    {
    }
    int GetKey() const override { return m_key; }
    int GetCharacter() const override { return m_character; }
    // The modifier number is the bit number, so kShift, bit 1, answers to m = 1. The range check
    // comes first because shifting by a negative or too large count is undefined.
    bool IsModifierDown(int m) const override { return m >= 0 && m < 3 && (m_modifiers & (1u << m)); }
    bool IsValid() const override { return true; }
    // Two downs in a row look like two fresh presses, so a widget must notice a held key by
    // itself.
    bool IsRepeat() const override { return false; }

private:
    int m_key;
    int m_character;
    uint32_t m_modifiers;
};

// Scripted input sent to a light widget's entry targets, as its host's
// adapter sends it: enter and leave, presses, drags, releases, wheel, keys.
class CGestures
{
public:
    // The widget is not owned and must outlive this object.
    explicit CGestures(Morvik::GUI::ILightWidget& widget) : m_widget(widget) { }

    // Reports no button held, even when the pointer comes back in the middle of a press.
    void Enter(int x, int y) { m_widget.GetMouseTarget().OnMouseEnter(Mouse(x, y, 0, 0)); }
    void Hover(int x, int y) { m_widget.GetMouseTarget().OnMouseHover(Mouse(x, y, 0, 0)); }
    void Leave() { m_widget.GetMouseTarget().OnMouseLeave(GuiTest::CTestEvent("leave")); }
    void Press(int x, int y, uint32_t modifiers = 0)
    {
        m_widget.GetMouseTarget().OnLeftButtonDown(Mouse(x, y, 1, modifiers));
    }
    void Drag(int x, int y, uint32_t modifiers = 0)
    {
        m_widget.GetMouseTarget().OnMouseDrag(Mouse(x, y, 1, modifiers));
    }
    void Release(int x, int y, uint32_t modifiers = 0)
    {
        // The button up comes first, then the click, both with no button held. Both are sent even
        // after a Leave or at a point outside.
        m_widget.GetMouseTarget().OnLeftButtonUp(Mouse(x, y, 0, modifiers));
        m_widget.GetMouseTarget().OnLeftClick(Mouse(x, y, 0, modifiers));
    }
    void DoubleClick(int x, int y, uint32_t modifiers = 0)
    {
        // Only the double click itself: no button down or up goes with it.
        m_widget.GetMouseTarget().OnLeftDoubleClick(Mouse(x, y, 0, modifiers));
    }
    void RightPress(int x, int y) { m_widget.GetMouseTarget().OnRightButtonDown(Mouse(x, y, 2, 0)); }
    void RightRelease(int x, int y) { m_widget.GetMouseTarget().OnRightButtonUp(Mouse(x, y, 0, 0)); }
    void Wheel(int delta, uint32_t modifiers = 0)
    {
        m_widget.GetMouseTarget().OnMouseWheel(GuiTest::CTestWheelEvent(delta, modifiers));
    }
    // A key stroke: down then up, when the widget accepts the key.
    bool Key(int key, int character = -1, uint32_t modifiers = 0)
    {
        const CKeyEvent event(key, character, modifiers);
        // A refused key sends nothing, so a false result also means that the widget saw no stroke.
        if (!m_widget.GetKeyboardTarget().AcceptsKey(event))
            return false;
        m_widget.GetKeyboardTarget().OnKeyDown(event);
        m_widget.GetKeyboardTarget().OnKeyUp(event);
        return true;
    }
    bool Char(char c, uint32_t modifiers = 0)
    {
        return Key(Morvik::DataModel::GUIWidgets::Keys::kCharacter, c, modifiers);
    }
    void KeyDown(int key, int character = -1, uint32_t modifiers = 0)
    {
        // Unlike Key, this does not ask AcceptsKey, and the key stays down until the test sends
        // KeyUp or FocusLost.
        m_widget.GetKeyboardTarget().OnKeyDown(CKeyEvent(key, character, modifiers));
    }
    void KeyUp(int key, int character = -1, uint32_t modifiers = 0)
    {
        m_widget.GetKeyboardTarget().OnKeyUp(CKeyEvent(key, character, modifiers));
    }
    void FocusLost() { m_widget.GetKeyboardTarget().OnFocusLost(GuiTest::CTestEvent("focus lost")); }

private:
    static GuiTest::CTestMouseEvent Mouse(int x, int y, uint32_t buttons, uint32_t modifiers)
    {
        return GuiTest::CTestMouseEvent(Morvik::Core::C2DPoint(x, y), buttons, modifiers);
    }

    Morvik::GUI::ILightWidget& m_widget;
};

} // namespace WidgetsTest
