#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"

#include <cmath>

#include "framework/foundation/serialization/TNestedReadTarget.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// Reads a number with read; false, nothing delivered and refused set when it is not finite.
template <class N>
bool ReadFinite(const Serialization::IReadDataStream& stream,
    bool (Serialization::IReadDataStream::*read)(const char*, N&) const, const char* name, N& value, bool& refused)
{
    N number = 0;
    if (!(stream.*read)(name, number))
        return false;
    if (!std::isfinite(number)) {
        refused = true;
        return false;
    }
    value = number;
    return true;
}
} // namespace

CFiniteReadStream::CFiniteReadStream(const Serialization::IReadDataStream& stream)
    : m_stream(stream), m_refused(&m_ownRefused)
{
}

CFiniteReadStream::CFiniteReadStream(const Serialization::IReadDataStream& stream, bool& refused)
    : m_stream(stream), m_refused(&refused)
{
}

bool CFiniteReadStream::ReadBool(const char* name, bool& value) const
{
    return m_stream.ReadBool(name, value);
}

bool CFiniteReadStream::ReadInt(const char* name, int& value) const
{
    return m_stream.ReadInt(name, value);
}

bool CFiniteReadStream::ReadFloat(const char* name, float& value) const
{
    return ReadFinite(m_stream, &Serialization::IReadDataStream::ReadFloat, name, value, *m_refused);
}

bool CFiniteReadStream::ReadDouble(const char* name, double& value) const
{
    return ReadFinite(m_stream, &Serialization::IReadDataStream::ReadDouble, name, value, *m_refused);
}

bool CFiniteReadStream::ReadString(const char* name, char*& text) const
{
    return m_stream.ReadString(name, text);
}

bool CFiniteReadStream::ReadData(const char* name, void*& block, int& size) const
{
    return m_stream.ReadData(name, block, size);
}

bool CFiniteReadStream::ReadObject(const char* name, Serialization::IDeSerialize& target) const
{
    // The object read sees its own stream through the same refusal.
    Serialization::TNestedReadTarget<CFiniteReadStream, bool> finite(target, *m_refused);
    return m_stream.ReadObject(name, finite);
}

} // namespace SkinEngine
} // namespace Morvik
