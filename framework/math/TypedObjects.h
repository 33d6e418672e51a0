#pragma once

#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"

namespace Morvik {
namespace Math {

// Writes object (null allowed) under name as a nested typed object: "isNull",
// then "type" and "content" for a present object.
inline bool WriteTypedObject(
    Serialization::IWriteDataStream& stream, const char* name, const Serialization::ITypeSerializable* object)
{
    return stream.WriteObject(name, Serialization::CTypeSerializer(object));
}

// Reads the nested typed object stored under name, created as interface I.
// True when the read succeeded; object is then the new object, owned by the
// caller, or null when a null object was stored. On false object is null
// and nothing is left behind.
template <class I>
bool ReadTypedObject(const Serialization::IReadDataStream& stream, const char* name, I*& object)
{
    Serialization::TRuntimeDeSerializer<I> reader;
    const bool ok = stream.ReadObject(name, reader);
    object = reader.Detach();
    if (!ok && object != nullptr) {
        delete object;
        object = nullptr;
    }
    return ok;
}

} // namespace Math
} // namespace Morvik
