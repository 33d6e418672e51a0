/*
 * Answers every index with one shared silent stream, so the storage does not grow with the count.
 */
#include "framework/audio/CEmptyStreams.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A negative count becomes 0; sampleCount is passed on as given.
CEmptyStreams::CEmptyStreams(int count, int sampleCount) : m_count(count > 0 ? count : 0), m_stream(sampleCount)
{
}

int CEmptyStreams::GetCount() const
{
    return m_count;
}

const IAudioStream& CEmptyStreams::GetAt(int) const
{
    return m_stream;
}

IAudioStream& CEmptyStreams::GetAt(int)
{
    return m_stream;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
