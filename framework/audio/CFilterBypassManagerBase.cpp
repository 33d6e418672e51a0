/*
 * Chooses one of three paths per block: the filter straight to the outputs, the filter to the
 * temporary streams with the dry signal copied out, or a mix of both while fading. Gain and
 * increment carry a fade across blocks. SetSampleRate comes before SetFadeTime, which needs the
 * rate and has to be called again when the rate changes.
 */
#include "framework/audio/CFilterBypassManagerBase.h"

#include "framework/audio/AudioStreamFunctions.h"
#include "framework/audio/CEmptyStreams.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CFilterBypassManagerBase::CFilterBypassManagerBase(TemporaryStreams* temporary) : m_temporary(temporary)
{
}

CFilterBypassManagerBase::~CFilterBypassManagerBase()
{
}

void CFilterBypassManagerBase::SetSampleRate(double rate)
{
    m_sampleRate = rate;
    m_fading = false;
    m_gain = m_enabled ? 1.0f : 0.0f;
}

void CFilterBypassManagerBase::SetFadeTime(float milliseconds)
{
    if (m_sampleRate > 0.0 && milliseconds > 0.0f)
        m_increment = static_cast<float>(999.999952502551 / (static_cast<double>(milliseconds) * m_sampleRate));
    else
        m_increment = 0.0f;
    // The sign gives the fade's direction: 10 ms at 48000 gives about 1/480 per sample, or -1/480
    // while bypassed.
    if (!m_enabled)
        m_increment = -m_increment;
}

void CFilterBypassManagerBase::Process(IFilter& filter, const IFilter::ConstStreams& inputs, IFilter::Streams& outputs,
    int n, const IParamsVariations* variations)
{
    if (n < 0)
        n = 0;
    if (m_fading) {
        PrepareTemporary(filter, n);
        filter.ResetTailCounter();
        filter.Process(inputs, *m_temporary, n, variations);
        // The returned flag decides whether the next block fades again or takes one of the plain
        // paths.
        m_fading = CrossfadeStreams(inputs, *m_temporary, outputs, n, m_gain, m_increment);
    } else if (m_enabled) {
        filter.ResetTailCounter();
        filter.Process(inputs, outputs, n, variations);
    } else {
        PrepareTemporary(filter, n);
        // The tail counter is not reset here, unlike on the paths that feed input; what the filter
        // renders is discarded.
        filter.ProcessNoInput(*m_temporary, n, variations);
        CopyStreams(inputs, outputs, n);
    }
}

bool CFilterBypassManagerBase::ProcessNoInput(
    IFilter& filter, IFilter::Streams& outputs, int n, const IParamsVariations* variations)
{
    if (n < 0)
        n = 0;
    // Takes the place of the dry signal, one silent stream per filter output.
    CEmptyStreams silence(filter.GetProcessInfo().GetOutputInfos().GetCount(), n);
    if (m_fading) {
        PrepareTemporary(filter, n);
        const bool tail = filter.ProcessNoInput(*m_temporary, n, variations);
        m_fading = CrossfadeStreams(silence, *m_temporary, outputs, n, m_gain, m_increment);
        return tail;
    }
    if (m_enabled)
        return filter.ProcessNoInput(outputs, n, variations);
    CopyStreams(silence, outputs, n);
    PrepareTemporary(filter, n);
    // The answer is still the filter's own, although the outputs carry silence.
    return filter.ProcessNoInput(*m_temporary, n, variations);
}

void CFilterBypassManagerBase::PrepareTemporary(const IFilter& filter, int n)
{
    TemporaryStreams::Vector& streams = m_temporary->GetElements();
    streams.Resize(filter.GetProcessInfo().GetOutputInfos().GetCount(), false);
    for (int i = 0; i < streams.GetCount(); ++i)
        streams[i].Resize(n);
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
