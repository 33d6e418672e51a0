#pragma once

namespace Morvik {
namespace Serialization {

class IWriteDataStream;

// An object that writes itself as named values.
class ISerialize
{
public:
    // Writes the object's values into stream; true when every write succeeded.
    virtual bool Serialize(IWriteDataStream& stream) const = 0;
    virtual ~ISerialize() { }
};

} // namespace Serialization
} // namespace Morvik
