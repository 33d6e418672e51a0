#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

// Writes and reads one value of T in a stream (int and float).
inline bool WriteNamedValue(IWriteDataStream& stream, const char* name, const int& value)
{
    return stream.WriteInt(name, value);
}
inline bool WriteNamedValue(IWriteDataStream& stream, const char* name, const float& value)
{
    return stream.WriteFloat(name, value);
}
inline bool ReadNamedValue(const IReadDataStream& stream, const char* name, int& value)
{
    return stream.ReadInt(name, value);
}
inline bool ReadNamedValue(const IReadDataStream& stream, const char* name, float& value)
{
    return stream.ReadFloat(name, value);
}

// A name and a value of T (int or float), saved as "name" and "value".
template <class T>
class TSerializableNamedValue : public virtual ISerializable
{
public:
    // An empty name and a zero value.
    TSerializableNamedValue() : m_value() { }
    // The given name and value.
    TSerializableNamedValue(const char* name, const T& value) : m_name(name), m_value(value) { }

    // Writes "name" and "value".
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteString("name", m_name.GetString());
        ok = WriteNamedValue(stream, "value", m_value) && ok;
        return ok;
    }

    // Reads "name" (replacing the name when found) and "value".
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* name = nullptr;
        bool ok = stream.ReadString("name", name);
        if (ok)
            m_name.SetAttached(name);
        ok = ReadNamedValue(stream, "value", m_value) && ok;
        return ok;
    }

    // The name.
    const char* GetName() const { return m_name.GetString(); }
    // Replaces the name.
    void SetName(const char* name) { m_name.Set(name); }
    // The value.
    const T& GetValue() const { return m_value; }
    // Replaces the value.
    void SetValue(const T& value) { m_value = value; }

private:
    Core::CCharString m_name;
    T m_value;
};

// A name and a text value, both saved as strings "name" and "value".
template <>
class TSerializableNamedValue<char*> : public virtual ISerializable
{
public:
    // Empty name and value.
    TSerializableNamedValue() = default;
    // The given name and value (null reads as empty).
    TSerializableNamedValue(const char* name, const char* value) : m_name(name), m_value(value) { }

    // Writes "name" and "value".
    bool Serialize(IWriteDataStream& stream) const override
    {
        bool ok = stream.WriteString("name", m_name.GetString());
        ok = stream.WriteString("value", m_value.GetString()) && ok;
        return ok;
    }

    // Reads "name" and "value"; each text found replaces its field.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        char* text = nullptr;
        bool ok = stream.ReadString("name", text);
        if (ok)
            m_name.SetAttached(text);
        text = nullptr;
        const bool valueOk = stream.ReadString("value", text);
        if (valueOk)
            m_value.SetAttached(text);
        return ok && valueOk;
    }

    // The name.
    const char* GetName() const { return m_name.GetString(); }
    // Replaces the name.
    void SetName(const char* name) { m_name.Set(name); }
    // The value.
    const char* GetValue() const { return m_value.GetString(); }
    // Replaces the value.
    void SetValue(const char* value) { m_value.Set(value); }

private:
    Core::CCharString m_name;
    Core::CCharString m_value;
};

} // namespace Serialization
} // namespace Morvik
