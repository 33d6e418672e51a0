#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

class CPushableWidgetState;

// Mouse and keyboard of a momentary switch: pressed holds the parameter at
// its maximum inside one edit, released sets the minimum and ends the edit.
class CToggleSwitchUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    // Edits control (none owned).
    CToggleSwitchUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys,
        GUI::IWidgetBase& widget, Controls::IParamControl& control, CPushableWidgetState& state);

    // Presses.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Releases.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // One whole press and release.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    // Presses again when the switch was held as the mouse left.
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    // Releases, remembering the press.
    void OnMouseLeave(const GUI::IEvent& event) override;
    // Return, arrows and page keys press.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Return, arrows and page keys release.
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    // Return, arrows and page keys; else the forward target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // Releases a key press: its key up goes elsewhere.
    void OnFocusLost(const GUI::IEvent& event) override;

    // Press: begin the edit and set the maximum; release: the minimum, end the edit.
    void SetPressed(bool pressed);

private:
    GUI::IWidgetBase& m_widget;
    bool m_pressed = false;
    bool m_pressedAtLeave = false;
    bool m_mousePress = false;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
