/*
 * Gives a tree of light widgets its native view and passes the window's gain or loss of the keys
 * on to the light widget in focus.
 */
#include "framework/gui/hosted/CLightWidgetAdapter.h"

#include "framework/gui/INativeLayer.h"

namespace Morvik {
namespace GUI {

CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root, bool owned) : TLightWidgetAdapter<CWidget>(root, owned)
{
}

bool CLightWidgetAdapter::CreateNativeControl(IWidget* parent)
{
    return CreateView(parent);
}

void CLightWidgetAdapter::OnWindowKeyChanged(bool key)
{
    // The input manager's focus is only read here, never changed.
    ILightWidget* focus = GetInputManager().GetFocus();
    if (!focus)
        return;
    IEvent& event = GetNativeLayer().GetDummyEvent();
    if (key)
        focus->GetKeyboardTarget().OnFocusGained(event);
    else
        focus->GetKeyboardTarget().OnFocusLost(event);
}

} // namespace GUI
} // namespace Morvik
