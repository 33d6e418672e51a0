#pragma once

#include "framework/gui/CMouseRelay.h"

namespace Morvik {
namespace GUI {

// Forwards every mouse call to another target; swallows them without one.
class CMouseTarget : public CMouseRelay
{
public:
    // Forwards to target (not owned; may be null).
    explicit CMouseTarget(IMouseTarget* target = nullptr) : m_target(target) { }
    // Changes the target (null: none).
    void SetTarget(IMouseTarget* target) { m_target = target; }
    // The target, or null.
    IMouseTarget* GetTarget() const { return m_target; }

    void OnMouseLeave(const IEvent& event) override;
    void OnMouseWheel(const IMouseWheelEvent& event) override;

protected:
    void Relay(Operation operation, const IMouseEvent& event) override;

private:
    IMouseTarget* m_target;
};

} // namespace GUI
} // namespace Morvik
