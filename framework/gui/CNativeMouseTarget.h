#pragma once

#include "framework/gui/CMouseRelay.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// Hands mouse calls back to the native view's own handling; right click,
// enter, move and leave do nothing.
class CNativeMouseTarget : public CMouseRelay
{
public:
    // Over the widget's window procedure (not owned).
    explicit CNativeMouseTarget(IWindowProc* proc) : m_proc(proc) { }

    void OnRightClick(const IMouseEvent&) override { }
    void OnMouseEnter(const IMouseEvent&) override { }
    void OnMouseMove(const IMouseEvent&) override { }
    void OnMouseLeave(const IEvent&) override { }
    void OnMouseWheel(const IMouseWheelEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }

protected:
    void Relay(Operation, const IMouseEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }

private:
    IWindowProc* m_proc;
};

} // namespace GUI
} // namespace Morvik
