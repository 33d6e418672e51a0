#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace DataModel {

// An observable boolean that can be read.
class IConstBool
{
public:
    // The current value.
    virtual bool GetValue() const = 0;
    // The event notified after the value has changed.
    virtual Core::IEventProvider& GetChangedEvent() = 0;
    // Destroys the value.
    virtual ~IConstBool() { }
};

} // namespace DataModel
} // namespace Morvik
