#pragma once

#include "framework/gui/IKeyboardTarget.h"

namespace Morvik {
namespace GUI {

// Forwards every keyboard call to another target; without one it swallows
// them and refuses every key.
class CKeyboardTarget : public virtual IKeyboardTarget
{
public:
    // Forwards to target (not owned; may be null).
    explicit CKeyboardTarget(IKeyboardTarget* target = nullptr) : m_target(target) { }
    // Changes the target (null: none).
    void SetTarget(IKeyboardTarget* target) { m_target = target; }
    // The target, or null.
    IKeyboardTarget* GetTarget() const { return m_target; }

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyEvent(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    void OnFocusLost(const IEvent& event) override;

private:
    IKeyboardTarget* m_target;
};

} // namespace GUI
} // namespace Morvik
