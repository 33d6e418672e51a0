#include "Source/Common/Morvik/SkinEngine/Model/CFiniteReadStream.h"

#include <cmath>
#include <memory>

#include "framework/foundation/serialization/NumberText.h"
#include "framework/foundation/serialization/TNestedReadTarget.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// Reads a number with read; false, nothing delivered and refused set when it is not finite. A number the stream holds
// as text is read from its text, which must be one whole (whole), since the stream's own reading takes "abc" as 0 and
// "12abc" as 12. A refused text is asked for through read too, so that a stream it comes through sees the number that
// did not read (a preset's check refuses the preset for it).
template <class N>
bool ReadFinite(const Serialization::IReadDataStream& stream,
    bool (Serialization::IReadDataStream::*read)(const char*, N&) const, void (*fromText)(const char*, N&),
    bool (*whole)(const char*), const char* name, N& value, bool& refused)
{
    N number = 0;
    char* text = nullptr;
    if (stream.ReadString(name, text)) {
        const std::unique_ptr<char[]> held(text);
        const bool readsWhole = whole(text);
        if (readsWhole)
            fromText(text, number);
        if (!readsWhole || !std::isfinite(static_cast<double>(number))) {
            N asked = 0;
            (stream.*read)(name, asked);
            refused = true;
            return false;
        }
    } else if (!(stream.*read)(name, number)) {
        return false;
    } else if (!std::isfinite(static_cast<double>(number))) {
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
    return ReadFinite(m_stream, &Serialization::IReadDataStream::ReadInt, &Serialization::TextToInt,
        &Serialization::IsWholeIntText, name, value, *m_refused);
}

bool CFiniteReadStream::ReadFloat(const char* name, float& value) const
{
    return ReadFinite(m_stream, &Serialization::IReadDataStream::ReadFloat, &Serialization::TextToFloat,
        &Serialization::IsWholeFloatText, name, value, *m_refused);
}

bool CFiniteReadStream::ReadDouble(const char* name, double& value) const
{
    return ReadFinite(m_stream, &Serialization::IReadDataStream::ReadDouble, &Serialization::TextToDouble,
        &Serialization::IsWholeDoubleText, name, value, *m_refused);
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
