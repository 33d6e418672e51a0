#pragma once

#include "framework/gui/IInputManager.h"
#include "framework/gui/IKeyboardTarget.h"

namespace Morvik {
namespace GUI {

// The view's keyboard target: keys go to the light focus; without one the
// native view handles them.
class CLightAdapterKeyboardTarget : public virtual IKeyboardTarget
{
public:
    // With the tree's manager (not owned).
    explicit CLightAdapterKeyboardTarget(IInputManager& manager) : m_manager(manager) { }

    void OnKeyDown(const IKeyEvent& event) override;
    void OnKeyUp(const IKeyEvent& event) override;
    void OnKeyEvent(const IKeyEvent& event) override;
    bool AcceptsKey(const IKeyEvent& event) override;
    void OnFocusGained(const IEvent& event) override;
    // The view lost the native focus: the light focus goes too.
    void OnFocusLost(const IEvent& event) override;

private:
    IInputManager& m_manager;
};

} // namespace GUI
} // namespace Morvik
