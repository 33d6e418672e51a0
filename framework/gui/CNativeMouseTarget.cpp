/*
 * Hands the native event behind button presses, releases, double clicks, left click, hover, drag
 * and wheel to the window procedure's default processing, while right click, enter, move and leave
 * end here. The methods use m_proc unchecked, so it must stay valid for as long as calls arrive.
 */
#include "framework/gui/CNativeMouseTarget.h"

namespace Morvik {
namespace GUI {

void CNativeMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

// The right button's press and release have each handed on their own event; the click adds
// nothing.
void CNativeMouseTarget::OnRightClick(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseEnter(const IMouseEvent&)
{
}

// Plain moves stop here, whereas those reported as a drag go on through OnMouseDrag.
void CNativeMouseTarget::OnMouseMove(const IMouseEvent&)
{
}

void CNativeMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseLeave(const IEvent&)
{
}

void CNativeMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

void CNativeMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    m_proc->DefaultProcessing(event.GetNativeEvent());
}

} // namespace GUI
} // namespace Morvik
