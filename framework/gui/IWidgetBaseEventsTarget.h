#pragma once

#include "framework/gui/IEnableEvent.h"
#include "framework/gui/IPositionEvent.h"
#include "framework/gui/ISizeEvent.h"

namespace Morvik {
namespace GUI {

// Where a widget's size, position and enable changes arrive.
class IWidgetBaseEventsTarget
{
public:
    // The view's frame changed size.
    virtual void OnSize(const ISizeEvent& event) = 0;
    // The view's frame moved (right after OnSize).
    virtual void OnMove(const IPositionEvent& event) = 0;
    // The view's enabled state changed.
    virtual void OnEnable(const IEnableEvent& event) = 0;
    // Raised by no part of this toolkit.
    virtual void OnReservedEvent(const IEvent& event) = 0;
    // Destroys the target.
    virtual ~IWidgetBaseEventsTarget() { }
};

} // namespace GUI
} // namespace Morvik
