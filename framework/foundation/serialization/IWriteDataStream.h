#pragma once

namespace Morvik {
namespace Serialization {

class ISerialize;

// Stores named values; each write returns true when the value was stored.
class IWriteDataStream
{
public:
    // Stores a bool.
    virtual bool WriteBool(const char* name, const bool& value) = 0;
    // Stores a signed 32-bit integer.
    virtual bool WriteInt(const char* name, const int& value) = 0;
    // Stores a float.
    virtual bool WriteFloat(const char* name, const float& value) = 0;
    // Stores a double.
    virtual bool WriteDouble(const char* name, const double& value) = 0;
    // Stores a copy of a NUL-terminated text (null is stream-specific, see each stream).
    virtual bool WriteString(const char* name, const char* text) = 0;
    // Stores a copy of a byte block.
    virtual bool WriteData(const char* name, const void* block, int size) = 0;
    // Stores a nested object: the object serializes itself into a sub-stream.
    virtual bool WriteObject(const char* name, const ISerialize& object) = 0;
    virtual ~IWriteDataStream() { }
};

} // namespace Serialization
} // namespace Morvik
