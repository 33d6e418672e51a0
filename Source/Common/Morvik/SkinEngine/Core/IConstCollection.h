#pragma once

#include "framework/foundation/containers/IConstCount.h"
#include "framework/foundation/core/IDisconnect.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/TIArgEventProvider.h"

namespace Morvik {
namespace DataModel {

// A collection of items whose count can change while a skin runs.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect
{
public:
    // The event told the new count before items are created or destroyed.
    virtual Core::TIArgEventProvider<int>* GetCountChangingEventProvider() = 0;
    // The event told after the items match the count.
    virtual Core::IEventProvider* GetCountChangedEventProvider() = 0;
};

} // namespace DataModel
} // namespace Morvik
