/*
 * Passes pointer calls, through the member pointer Relay receives, and leave and wheel calls to
 * m_target; while it is null they end here.
 */
#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace GUI {

void CMouseTarget::Relay(Operation operation, const IMouseEvent& event)
{
    if (m_target)
        (m_target->*operation)(event);
}

void CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_target)
        m_target->OnMouseLeave(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (m_target)
        m_target->OnMouseWheel(event);
}

} // namespace GUI
} // namespace Morvik
