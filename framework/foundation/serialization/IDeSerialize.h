#pragma once

namespace Morvik {
namespace Serialization {

class IReadDataStream;

// An object that reads itself back from named values.
class IDeSerialize
{
public:
    // Reads the object's values from stream; true when every read succeeded.
    virtual bool DeSerialize(const IReadDataStream& stream) = 0;
    virtual ~IDeSerialize() { }
};

} // namespace Serialization
} // namespace Morvik
