/*
 * Supplies a minimal filter whose sound path is a plain copy, with enough parameters and presets
 * to drive the plug-in core. The constructor describes the parameters, and the presets list their
 * values in the same EParam order, so a change to that enum must be carried through both. Product,
 * process and preset data are function statics shared by all instances.
 */
#include "testsupport/audio/CTestFilter.h"

#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/CProcessInfo.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CProductInfo.h"

namespace AudioTestSupport {

using Morvik::DataModel::Objects::CEnumToText;
using Morvik::DataModel::Objects::CParamInfo;

namespace {

// The presets as objects; the list copies them onto the heap.
const Morvik::Audio::DSP::CLegacyPresets& Presets()
{
    // In EParam order: level -12 dB, mix 50 %, mode 0, freeze off.
    const float quiet[] = {-12.0f, 50.0f, 0.0f, 0.0f};
    const float loud[] = {6.0f, 100.0f, 2.0f, 1.0f};
    // Random: 1 marks the parameters it draws.
    const float random[] = {0.0f, 1.0f, 1.0f, 0.0f};
    // The leading number is 0 for a preset of plain values and 1 for the random one. The table
    // comes before the list built from it, whose count of 3 must match.
    static const Morvik::Audio::DSP::CLegacyPreset presets[] = {
        {0, Morvik::Audio::DSP::CParamsValues(CTestFilter::kParamCount, quiet), "Quiet", ""},
        {0, Morvik::Audio::DSP::CParamsValues(CTestFilter::kParamCount, loud), "Loud", ""},
        {1, Morvik::Audio::DSP::CParamsValues(CTestFilter::kParamCount, random), "Random", ""},
    };
    static const Morvik::Audio::DSP::CLegacyPresets list(3, presets);
    return list;
}

} // namespace

CTestFilter::CTestFilter()
{
    CBaseCoreDSPFilter::ParamInfoList params;
    params.GetElements().Resize(kParamCount, true);
    // The first argument gives the kind: 2 continuous, 1 enumerated, 0 on/off. The three numbers
    // after it are minimum, maximum and default.
    params.GetElements()[kLevel] = CParamInfo(2, -20.0f, 20.0f, 0.0f, "Level", "dB", "A continuous parameter in dB.");
    params.GetElements()[kMix] = CParamInfo(2, 0.0f, 100.0f, 100.0f, "Mix", "%", "A continuous parameter in percent.");
    // The three names correspond to the values 0 to 2, so a further name needs a higher maximum.
    params.GetElements()[kMode] = CParamInfo(
        1, 0.0f, 2.0f, 1.0f, "Mode", "", "An enumerated parameter.", new CEnumToText("Soft;Medium;Hard", 0), true);
    params.GetElements()[kFreeze]
        = CParamInfo(0, 0.0f, 1.0f, 0.0f, "Freeze", "", "An on/off parameter.", new CEnumToText("Off;On", 0), true);
    SetParamInfos(params);
}

Morvik::Audio::DSP::IFilter* CTestFilter::Clone() const
{
    // Each call makes a new heap object that the caller takes over.
    return new CTestFilter(*this);
}

const Morvik::DataModel::Objects::CProductInfo& CTestFilter::GetProductInfo() const
{
    static const Morvik::DataModel::Objects::CProductInfo info("Test Filter", "1.0", "", "A filter for tests");
    return info;
}

const Morvik::Audio::DSP::ILegacyPresets& CTestFilter::GetLegacyPresets() const
{
    return Presets();
}

const Morvik::Audio::DSP::IProcessInfo& CTestFilter::GetProcessInfo() const
{
    static const Morvik::Audio::DSP::CProcessInfo info(1, 1);
    return info;
}

void CTestFilter::Process(
    const ConstStreams& inputs, Streams& outputs, int n, const Morvik::Audio::DSP::IParamsVariations*)
{
    // With no stream on either side the output is left untouched.
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
        return;
    const Morvik::Audio::DSP::IAudioStream& in = inputs.GetAt(0);
    Morvik::Audio::DSP::IAudioStream& out = outputs.GetAt(0);
    // Each stream steps by its own stride, so the layouts may differ: with a stride of 2, sample 3
    // sits at index 6. Both streams must hold at least n samples, since nothing here checks it.
    for (int k = 0; k < n; ++k)
        out.GetData()[k * out.GetStride()] = in.GetConstData()[k * in.GetStride()];
}

CTestFilter* CTestFilter::MakeInitialised()
{
    CTestFilter* filter = new CTestFilter();
    filter->Init(44100.0, nullptr, true);
    return filter;
}

} // namespace AudioTestSupport
