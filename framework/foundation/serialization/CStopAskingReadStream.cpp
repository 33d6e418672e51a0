#include "framework/foundation/serialization/CStopAskingReadStream.h"

namespace Morvik {
namespace Serialization {

CStopAskingReadStream::CStopAskingReadStream(const IReadDataStream& stream, const Core::CStopCheck& stop)
    : m_stream(stream), m_own{stop, kReadsBetweenAsks, false}, m_shared(&m_own)
{
}

CStopAskingReadStream::CStopAskingReadStream(const IReadDataStream& stream, SShared& shared)
    : m_stream(stream), m_own{shared.stop, 0, false}, m_shared(&shared)
{
}

bool CStopAskingReadStream::MayRead() const
{
    if (m_shared->cut)
        return false;
    if (--m_shared->readsToAsk > 0)
        return true;
    m_shared->readsToAsk = kReadsBetweenAsks;
    m_shared->cut = m_shared->stop.IsAsked();
    return !m_shared->cut;
}

bool CStopAskingReadStream::ReadBool(const char* name, bool& value) const
{
    return MayRead() && m_stream.ReadBool(name, value);
}

bool CStopAskingReadStream::ReadInt(const char* name, int& value) const
{
    return MayRead() && m_stream.ReadInt(name, value);
}

bool CStopAskingReadStream::ReadFloat(const char* name, float& value) const
{
    return MayRead() && m_stream.ReadFloat(name, value);
}

bool CStopAskingReadStream::ReadDouble(const char* name, double& value) const
{
    return MayRead() && m_stream.ReadDouble(name, value);
}

bool CStopAskingReadStream::ReadString(const char* name, char*& text) const
{
    return MayRead() && m_stream.ReadString(name, text);
}

bool CStopAskingReadStream::ReadData(const char* name, void*& block, int& size) const
{
    return MayRead() && m_stream.ReadData(name, block, size);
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
