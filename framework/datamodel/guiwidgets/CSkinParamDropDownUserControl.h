#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/gui/CKeyboardTarget.h"
#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// In front of a menu button's action button control: a right click or "d"
// resets the parameter; every event then goes on to the action button.
class CSkinParamDropDownUserControl : public GUI::CMouseTarget, public GUI::CKeyboardTarget
{
public:
    // Resets control's parameter (none owned).
    CSkinParamDropDownUserControl(
        GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys, Controls::IParamControl& control);

    // Passed on, then the default inside one edit.
    void OnRightClick(const GUI::IMouseEvent& event) override;
    // "d" or "D": the default without an edit; then passed on.
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // "d" and "D"; else the action button's answer.
    bool AcceptsKey(const GUI::IKeyEvent& event) override;

private:
    Controls::IParamControl& m_control;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
