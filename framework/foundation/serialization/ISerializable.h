#pragma once

#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"

namespace Morvik {
namespace Serialization {

// An object that both writes and reads itself as named values.
class ISerializable : public virtual ISerialize, public virtual IDeSerialize
{
};

} // namespace Serialization
} // namespace Morvik
