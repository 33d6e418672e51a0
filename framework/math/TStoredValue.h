#pragma once

#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Math {

// One stored float seen through interface I, saved as "value"; the base of
// the constant, the constant function and the constant binary function.
template <class I>
class TStoredValue : public virtual I
{
public:
    // Writes the float "value".
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteFloat("value", m_value);
    }
    // Reads the float "value"; false (the value kept) when it is missing.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        return stream.ReadFloat("value", m_value);
    }

    // Replaces the value.
    void SetValue(float value) { m_value = value; }

protected:
    // Holds value.
    explicit TStoredValue(float value) : m_value(value) { }

    float m_value;
};

} // namespace Math
} // namespace Morvik
