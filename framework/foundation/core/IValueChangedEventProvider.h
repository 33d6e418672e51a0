#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Core {

// An object whose value can be observed.
class IValueChangedEventProvider
{
public:
    // The event notified after the value has changed.
    virtual IEventProvider& GetValueChangedEvents() = 0;
    // Destroys the object.
    virtual ~IValueChangedEventProvider() { }
};

} // namespace Core
} // namespace Morvik
