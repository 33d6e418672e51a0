/*
 * Shows an array of streams as a set, with ownership deciding whether the array is freed.
 */
#include "framework/audio/CAudioStreams.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A negative count also becomes 0.
CAudioStreams::CAudioStreams(int count, CAudioStream* array, bool owns)
    : m_streams(array), m_owns(owns), m_count(array && count > 0 ? count : 0)
{
}

CAudioStreams::~CAudioStreams()
{
    if (m_owns)
        delete[] m_streams;
}

int CAudioStreams::GetCount() const
{
    return m_count;
}

const IAudioStream& CAudioStreams::GetAt(int index) const
{
    // The index is not checked and must be below GetCount().
    return m_streams[index];
}

IAudioStream& CAudioStreams::GetAt(int index)
{
    return m_streams[index];
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
