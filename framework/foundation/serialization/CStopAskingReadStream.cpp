/*
 * Wraps a stream so that a long read can be ended midway. Numbers, texts and blocks pass MayRead
 * before the inner read and Takes after it, while an object passes MayRead alone and has its
 * values read through a nested stream. Nested streams point at the outermost stream's state, so
 * one countdown, one bound and one cut hold for the whole tree.
 */
#include "framework/foundation/serialization/CStopAskingReadStream.h"

#include <limits>

namespace Morvik {
namespace Serialization {

CStopAskingReadStream::CStopAskingReadStream(const IReadDataStream& stream, const Core::CStopCheck& stop)
    : CStopAskingReadStream(stream, stop, std::numeric_limits<long long>::max())
{
}

CStopAskingReadStream::CStopAskingReadStream(
    const IReadDataStream& stream, const Core::CStopCheck& stop, long long maxValues)
    : m_stream(stream), m_own{stop, kReadsBetweenAsks, false, maxValues, false}, m_shared(&m_own)
{
}

// Here m_own is only a filler: the reads use m_shared, the outer stream's state, which must
// outlive this stream.
CStopAskingReadStream::CStopAskingReadStream(const IReadDataStream& stream, SShared& shared)
    : m_stream(stream), m_own{shared.stop, 0, false, 0, false}, m_shared(&shared)
{
}

bool CStopAskingReadStream::MayRead() const
{
    if (m_shared->cut)
        return false;
    // Starting from 1024, the first 1023 reads pass without asking and the 1024th asks.
    if (--m_shared->readsToAsk > 0)
        return true;
    m_shared->readsToAsk = kReadsBetweenAsks;
    m_shared->cut = m_shared->stop.IsAsked();
    return !m_shared->cut;
}

bool CStopAskingReadStream::Takes(bool found) const
{
    if (!found)
        return false;
    if (m_shared->valuesLeft > 0) {
        --m_shared->valuesLeft;
        return true;
    }
    // With a bound of 2, the third value found ends up here.
    m_shared->passed = true;
    m_shared->cut = true;
    return false;
}

template <class T>
bool CStopAskingReadStream::ReadNumber(
    bool (IReadDataStream::*read)(const char*, T&) const, const char* name, T& value) const
{
    if (!MayRead())
        return false;
    // The inner read works on a copy, so a value past the bound never reaches the caller. The copy
    // starts as the caller's value in case the inner read succeeds without setting it.
    T found = value;
    if (!Takes((m_stream.*read)(name, found)))
        return false;
    value = found;
    return true;
}

bool CStopAskingReadStream::ReadBool(const char* name, bool& value) const
{
    return ReadNumber(&IReadDataStream::ReadBool, name, value);
}

bool CStopAskingReadStream::ReadInt(const char* name, int& value) const
{
    return ReadNumber(&IReadDataStream::ReadInt, name, value);
}

bool CStopAskingReadStream::ReadFloat(const char* name, float& value) const
{
    return ReadNumber(&IReadDataStream::ReadFloat, name, value);
}

bool CStopAskingReadStream::ReadDouble(const char* name, double& value) const
{
    return ReadNumber(&IReadDataStream::ReadDouble, name, value);
}

bool CStopAskingReadStream::ReadString(const char* name, char*& text) const
{
    if (!MayRead())
        return false;
    char* found = nullptr;
    if (!Takes(m_stream.ReadString(name, found))) {
        // The inner stream may have handed over an array that is past the bound, so it is freed
        // here.
        delete[] found;
        return false;
    }
    text = found;
    return true;
}

bool CStopAskingReadStream::ReadData(const char* name, void*& block, int& size) const
{
    if (!MayRead())
        return false;
    void* found = nullptr;
    int foundSize = 0;
    if (!Takes(m_stream.ReadData(name, found, foundSize))) {
        delete[] static_cast<char*>(found);
        return false;
    }
    block = found;
    size = foundSize;
    return true;
}

bool CStopAskingReadStream::ReadObject(const char* name, IDeSerialize& target) const
{
    if (!MayRead())
        return false;
    CNestedTarget nestedTarget(target, *m_shared);
    return m_stream.ReadObject(name, nestedTarget);
}

} // namespace Serialization
} // namespace Morvik
