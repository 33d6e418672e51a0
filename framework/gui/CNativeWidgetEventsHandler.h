#pragma once

#include "framework/gui/IWidgetEventsTarget.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// The native treatment of widget events: only the window change (and any
// event handed to ProcessNativeEvent) goes back to the native handling.
class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget
{
public:
    // Over the widget's window procedure (not owned).
    explicit CNativeWidgetEventsHandler(IWindowProc* proc) : m_proc(proc) { }

    void OnSize(const ISizeEvent&) override { }
    void OnMove(const IPositionEvent&) override { }
    void OnEnable(const IEnableEvent&) override { }
    void OnReservedEvent(const IEvent&) override { }
    bool OnCreate(const IWindowCreateEvent&) override { return true; }
    void OnDestroy(const IEvent&) override { }
    void OnWindowChanged(const IEvent& event) override { m_proc->DefaultProcessing(event.GetNativeEvent()); }
    // Hands the event's native part to the native handling.
    virtual void ProcessNativeEvent(const IEvent& event) { m_proc->DefaultProcessing(event.GetNativeEvent()); }

private:
    IWindowProc* m_proc;
};

} // namespace GUI
} // namespace Morvik
