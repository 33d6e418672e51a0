#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"

namespace Morvik {
namespace Serialization {

// A name and a polymorphic T (an ITypeSerializable interface), saved as
// "name" and the object "value" with its class identifier. Reading destroys
// the current object first; destroying the pair does not (whoever keeps the
// pair disposes of the object).
template <class T>
class TSerializableNamedTypedPointer : public virtual ISerializable
{
public:
    // An empty name and no object.
    TSerializableNamedTypedPointer() = default;
    // The given name and object.
    TSerializableNamedTypedPointer(const char* name, T* object) : m_name(name), m_object(object) { }

    // Writes "name" and "value" through a CTypeSerializer.
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteString("name", m_name.GetString());
        CTypeSerializer serializer(m_object);
        ok = stream.WriteObject("value", serializer) && ok;
        return ok;
    }

    // Destroys the current object, reads "name" and re-creates "value"; true
    // only when both reads succeeded and an object was produced.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        delete m_object;
        m_object = nullptr;
        char* name = nullptr;
        const bool nameOk = stream.ReadString("name", name);
        if (nameOk)
            m_name.SetAttached(name);
        TRuntimeDeSerializer<T> deserializer;
        const bool valueOk = stream.ReadObject("value", deserializer);
        m_object = deserializer.Detach();
        return nameOk && valueOk && m_object != nullptr;
    }

    // The name.
    const char* GetName() const { return m_name.GetString(); }
    // Replaces the name.
    void SetName(const char* name) { m_name.Set(name); }
    // The object.
    T* GetObject() const { return m_object; }
    // Replaces the object without destroying the current one.
    void SetObject(T* object) { m_object = object; }

private:
    Core::CCharString m_name;
    T* m_object = nullptr;
};

} // namespace Serialization
} // namespace Morvik
