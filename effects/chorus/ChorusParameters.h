#pragma once

// The chorus's parameters in one table: what the host and the editor are told
// of each, how its value becomes the internal unit and which derived values it
// moves. The arrays the render reads are made from it at compile time.

#include "effects/chorus/CChorus.h"

namespace PluginsFilters {
namespace ChorusParameters {

// One parameter.
struct SParameter
{
    // Its place in every value vector; the rows follow this order.
    CChorus::EParam id;
    const char* name;
    const char* unit;
    float min;
    float max;
    float defaultValue;
    // The host's kind of value (CParamInfo): 2 continuous, 1 a choice.
    int type;
    // A value shown through format ("%.2f"), or, without one, as the names in
    // choices ("Sine;Triangle", from 0 up).
    const char* format;
    const char* choices;
    const char* comment;
    // Internal units per unit shown (a percentage becomes a fraction); the
    // Delay's ms become samples at the sample rate instead.
    float scale;
    // The derived values it moves (CChorus::EDerived).
    int group;
};

inline constexpr SParameter kParameters[] = {
    {CChorus::kGain, "Gain", "dB", -20.0f, 20.0f, 0.0f, 2, "%+.1f", nullptr, "Input gain.", 1.0f, CChorus::kGains},
    {CChorus::kDry, "Dry", "%", 0.0f, 100.0f, 100.0f, 2, "%.0f", nullptr, "Amount of dry input signal.", 0.01f,
        CChorus::kGains},
    {CChorus::kWet, "Wet", "%", 0.0f, 100.0f, 70.0f, 2, "%.0f", nullptr,
        "Amount of wet signal (signal modified by the variable delay).", 0.01f, CChorus::kGains},
    {CChorus::kDelay, "Delay", "ms", 0.0f, 30.0f, 20.0f, 2, "%.2f", nullptr,
        "Average delay applied to the input signal.", 1.0f, CChorus::kDelayValue},
    {CChorus::kDepth, "Depth", "%", 0.0f, 100.0f, 70.0f, 2, "%.0f", nullptr,
        "Depth of the chorus effect: amount of delay variation around the average delay.", 0.01f, CChorus::kDepthValue},
    {CChorus::kRate, "Rate", "Hz", 0.0f, 20.0f, 0.4f, 2, "%.2f", nullptr, "Rate of the LFO.", 1.0f,
        CChorus::kOscillator},
    {CChorus::kPhase, "Phase", "%", 0.0f, 100.0f, 0.0f, 2, "%.0f", nullptr,
        "Absolute phase of the LFO. Can be used to synchronize effects on several tracks.", 0.01f,
        CChorus::kOscillator},
    {CChorus::kShape, "Shape", "", 0.0f, 1.0f, 0.0f, 1, nullptr, "Sine;Triangle",
        "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform.", 1.0f,
        CChorus::kOscillator},
};

static_assert(sizeof(kParameters) / sizeof(kParameters[0]) == CChorus::kParamCount, "a row for every parameter");

// True when every row sits at its id and names what an entry needs.
constexpr bool RowsAreWhole()
{
    for (int e = 0; e < CChorus::kParamCount; ++e) {
        const SParameter& p = kParameters[e];
        if (p.id != e || !p.name || !p.unit || !p.comment || (p.format == nullptr) == (p.choices == nullptr)
            || !(p.min <= p.defaultValue && p.defaultValue <= p.max) || p.scale == 0.0f || p.group == 0
            || (p.group & ~CChorus::kAllDerived) != 0)
            return false;
    }
    return true;
}
static_assert(RowsAreWhole(),
    "each row at its id, with a name, unit, comment, format or choices, default in range, "
    "scale and group");

// A column of the table, one value for each entry.
template <class T>
struct alignas(16) TColumn
{
    T of[CChorus::kParamCount];
};

template <class T>
constexpr TColumn<T> Column(T SParameter::*field)
{
    TColumn<T> column = {};
    for (int e = 0; e < CChorus::kParamCount; ++e)
        column.of[e] = kParameters[e].*field;
    return column;
}

// A column of a value of every row in internal units (the Delay's stay in ms: the rate makes them samples).
constexpr TColumn<float> ScaledColumn(float SParameter::*field)
{
    TColumn<float> column = {};
    for (int e = 0; e < CChorus::kParamCount; ++e)
        column.of[e] = kParameters[e].*field * kParameters[e].scale;
    return column;
}

// Each entry's scale, aligned for the four-wide reads.
inline constexpr TColumn<float> kScale = Column(&SParameter::scale);
// The ends of each entry's range in internal units: what the render derives from the values stays inside them.
inline constexpr TColumn<float> kLowest = ScaledColumn(&SParameter::min);
inline constexpr TColumn<float> kHighest = ScaledColumn(&SParameter::max);
// The group each entry belongs to.
inline constexpr TColumn<int> kGroupOf = Column(&SParameter::group);

} // namespace ChorusParameters
} // namespace PluginsFilters
