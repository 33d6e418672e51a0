#pragma once

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Serialization {

// Re-creates a polymorphic object written by CTypeSerializer: the class
// identifier in "type" is created through the object factory as interface T
// (T has a TIdentifier and derives from ITypeSerializable), then reads
// "content". The object produced belongs to whoever takes it out.
template <class T>
class TRuntimeDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer that holds nothing.
    TRuntimeDeSerializer() = default;
    // Copies hold the same pointer; the owner decides who takes it.
    TRuntimeDeSerializer(const TRuntimeDeSerializer&) = default;
    TRuntimeDeSerializer& operator=(const TRuntimeDeSerializer&) = default;

    // Reads one object; true also for a saved null object (nothing held then).
    bool DeSerialize(const IReadDataStream& stream) override
    {
        m_object = nullptr;
        bool isNull = false;
        if (!stream.ReadBool("isNull", isNull))
            return false;
        if (isNull)
            return true;
        char* type = nullptr;
        if (!stream.ReadString("type", type))
            return false;
        T* object = static_cast<T*>(Runtime::CreateObject(type, Runtime::TIdentifier<T>::Value));
        delete[] type;
        if (object == nullptr)
            return false;
        const bool ok = stream.ReadObject("content", *object);
        if (ok)
            m_object = object;
        else
            delete object;
        return ok;
    }

    // The object produced by the last read (still held), or null.
    T* GetObject() const { return m_object; }
    // Hands the object to the caller and holds null.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }

private:
    T* m_object = nullptr;
};

} // namespace Serialization
} // namespace Morvik
