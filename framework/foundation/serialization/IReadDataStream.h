#pragma once

namespace Morvik {
namespace Serialization {

class IDeSerialize;

// Reads named values in any order. A read answers true when a value of that
// name was found and delivered; on false nothing is delivered.
class IReadDataStream
{
public:
    // Reads a bool.
    virtual bool ReadBool(const char* name, bool& value) const = 0;
    // Reads a signed 32-bit integer.
    virtual bool ReadInt(const char* name, int& value) const = 0;
    // Reads a float.
    virtual bool ReadFloat(const char* name, float& value) const = 0;
    // Reads a double.
    virtual bool ReadDouble(const char* name, double& value) const = 0;
    // Hands out a new array (array delete) with a copy of the text and its NUL.
    virtual bool ReadString(const char* name, char*& text) const = 0;
    // Hands out a new array (array delete) with a copy of the block, and its size.
    virtual bool ReadData(const char* name, void*& block, int& size) const = 0;
    // Lets target read itself from the nested values of that name; its result.
    virtual bool ReadObject(const char* name, IDeSerialize& target) const = 0;
    // Whether a stop or a bound cut the reads short, so that a value not found may be there unread: its reader
    // leaves telling what is missing to the one who cut them.
    virtual bool Cut() const { return false; }
    virtual ~IReadDataStream() { }
};

} // namespace Serialization
} // namespace Morvik
