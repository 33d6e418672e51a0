#pragma once

#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <type_traits>

namespace Morvik {
namespace Serialization {

// How the vector serializers write and read one element: numbers with their
// own kind, every class element as a nested object.

inline bool WriteElement(IWriteDataStream& stream, const char* name, const bool& value)
{
    return stream.WriteBool(name, value);
}
inline bool WriteElement(IWriteDataStream& stream, const char* name, const int& value)
{
    return stream.WriteInt(name, value);
}
inline bool WriteElement(IWriteDataStream& stream, const char* name, const float& value)
{
    return stream.WriteFloat(name, value);
}
inline bool WriteElement(IWriteDataStream& stream, const char* name, const double& value)
{
    return stream.WriteDouble(name, value);
}
inline bool WriteElement(IWriteDataStream& stream, const char* name, const ISerialize& object)
{
    return stream.WriteObject(name, object);
}

inline bool ReadElement(const IReadDataStream& stream, const char* name, bool& value)
{
    return stream.ReadBool(name, value);
}
inline bool ReadElement(const IReadDataStream& stream, const char* name, int& value)
{
    return stream.ReadInt(name, value);
}
inline bool ReadElement(const IReadDataStream& stream, const char* name, float& value)
{
    return stream.ReadFloat(name, value);
}
inline bool ReadElement(const IReadDataStream& stream, const char* name, double& value)
{
    return stream.ReadDouble(name, value);
}
inline bool ReadElement(const IReadDataStream& stream, const char* name, IDeSerialize& object)
{
    return stream.ReadObject(name, object);
}

// Reads an object without looking at its values: only whether it is there.
class CPresenceProbe : public IDeSerialize
{
public:
    // True: the stream found the object.
    bool DeSerialize(const IReadDataStream&) override { return true; }
};

// True when the stream holds an element of type E under name, read without
// touching any existing element (an object element is only probed, so that
// nothing is created).
template <class E>
bool HasElement(const IReadDataStream& stream, const char* name)
{
    if constexpr (std::is_base_of<IDeSerialize, E>::value) {
        CPresenceProbe probe;
        return stream.ReadObject(name, probe);
    } else {
        E value{};
        return ReadElement(stream, name, value);
    }
}

} // namespace Serialization
} // namespace Morvik
