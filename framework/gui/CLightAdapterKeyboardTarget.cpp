#include "framework/gui/CLightAdapterKeyboardTarget.h"

#include "framework/gui/ILightWidget.h"

namespace Morvik {
namespace GUI {

void CLightAdapterKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnKeyDown(event);
}

void CLightAdapterKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnKeyUp(event);
}

void CLightAdapterKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnKeyEvent(event);
}

bool CLightAdapterKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    ILightWidget* focus = m_manager.GetFocus();
    return focus && focus->GetKeyboardTarget().AcceptsKey(event);
}

void CLightAdapterKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (ILightWidget* focus = m_manager.GetFocus())
        focus->GetKeyboardTarget().OnFocusGained(event);
}

void CLightAdapterKeyboardTarget::OnFocusLost(const IEvent&)
{
    m_manager.SetFocus(nullptr);
}

} // namespace GUI
} // namespace Morvik
