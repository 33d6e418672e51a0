/*
 * Adds a reset to default in front of forwarded mouse and key events. The base classes do the
 * forwarding, and IsDefaultKey decides which keys count.
 */
#include "framework/datamodel/guiwidgets/CSkinParamDropDownUserControl.h"

#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

bool IsDefaultKey(const GUI::IKeyEvent& event)
{
    return IsCharacter(event, 'd') || IsCharacter(event, 'D');
}

} // namespace

CSkinParamDropDownUserControl::CSkinParamDropDownUserControl(
    GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys, Controls::IParamControl& control)
    : GUI::CMouseTarget(forwardMouse), GUI::CKeyboardTarget(forwardKeys), m_control(control)
{
}

void CSkinParamDropDownUserControl::OnRightClick(const GUI::IMouseEvent& event)
{
    // Forwarded before the reset, so the base has passed the click on while the parameter still
    // has its old value; OnKeyDown works the other way round.
    GUI::CMouseTarget::OnRightClick(event);
    ResetToDefaultInOneEdit(m_control);
}

void CSkinParamDropDownUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsDefaultKey(event))
        m_control.ResetToDefault();
    GUI::CKeyboardTarget::OnKeyDown(event);
}

bool CSkinParamDropDownUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // Shares its test with OnKeyDown, so the keys accepted here are the ones that reset.
    return IsDefaultKey(event) || GUI::CKeyboardTarget::AcceptsKey(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
