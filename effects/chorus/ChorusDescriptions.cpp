#include "effects/chorus/ChorusDescriptions.h"

#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/CParamsValues.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamValueToText.h"

#include <vector>

namespace PluginsFilters {
namespace ChorusDescriptions {

using Morvik::DataModel::Objects::CEnumToText;
using Morvik::DataModel::Objects::CParamInfo;
using Morvik::DataModel::Objects::CParamValueToText;

namespace {

struct SParam
{
    const char* name;
    const char* unit;
    float min;
    float max;
    float defaultValue;
    int type;
    const char* format;
    const char* comment;
};

const SParam kParams[] = {
    {"Gain", "dB", -20.0f, 20.0f, 0.0f, 2, "%+.1f", "Input gain."},
    {"Dry", "%", 0.0f, 100.0f, 100.0f, 2, "%.0f", "Amount of dry input signal."},
    {"Wet", "%", 0.0f, 100.0f, 70.0f, 2, "%.0f", "Amount of wet signal (signal modified by the variable delay)."},
    {"Delay", "ms", 0.0f, 30.0f, 20.0f, 2, "%.2f", "Average delay applied to the input signal."},
    {"Depth", "%", 0.0f, 100.0f, 70.0f, 2, "%.0f",
        "Depth of the chorus effect: amount of delay variation around the average delay."},
    {"Rate", "Hz", 0.0f, 20.0f, 0.4f, 2, "%.2f", "Rate of the LFO."},
    {"Phase", "%", 0.0f, 100.0f, 0.0f, 2, "%.0f",
        "Absolute phase of the LFO. Can be used to synchronize effects on several tracks."},
    {"Shape", "", 0.0f, 1.0f, 0.0f, 1, nullptr,
        "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform."},
};

struct SPreset
{
    const char* name;
    int kind;
    float values[8];
};

const SPreset kPresets[] = {
    {"Clean Chorus", 0, {0.0f, 100.0f, 100.0f, 20.0f, 30.0f, 0.4f, 0.0f, 0.0f}},
    {"Drive Chorus", 0, {0.0f, 100.0f, 100.0f, 10.0f, 10.0f, 1.2f, 0.0f, 0.0f}},
    {"Crazy Voice", 0, {0.0f, 100.0f, 100.0f, 20.0f, 100.0f, 2.8f, 0.0f, 0.0f}},
    {"Normalized", 0, {-6.0f, 100.0f, 100.0f, 15.0f, 50.0f, 0.6f, 0.0f, 0.0f}},
    {"De-pitch", 0, {0.0f, 0.0f, 100.0f, 30.0f, 71.0f, 2.0f, 0.0f, 0.0f}},
    {"Short Delay", 0, {-3.0f, 100.0f, 100.0f, 30.0f, 30.0f, 0.0f, 0.0f, 0.0f}},
    {"Oscillator", 0, {-3.0f, 100.0f, 100.0f, 20.0f, 75.0f, 3.0f, 0.0f, 1.0f}},
    {"Vibrato", 0, {0.0f, 0.0f, 100.0f, 6.0f, 42.0f, 4.5f, 0.0f, 0.0f}},
    {"Gargle", 0, {0.0f, 100.0f, 100.0f, 14.0f, 75.0f, 10.0f, 0.0f, 0.0f}},
    {"Random", 1, {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f}},
};

const int kPresetCount = sizeof(kPresets) / sizeof(kPresets[0]);

// The presets as objects; the list copies them onto the heap.
std::vector<Morvik::Audio::DSP::CLegacyPreset> MakePresets()
{
    std::vector<Morvik::Audio::DSP::CLegacyPreset> presets;
    presets.reserve(kPresetCount);
    for (int i = 0; i < kPresetCount; ++i)
        presets.emplace_back(
            kPresets[i].kind, Morvik::Audio::DSP::CParamsValues(8, kPresets[i].values), kPresets[i].name, "");
    return presets;
}

} // namespace

const ParamInfoList& GetSettingInfos()
{
    static const ParamInfoList infos = [] {
        ParamInfoList list;
        list.GetElements().Resize(1, true);
        list.GetElements()[0] = CParamInfo(
            2, 0.0f, 60.0f, 40.0f, "max delay", "ms", "this caracterizes the maximun available Chorus delay");
        return list;
    }();
    return infos;
}

const ParamInfoList& GetParamInfos()
{
    static const ParamInfoList infos = [] {
        ParamInfoList list;
        const int count = sizeof(kParams) / sizeof(kParams[0]);
        list.GetElements().Resize(count, true);
        for (int i = 0; i < count; ++i) {
            const SParam& p = kParams[i];
            Morvik::DataModel::Objects::IParamValueToText* text = p.format
                ? static_cast<Morvik::DataModel::Objects::IParamValueToText*>(
                    new CParamValueToText(p.format, false, "{value}"))
                : new CEnumToText("Sine;Triangle", 0);
            list.GetElements()[i]
                = CParamInfo(p.type, p.min, p.max, p.defaultValue, p.name, p.unit, p.comment, text, true);
        }
        return list;
    }();
    return infos;
}

const Morvik::DataModel::Objects::CProductInfo& GetProductInfo()
{
    static const Morvik::DataModel::Objects::CProductInfo info(
        "Chorus", "2.0", "Copyright Zandor 2006-2011", "Classic Chorus Effect");
    return info;
}

const Morvik::Audio::DSP::CProcessInfo& GetProcessInfo()
{
    static const Morvik::Audio::DSP::CProcessInfo info(1, 1);
    return info;
}

const Morvik::Audio::DSP::ILegacyPresets& GetLegacyPresets()
{
    static const Morvik::Audio::DSP::CLegacyPresets presets(kPresetCount, MakePresets().data());
    return presets;
}

} // namespace ChorusDescriptions
} // namespace PluginsFilters
