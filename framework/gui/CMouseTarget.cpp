#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnMouseMove(event);
}

void CMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnMouseHover(event);
}

void CMouseTarget::OnMouseLeave(const IEvent& event)
{
    if (m_target)
        m_target->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    if (m_target)
        m_target->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    if (m_target)
        m_target->OnMouseWheel(event);
}

} // namespace GUI
} // namespace Morvik
