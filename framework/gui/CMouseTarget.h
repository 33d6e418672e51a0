#pragma once

#include "framework/gui/IMouseTarget.h"

namespace Morvik {
namespace GUI {

// Forwards every mouse call to another target; swallows them without one.
class CMouseTarget : public virtual IMouseTarget
{
public:
    // Forwards to target (not owned; may be null).
    explicit CMouseTarget(IMouseTarget* target = nullptr) : m_target(target) { }
    // Changes the target (null: none).
    void SetTarget(IMouseTarget* target) { m_target = target; }
    // The target, or null.
    IMouseTarget* GetTarget() const { return m_target; }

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
    IMouseTarget* m_target;
};

} // namespace GUI
} // namespace Morvik
