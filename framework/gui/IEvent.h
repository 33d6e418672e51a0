#pragma once

#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {

// An input or widget event.
class IEvent
{
public:
    // The native event this event wraps.
    virtual INativeEvent& GetNativeEvent() const = 0;
    // Destroys the event.
    virtual ~IEvent() { }
};

} // namespace GUI
} // namespace Morvik
