#pragma once

#include "framework/foundation/serialization/ISerializable.h"

namespace Morvik {
namespace Serialization {

// A serializable object that is saved with its class identifier so that it
// can be re-created through the object factory.
class ITypeSerializable : public virtual ISerializable
{
public:
    // The object's class identifier (a GUID text), or null.
    virtual const char* GetTypeId() const = 0;
};

} // namespace Serialization
} // namespace Morvik
