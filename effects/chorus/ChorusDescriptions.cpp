/*
 * Builds the chorus's fixed descriptive data: its setting, its parameters, its product and process
 * infos and its presets. Each getter holds its object in a function-local static, so the first
 * call builds it, later calls return the same reference, and concurrent first calls are serialised
 * by the language. Parameter infos are generated from the rows of ChorusParameters::kParameters,
 * while presets start as a constant table that passes through a temporary vector into the preset
 * list. Both follow the order of CChorus::EParam.
 */
#include "effects/chorus/ChorusDescriptions.h"

#include "effects/chorus/ChorusParameters.h"
#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/CParamsValues.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/foundation/core/Limits.h"

#include <vector>

namespace PluginsFilters {
namespace ChorusDescriptions {

using Morvik::DataModel::Objects::CEnumToText;
using Morvik::DataModel::Objects::CParamInfo;
using Morvik::DataModel::Objects::CParamValueToText;

namespace {

// A built-in preset: a value for each parameter (for a random one, 1 where
// the parameter is drawn at random).
struct SPreset
{
    const char* name;
    int kind;
    // Indexed by CChorus::EParam, so reordering that enum silently gives every preset row a
    // different meaning.
    float values[CChorus::kParamCount];
};

// A preset, its values counted at compile time: a row of the wrong length
// does not build, instead of a missing value becoming 0.
template <class... V>
constexpr SPreset Preset(const char* name, int kind, V... values)
{
    // Aggregate initialisation would accept seven values and zero the eighth, Shape; the count
    // check turns that into a build error.
    static_assert(sizeof...(V) == CChorus::kParamCount, "a value for every parameter");
    return {name, kind, {static_cast<float>(values)...}};
}

// Columns run Gain, Dry, Wet, Delay, Depth, Rate, Phase, Shape. In the "Random" row the zeros
// under Gain and Phase therefore leave those two out of the draw.
const SPreset kPresets[] = {
    Preset("Clean Chorus", 0, 0.0f, 100.0f, 100.0f, 20.0f, 30.0f, 0.4f, 0.0f, 0.0f),
    Preset("Drive Chorus", 0, 0.0f, 100.0f, 100.0f, 10.0f, 10.0f, 1.2f, 0.0f, 0.0f),
    Preset("Crazy Voice", 0, 0.0f, 100.0f, 100.0f, 20.0f, 100.0f, 2.8f, 0.0f, 0.0f),
    Preset("Normalized", 0, -6.0f, 100.0f, 100.0f, 15.0f, 50.0f, 0.6f, 0.0f, 0.0f),
    Preset("De-pitch", 0, 0.0f, 0.0f, 100.0f, 30.0f, 71.0f, 2.0f, 0.0f, 0.0f),
    Preset("Short Delay", 0, -3.0f, 100.0f, 100.0f, 30.0f, 30.0f, 0.0f, 0.0f, 0.0f),
    Preset("Oscillator", 0, -3.0f, 100.0f, 100.0f, 20.0f, 75.0f, 3.0f, 0.0f, 1.0f),
    Preset("Vibrato", 0, 0.0f, 0.0f, 100.0f, 6.0f, 42.0f, 4.5f, 0.0f, 0.0f),
    Preset("Gargle", 0, 0.0f, 100.0f, 100.0f, 14.0f, 75.0f, 10.0f, 0.0f, 0.0f),
    Preset("Random", 1, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f),
};

// Follows the table's size, so a new row needs no change here, but the headers' comments speak of
// ten presets.
const int kPresetCount = sizeof(kPresets) / sizeof(kPresets[0]);

// The presets as objects; the list copies them onto the heap.
std::vector<Morvik::Audio::DSP::CLegacyPreset> MakePresets()
{
    std::vector<Morvik::Audio::DSP::CLegacyPreset> presets;
    presets.reserve(kPresetCount);
    for (int i = 0; i < kPresetCount; ++i)
        presets.emplace_back(kPresets[i].kind,
            Morvik::Audio::DSP::CParamsValues(CChorus::kParamCount, kPresets[i].values), kPresets[i].name, "");
    return presets;
}

} // namespace

const ParamInfoList& GetSettingInfos()
{
    static const ParamInfoList infos = [] {
        ParamInfoList list;
        list.GetElements().Resize(1, true);
        list.GetElements()[0] = CParamInfo(2, 0.0f, static_cast<float>(Morvik::Limits::kChorusMaxDelayMilliseconds),
            40.0f, "max delay", "ms", "this caracterizes the maximun available Chorus delay");
        return list;
    }();
    return infos;
}

const ParamInfoList& GetParamInfos()
{
    static const ParamInfoList infos = [] {
        ParamInfoList list;
        list.GetElements().Resize(CChorus::kParamCount, true);
        for (int i = 0; i < CChorus::kParamCount; ++i) {
            const ChorusParameters::SParameter& p = ChorusParameters::kParameters[i];
            // A row with a format gets a numeric text, and one without must supply choices. The
            // cast gives both branches of the conditional a common pointer type, as the two
            // classes are otherwise unrelated to the compiler.
            Morvik::DataModel::Objects::IParamValueToText* text = p.format
                ? static_cast<Morvik::DataModel::Objects::IParamValueToText*>(
                    new CParamValueToText(p.format, false, "{value}"))
                : new CEnumToText(p.choices, 0);
            // Row i fills element i, which keeps list positions equal to EParam indices.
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
    // The temporary vector lives until this full initialisation ends, long enough for the
    // constructor to copy from data(); a pointer kept beyond that would dangle.
    static const Morvik::Audio::DSP::CLegacyPresets presets(kPresetCount, MakePresets().data());
    return presets;
}

} // namespace ChorusDescriptions
} // namespace PluginsFilters
