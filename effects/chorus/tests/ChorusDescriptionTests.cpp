/*
 * Checks what a chorus tells its host about itself before it has been given a sample rate:
 * parameters, setting, product data, inputs and outputs, and legacy presets. Tests build a fresh
 * chorus, walk one of its lists by index and compare the entries with a table written in the same
 * order, so reordering the parameters breaks the tables as well. Value texts go through a small
 * helper that takes over the character buffer handed out by the converter.
 */
#include "effects/chorus/CChorus.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

using Morvik::DataModel::Objects::IConstParamInfo;
using PluginsFilters::CChorus;

namespace {

// Gives the text a parameter shows for a value. The converter hands its buffer back through the
// pointer and the caller must free it; a pointer left null becomes an empty string.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText().ValueToText(value, &text);
    std::string result = text ? text : "";
    // The buffer goes after its characters have been copied into the string; delete[] on a null
    // pointer does nothing.
    delete[] text;
    return result;
}

} // namespace

TEST(ChorusDescription, Parameters)
{
    struct SCase
    {
        const char* name;
        const char* unit;
        float min, max, defaultValue;
        int type;
        // A value chosen to show the row's rounding: 12.345 ms reads "12.35", 42.4 % reads "42"
        // and 99.6 % reads "100".
        float sample;
        const char* text;
        const char* comment;
    } cases[] = {
        {"Gain", "dB", -20, 20, 0, 2, 3.0f, "+3.0", "Input gain."},
        {"Dry", "%", 0, 100, 100, 2, 42.4f, "42", "Amount of dry input signal."},
        {"Wet", "%", 0, 100, 70, 2, 70.0f, "70", "Amount of wet signal (signal modified by the variable delay)."},
        {"Delay", "ms", 0, 30, 20, 2, 12.345f, "12.35", "Average delay applied to the input signal."},
        {"Depth", "%", 0, 100, 70, 2, 0.0f, "0",
            "Depth of the chorus effect: amount of delay variation around the average delay."},
        {"Rate", "Hz", 0, 20, 0.4f, 2, 0.4f, "0.40", "Rate of the LFO."},
        {"Phase", "%", 0, 100, 0, 2, 99.6f, "100",
            "Absolute phase of the LFO. Can be used to synchronize effects on several tracks."},
        {"Shape", "", 0, 1, 0, 1, 1.0f, "Triangle",
            "Selects one of the two available shapes for the LFO: sine (0) or triangle (1) waveform."},
    };
    CChorus chorus;
    // This has to stop the test on a mismatch, because the loop runs to the chorus's own count and
    // would read past the end of the table if the chorus had more parameters.
    ASSERT_EQ(static_cast<int>(std::size(cases)), chorus.GetParamInfos().GetCount());
    for (int i = 0; i < chorus.GetParamInfos().GetCount(); ++i) {
        const IConstParamInfo& info = chorus.GetParamInfos().GetAt(i);
        const SCase& c = cases[i];
        EXPECT_STREQ(c.name, info.GetName());
        EXPECT_STREQ(c.unit, info.GetUnit());
        EXPECT_EQ(c.min, info.GetMin()) << c.name;
        EXPECT_EQ(c.max, info.GetMax()) << c.name;
        EXPECT_EQ(c.defaultValue, info.GetDefault()) << c.name;
        EXPECT_EQ(c.type, info.GetType()) << c.name;
        EXPECT_EQ(c.text, Text(info, c.sample)) << c.name;
        EXPECT_STREQ(c.comment, info.GetComment());
    }
    // The table samples Shape at 1 for "Triangle", so the text of its other choice is checked
    // here.
    EXPECT_EQ("Sine", Text(chorus.GetParamInfos().GetAt(CChorus::kShape), 0.0f));
}

