#pragma once

#include "framework/gui/IWidgetBaseEventsTarget.h"
#include "framework/gui/IWindowCreateEvent.h"

namespace Morvik {
namespace GUI {

// Where a native widget's life events arrive.
class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
    // The native view was created; false makes the creation fail.
    virtual bool OnCreate(const IWindowCreateEvent& event) = 0;
    // The native view is being deallocated.
    virtual void OnDestroy(const IEvent& event) = 0;
    // The native view moved into a window or out of one.
    virtual void OnWindowChanged(const IEvent& event) = 0;
};

} // namespace GUI
} // namespace Morvik
