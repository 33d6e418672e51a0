#pragma once

#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

// Hands the values written to it on to another stream, counting those stored, a nested object's included: a reader
// of that stream's document reads as many.
class CCountingWriteStream : public IWriteDataStream
{
public:
    // Over stream; count (not owned) grows by one a value stored.
    CCountingWriteStream(IWriteDataStream& stream, long long& count) : m_stream(stream), m_count(count) { }

    bool WriteBool(const char* name, const bool& value) override { return Counted(m_stream.WriteBool(name, value)); }
    bool WriteInt(const char* name, const int& value) override { return Counted(m_stream.WriteInt(name, value)); }
    bool WriteFloat(const char* name, const float& value) override { return Counted(m_stream.WriteFloat(name, value)); }
    bool WriteDouble(const char* name, const double& value) override
    {
        return Counted(m_stream.WriteDouble(name, value));
    }
    bool WriteString(const char* name, const char* text) override { return Counted(m_stream.WriteString(name, text)); }
    bool WriteData(const char* name, const void* block, int size) override
    {
        return Counted(m_stream.WriteData(name, block, size));
    }
    bool WriteObject(const char* name, const ISerialize& object) override;

private:
    bool Counted(bool stored)
    {
        m_count += stored ? 1 : 0;
        return stored;
    }

    IWriteDataStream& m_stream;
    long long& m_count;
};

} // namespace Serialization
} // namespace Morvik