TEST(ChorusDescription, SettingProductProcessInfo)
{
    CChorus chorus;
    ASSERT_EQ(1, chorus.GetSettingInfos().GetCount());
    const IConstParamInfo& setting = chorus.GetSettingInfos().GetAt(0);
    EXPECT_STREQ("max delay", setting.GetName());
    EXPECT_STREQ("ms", setting.GetUnit());
    EXPECT_EQ(0.0f, setting.GetMin());
    EXPECT_EQ(60.0f, setting.GetMax());
    EXPECT_EQ(40.0f, setting.GetDefault());
    EXPECT_EQ(2, setting.GetType());
    EXPECT_STREQ("this caracterizes the maximun available Chorus delay", setting.GetComment());
    // The setting shows two decimals even for a whole number of milliseconds.
    EXPECT_EQ("40.00", Text(setting, 40.0f));

    EXPECT_STREQ("Chorus", chorus.GetProductInfo().GetName());
    EXPECT_STREQ("2.0", chorus.GetProductInfo().GetVersion());
    EXPECT_STREQ("Classic Chorus Effect", chorus.GetProductInfo().GetComment());
    EXPECT_NE(nullptr, chorus.GetProductInfo().GetCopyright());

    EXPECT_EQ(1, chorus.GetProcessInfo().GetInputInfos().GetCount());
    EXPECT_EQ(1, chorus.GetProcessInfo().GetOutputInfos().GetCount());
    EXPECT_EQ(0, chorus.GetOutputParamInfos().GetCount());
    EXPECT_EQ(0, chorus.GetCurveInfos().GetCount());
    EXPECT_EQ(nullptr, chorus.GetOutputDataSync());
    EXPECT_EQ(0, chorus.GetLatency());
}

TEST(ChorusDescription, LegacyPresets)
{
    struct SCase
    {
        const char* name;
        int kind;
        // The values stand in parameter order, Gain, Dry, Wet, Delay, Depth, Rate, Phase, Shape.
        // The "Normalized" row therefore means -6 dB gain, 15 ms delay, 50 % depth and 0.6 Hz.
        float values[CChorus::kParamCount];
    } cases[] = {
        {"Clean Chorus", 0, {0, 100, 100, 20, 30, 0.4f, 0, 0}},
        {"Drive Chorus", 0, {0, 100, 100, 10, 10, 1.2f, 0, 0}},
        {"Crazy Voice", 0, {0, 100, 100, 20, 100, 2.8f, 0, 0}},
        {"Normalized", 0, {-6, 100, 100, 15, 50, 0.6f, 0, 0}},
        {"De-pitch", 0, {0, 0, 100, 30, 71, 2, 0, 0}},
        {"Short Delay", 0, {-3, 100, 100, 30, 30, 0, 0, 0}},
        {"Oscillator", 0, {-3, 100, 100, 20, 75, 3, 0, 1}},
        {"Vibrato", 0, {0, 0, 100, 6, 42, 4.5f, 0, 0}},
        {"Gargle", 0, {0, 100, 100, 14, 75, 10, 0, 0}},
        {"Random", 1, {0, 1, 1, 1, 1, 1, 0, 1}},
    };
    CChorus chorus;
    const Morvik::Audio::DSP::ILegacyPresets& presets = chorus.GetLegacyPresets();
    ASSERT_EQ(10, presets.GetCount());
    // The plain count leaves out "Random", the one row of kind 1, which stands last.
    EXPECT_EQ(9, presets.GetPlainCount());
    for (int i = 0; i < 10; ++i) {
        const Morvik::Audio::DSP::ILegacyPreset& preset = presets.GetAt(i);
        EXPECT_STREQ(cases[i].name, preset.GetName());
        EXPECT_STREQ("", preset.GetComment());
        EXPECT_EQ(cases[i].kind, preset.IsRandom());
        // The length must be right before the inner loop reads by index.
        ASSERT_EQ(CChorus::kParamCount, preset.GetValues().GetCount());
        for (int v = 0; v < CChorus::kParamCount; ++v)
            EXPECT_EQ(cases[i].values[v], preset.GetValues().GetAt(v)) << cases[i].name << " " << v;
    }
}
