#pragma once

#include "framework/gui/IMouseTarget.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// Hands mouse calls back to the native view's own handling; right click,
// enter, move and leave do nothing.
class CNativeMouseTarget : public virtual IMouseTarget
{
public:
    // Over the widget's window procedure (not owned).
    explicit CNativeMouseTarget(IWindowProc* proc) : m_proc(proc) { }

    void OnLeftButtonDown(const IMouseEvent& event) override;
    void OnLeftButtonUp(const IMouseEvent& event) override;
    void OnLeftClick(const IMouseEvent& event) override;
    void OnLeftDoubleClick(const IMouseEvent& event) override;
    void OnRightButtonDown(const IMouseEvent& event) override;
    void OnRightButtonUp(const IMouseEvent& event) override;
    void OnRightClick(const IMouseEvent& event) override;
    void OnRightDoubleClick(const IMouseEvent& event) override;
    void OnMouseEnter(const IMouseEvent& event) override;
    void OnMouseMove(const IMouseEvent& event) override;
    void OnMouseHover(const IMouseEvent& event) override;
    void OnMouseLeave(const IEvent& event) override;
    void OnMouseDrag(const IMouseEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

private:
    IWindowProc* m_proc;
};

} // namespace GUI
} // namespace Morvik
