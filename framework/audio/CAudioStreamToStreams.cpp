/*
 * Lets one stream stand in for a set of streams, deleting it at the end when it was handed over as
 * owned.
 */
#include "framework/audio/CAudioStreamToStreams.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CAudioStreamToStreams::CAudioStreamToStreams(IAudioStream* stream, bool owns) : m_stream(stream), m_owns(owns)
{
}

CAudioStreamToStreams::~CAudioStreamToStreams()
{
    if (m_owns)
        delete m_stream;
}

int CAudioStreamToStreams::GetCount() const
{
    return m_stream ? 1 : 0;
}

const IAudioStream& CAudioStreamToStreams::GetAt(int) const
{
    // Dereferences unchecked, so it may be called only when GetCount() is 1.
    return *m_stream;
}

IAudioStream& CAudioStreamToStreams::GetAt(int)
{
    return *m_stream;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
