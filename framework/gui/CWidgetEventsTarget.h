/*
 * Passes each event object on unchanged and at once, so a subclass can override the events it
 * treats differently and leave the others to the target.
 */
#pragma once

#include <cassert>

#include "framework/gui/IWidgetEventsTarget.h"

namespace Morvik {
namespace GUI {

// Forwards every widget event to another target.
class CWidgetEventsTarget : public virtual IWidgetEventsTarget
{
public:
    // Forwards to target (not owned; never null).
    explicit CWidgetEventsTarget(IWidgetEventsTarget* target) : m_target(target) { assert(target); }

    void OnSize(const ISizeEvent& event) override { m_target->OnSize(event); }
    void OnMove(const IPositionEvent& event) override { m_target->OnMove(event); }
    void OnEnable(const IEnableEvent& event) override { m_target->OnEnable(event); }
    void OnReservedEvent(const IEvent& event) override { m_target->OnReservedEvent(event); }
    // The target's answer goes back to the caller as it is.
    bool OnCreate(const IWindowCreateEvent& event) override { return m_target->OnCreate(event); }
    void OnDestroy(const IEvent& event) override { m_target->OnDestroy(event); }
    void OnWindowChanged(const IEvent& event) override { m_target->OnWindowChanged(event); }

private:
    // Must outlive this object: the forwarding calls do not check it, and the constructor's assert
    // is gone under NDEBUG.
    IWidgetEventsTarget* m_target;
};

} // namespace GUI
} // namespace Morvik
