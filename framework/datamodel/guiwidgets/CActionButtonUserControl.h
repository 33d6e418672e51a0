#pragma once

#include "framework/datamodel/IConstAction.h"
#include "framework/foundation/core/TConnectablePointer.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"
#include "framework/gui/IWidgetBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

class CPushableWidgetState;

// Mouse and keyboard of an action button: a click released over the widget,
// or Return pressed and released, runs the held action once.
class CActionButtonUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    // Runs the action of holder; widget tells whether the mouse is over it (none owned).
    CActionButtonUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys,
        GUI::IWidgetBase& widget, Core::TConnectablePointer<Objects::IConstAction>& holder,
        CPushableWidgetState& state);

    // Pushes.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Releases; runs the action when the mouse is over the widget.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // The second click of a pair runs the action again.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    // Pushes again when the button was pushed as the mouse left.
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    // Releases without running, remembering the push.
    void OnMouseLeave(const GUI::IEvent& event) override;
    // Return pushes.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Return releases and runs the action.
    void OnKeyUp(const GUI::IKeyEvent& event) override;
    // Return; else the forward target's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;
    // Releases a push of Return without running: its key up goes elsewhere.
    void OnFocusLost(const GUI::IEvent& event) override;

private:
    void Push();
    void Release();
    void Run();
    bool IsPushedLook() const;

    GUI::IWidgetBase& m_widget;
    bool m_pushedAtLeave = false;
    bool m_keyPush = false;
    Core::TConnectablePointer<Objects::IConstAction>& m_holder;
    CPushableWidgetState& m_state;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
