#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace Core {

// The enabled state of an object.
class IConstEnable
{
public:
    // Whether the object is enabled.
    virtual bool IsEnabled() const = 0;
    // The event notified after the enabled state has changed.
    virtual IEventProvider& EnabledChangedEvent() = 0;
    // Destroys the object.
    virtual ~IConstEnable() { }
};

} // namespace Core
} // namespace Morvik
