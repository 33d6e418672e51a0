#pragma once

#include "framework/audio/CParamsValues.h"
#include "testsupport/audio/CTestFilter.h"

#include <cstdint>

namespace AudioTestSupport {

// The test filter with one output parameter, "Elapsed": the seconds it has processed, modulo one. Every publication
// of the outputs a block or more apart carries a new value, so the road that hands outputs to the host is taken.
class CClockTestFilter : public CTestFilter
{
public:
    CClockTestFilter();
    CClockTestFilter(const CClockTestFilter& other) = default;

    IFilter* Clone() const override;
    // Copies as the test filter does, and counts the frames.
    void Process(const ConstStreams& inputs, Streams& outputs, int n,
        const Morvik::Audio::DSP::IParamsVariations* variations) override;
    // "Elapsed" from the frames counted.
    void UpdateOutputParams() override;
    const Values& GetOutputParamsValues() const override { return m_outputs; }

    // A filter initialised at 44.1 kHz with its parameters reset.
    static CClockTestFilter* MakeInitialised();

private:
    int64_t m_frames = 0;
    Morvik::Audio::DSP::CParamsValues m_outputs{1};
};

} // namespace AudioTestSupport
