#pragma once

#include "framework/audio/CBaseCoreDSPFilter.h"

namespace AudioTestSupport {

// A filter of one input and one output that copies its input, for the tests
// of the plug-in core and what is built on it: a parameter of each kind and
// a few legacy presets, so those tests need no real effect. The parameters
// only describe themselves.
class CTestFilter : public Morvik::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // Parameter indices, the order of every value vector the filter takes.
    enum EParam
    {
        kLevel, // continuous, -20 to 20 dB, default 0
        kMix, // continuous, 0 to 100 %, default 100
        kMode, // enumerated "Soft;Medium;Hard", default 1
        kFreeze, // on/off, default off
        kParamCount
    };

    // The parameters above, no settings.
    CTestFilter();
    // A copy with its own infos.
    CTestFilter(const CTestFilter& other) = default;

    // A copy of this filter.
    IFilter* Clone() const override;
    // "Test Filter" "1.0".
    const Morvik::DataModel::Objects::CProductInfo& GetProductInfo() const override;
    // "Quiet" and "Loud" (plain), then "Random" over Mix and Mode.
    const Morvik::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;
    // One input, one output.
    const Morvik::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    // Copies n samples of input stream 0 into output stream 0.
    void Process(const ConstStreams& inputs, Streams& outputs, int n,
        const Morvik::Audio::DSP::IParamsVariations* variations) override;

    // A filter initialised at 44.1 kHz with its parameters reset, the way a
    // plug-in hands one to its core.
    static CTestFilter* MakeInitialised();
};

} // namespace AudioTestSupport
