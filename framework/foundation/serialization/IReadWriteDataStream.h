#pragma once

#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

// A stream that can be both read and written.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream
{
};

} // namespace Serialization
} // namespace Morvik
