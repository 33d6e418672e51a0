#pragma once

#include "framework/foundation/core/IEventProvider.h"

namespace Morvik {
namespace DataModel {

// The read-only description of a data-model object: a name, a comment and
// an event that fires after every change of the description.
class IConstObjectInfo
{
public:
    // The name.
    virtual const char* GetName() const = 0;
    // The comment, a free text.
    virtual const char* GetComment() const = 0;
    // The event notified after each change of the description.
    virtual Core::IEventProvider& GetInfoChangedEvents() const = 0;
    // Destroys the description.
    virtual ~IConstObjectInfo() { }
};

} // namespace DataModel
} // namespace Morvik
