#pragma once

#include "framework/audio/CDynamicAudioStream.h"
#include "framework/audio/IFilter.h"
#include "framework/foundation/containers/TDynamicCollection.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// Runs a filter behind a bypass switch, cross-fading linearly between the
// dry and the processed signal when the switch changes. While bypassed the
// filter keeps running on the side so its state and ramps stay current.
class CFilterBypassManagerBase
{
public:
    // The temporary stream set the filter renders into while fading or bypassed.
    typedef CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> TemporaryStreams;

    // Active, gain 0, increment 0; temporary is kept, not owned.
    explicit CFilterBypassManagerBase(TemporaryStreams* temporary);
    // Destroys the state.
    virtual ~CFilterBypassManagerBase();
    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;

    // Stores the rate, ends any fade at the limit of the current state.
    void SetSampleRate(double rate);
    // One over the fade length in samples, negative while bypassed; 0 without rate or time.
    void SetFadeTime(float milliseconds);
    // Switches between active and bypassed, starting a fade when there is an increment.
    // Inline: every block asks, and the answer is nearly always the same.
    void SetBypass(bool bypass)
    {
        if (bypass != m_enabled)
            return;
        m_enabled = !bypass;
        m_increment = -m_increment;
        if (m_increment != 0.0f)
            m_fading = true;
    }
    // Renders one block with input.
    void Process(IFilter& filter, const IFilter::ConstStreams& inputs, IFilter::Streams& outputs, int n,
        const IParamsVariations* variations);
    // Renders one block of plain buffers through the filter's ProcessBuffers
    // while the filter is active and no fade runs; false, and nothing
    // rendered, otherwise or when the filter declines them.
    bool ProcessBuffers(IFilter& filter, const float* const* inputs, float* const* outputs, int n,
        const float* const* sets, int setCount, int count)
    {
        if (m_fading || !m_enabled)
            return false;
        filter.ResetTailCounter();
        return filter.ProcessBuffers(inputs, outputs, n < 0 ? 0 : n, sets, setCount, count);
    }
    // Renders one block without input; the filter's own answer (true while it has a tail).
    bool ProcessNoInput(IFilter& filter, IFilter::Streams& outputs, int n, const IParamsVariations* variations);

    // Off the render thread: sizes the side streams for the filter's outputs and blocks of up to frames, so that a
    // block that fades or is bypassed allocates nothing (a longer one grows them in the render).
    void Prepare(const IFilter& filter, int frames) { PrepareTemporary(filter, frames); }
    // True while a cross-fade is under way.
    bool IsFading() const { return m_fading; }
    // True when the filter is active.
    bool IsEnabled() const { return m_enabled; }
    // The mix position: 1 processed, 0 dry.
    float GetGain() const { return m_gain; }
    // The gain change per sample.
    float GetIncrement() const { return m_increment; }

private:
    // Sizes the temporary streams for the filter's outputs and n samples.
    void PrepareTemporary(const IFilter& filter, int n);

    TemporaryStreams* m_temporary;
    double m_sampleRate = 0.0;
    bool m_fading = false;
    float m_gain = 0.0f;
    float m_increment = 0.0f;
    bool m_enabled = true;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
