/*
 * Hands keyboard and focus calls on unchanged. The pointer is tested at every call, so the target
 * may be set, swapped or removed between events.
 */
#include "framework/gui/CKeyboardTarget.h"

namespace Morvik {
namespace GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    if (m_target)
        m_target->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    if (m_target)
        m_target->OnKeyUp(event);
}

void CKeyboardTarget::OnKeyEvent(const IKeyEvent& event)
{
    if (m_target)
        m_target->OnKeyEvent(event);
}

bool CKeyboardTarget::AcceptsKey(const IKeyEvent& event)
{
    // Evaluation stops at a null target and yields false, so the key is refused.
    return m_target && m_target->AcceptsKey(event);
}

void CKeyboardTarget::OnFocusGained(const IEvent& event)
{
    if (m_target)
        m_target->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event)
{
    if (m_target)
        m_target->OnFocusLost(event);
}

} // namespace GUI
} // namespace Morvik
