#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace DataModel {

// An object whose mapping can run reversed.
class IReverse
{
public:
    // Reverses the mapping or restores it.
    virtual void SetReverse(bool reverse) = 0;
    // Whether the mapping is reversed.
    virtual bool IsReverse() const = 0;
    // The event notified after the reverse state has changed.
    virtual Core::IEventProvider& GetReverseChangedEvents() = 0;
    // Destroys the object.
    virtual ~IReverse() { }
};

} // namespace DataModel
} // namespace Morvik
