#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

// A name and an existing serializable T (not owned), saved as "name" and the
// object "value".
template <class T>
class TSerializableNamedPointer : public virtual ISerializable
{
public:
    // An empty name and no object.
    TSerializableNamedPointer() = default;
    // The given name and object.
    TSerializableNamedPointer(const char* name, T* object) : m_name(name), m_object(object) { }

    // Writes "name" and the object "value" (false without an object).
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteString("name", m_name.GetString());
        ok = (m_object != nullptr && stream.WriteObject("value", *m_object)) && ok;
        return ok;
    }

    // Reads "name" (replacing it when found) and the object "value" into the object.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* name = nullptr;
        bool ok = stream.ReadString("name", name);
        if (ok)
            m_name.SetAttached(name);
        ok = (m_object != nullptr && stream.ReadObject("value", *m_object)) && ok;
        return ok;
    }

    // The name.
    const char* GetName() const { return m_name.GetString(); }
    // Replaces the name.
    void SetName(const char* name) { m_name.Set(name); }
    // The object.
    T* GetObject() const { return m_object; }
    // Replaces the object (not owned).
    void SetObject(T* object) { m_object = object; }

private:
    Core::CCharString m_name;
    T* m_object = nullptr;
};

} // namespace Serialization
} // namespace Morvik
