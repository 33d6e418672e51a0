#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

class CPushableWidgetState;

// Mouse and keyboard of a parameter button: each click (or Return, arrow or
// page key stroke) advances the parameter one position, wrapping after the
// last unless loop is off. A press opens one edit, its release closes it.
class CButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    // Edits control; widget tells whether the mouse is over it (none owned).
    CButtonUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys, GUI::IWidgetBase& widget,
        Controls::IParamControl& control, CPushableWidgetState& state);

    // Presses, or resets to the default with Option.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Releases, stepping when the mouse is over the widget.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // One more click.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    // Begins an edit and resets to the default.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    // Ends the edit.
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Presses again when the button was held as the mouse left.
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    // Releases without a step, remembering the press.
    void OnMouseLeave(const GUI::IEvent& event) override;
    // "d" resets; Return, arrows and page keys press.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Return, arrows and page keys release with a step.
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    // "d", Return, arrows and page keys; else the forward target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // Releases a key press without a step: its key up goes elsewhere.
    void OnFocusLost(const GUI::IEvent& event) override;

    // Whether a click on the last position wraps to the first.
    void SetLoop(bool loop) { m_loop = loop; }
    // Press (begins the edit) or release (steps when asked, ends the edit).
    void SetPushed(bool pushed, bool step);

private:
    void Press(const GUI::IMouseEvent& event);
    void Release(const GUI::IMouseEvent& event);
    void StepPosition();

    GUI::IWidgetBase& m_widget;
    bool m_pushedAtLeave = false;
    bool m_mousePress = false;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_loop = true;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
