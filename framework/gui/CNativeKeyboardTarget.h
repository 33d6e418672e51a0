#pragma once

#include "framework/gui/IKeyboardTarget.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// Hands keyboard calls back to the native view's own handling; takes no key.
class CNativeKeyboardTarget : public virtual IKeyboardTarget
{
public:
    // Over the widget's window procedure (not owned).
    explicit CNativeKeyboardTarget(IWindowProc* proc) : m_proc(proc) { }

    void OnKeyDown(const IKeyEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }
    void OnKeyUp(const IKeyEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }
    void OnKeyEvent(const IKeyEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }
    bool AcceptsKey(const IKeyEvent&) override { return false; }
    void OnFocusGained(const IEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }
    void OnFocusLost(const IEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }

private:
    IWindowProc* m_proc;
};

} // namespace GUI
} // namespace Morvik
