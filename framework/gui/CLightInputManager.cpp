/*
 * Keeps two non-owning pointers, the focused widget and the capturing one, for the tree under one
 * host view. SetFocus keeps native and light focus in step, while ForgetWidget clears what points
 * into a subtree without sending it a focus event.
 */
#include "framework/gui/CLightInputManager.h"

#include "framework/gui/CLightAdapterKeyboardTarget.h"
#include "framework/gui/CLightAdapterMouseTarget.h"
#include "framework/gui/FindLightWidgetAt.h"
#include "framework/gui/INativeLayer.h"

namespace Morvik {
namespace GUI {

CLightInputManager::CLightInputManager(IWidget& host)
    : m_focus(nullptr), m_capture(nullptr), m_host(host), m_mouseTarget(nullptr)
{
}

void CLightInputManager::SetFocus(ILightWidget* widget)
{
    ILightWidget* old = m_focus;
    // Stored before the loss is reported, so that handlers of the old widget asking HasFocus
    // already get the new answer.
    m_focus = widget;
    if (old != widget && m_keyboardTarget)
        m_keyboardTarget->OnLightFocusMoved();
    if (old && old != widget)
        old->GetKeyboardTarget().OnFocusLost(GetNativeLayer().GetDummyEvent());
    // In the else branch both flags agree, so a focused host implies a non-null widget.
    if (m_host.HasFocus() != (widget != nullptr))
        m_host.SetFocus(widget != nullptr);
    else if (m_host.HasFocus())
        widget->GetKeyboardTarget().OnFocusGained(GetNativeLayer().GetDummyEvent());
}

ILightWidget* CLightInputManager::SetCapture(ILightWidget* widget)
{
    ILightWidget* old = m_capture;
    m_capture = widget;
    return old;
}

void CLightInputManager::ForgetWidget(const ILightWidget* widget)
{
    if (IsLightWidgetWithin(m_focus, widget)) {
        m_focus = nullptr;
        if (m_keyboardTarget)
            m_keyboardTarget->OnLightFocusMoved();
    }
    if (IsLightWidgetWithin(m_capture, widget))
        m_capture = nullptr;
    if (m_mouseTarget)
        m_mouseTarget->ForgetWidget(widget);
}

} // namespace GUI
} // namespace Morvik
