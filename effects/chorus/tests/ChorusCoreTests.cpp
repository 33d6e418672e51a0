// The chorus inside the plug-in core: what the core shows of its parameters,
// product, state and legacy presets.
#include "testsupport/plugin/ChorusCoreSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using PluginTestSupport::SConnectedCore;
using PluginTestSupport::StateText;

// Bypass takes index 0, so entry i of the chorus's own parameters sits at index i + 1 in the core,
// which makes 9 inputs for 8 chorus parameters. The count is asserted first because the loop below
// reads up to index 8.
TEST(ChorusCore, InputsAreBypassThenTheChorusParameters)
{
    SConnectedCore c;
    const auto& infos = c.core.GetInputParamInfos();
    ASSERT_EQ(9, infos.GetCount());
    EXPECT_STREQ("Bypass", infos.GetAt(0).GetName());
    const char* names[] = {"Gain", "Dry", "Wet", "Delay", "Depth", "Rate", "Phase", "Shape"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(names[i], infos.GetAt(i + 1).GetName());
    EXPECT_EQ(9, c.core.GetMIDIController().GetMIDIInputSettings().GetCount());
    EXPECT_STREQ("Chorus", c.core.GetProductInfo().GetName());
    EXPECT_STREQ("Chorus", c.core.GetGUIConnections().GetProductInfo()->GetName());
}

TEST(ChorusCore, StateDocumentHoldsTheChorusValues)
{
    SConnectedCore c;
    // Core indices count Bypass, so 1 is Gain and 6 is Rate, while the state document numbers the
    // parameters without it: the same values come out as param0 = -6 and param5 = 0.5. The other
    // six show their defaults.
    c.captures.GetAt(1).SetValue(-6.0f);
    c.captures.GetAt(6).SetValue(0.5f);
    const std::string text = StateText(c.core);
    EXPECT_NE(std::string::npos,
        text.find("<bypass>0</bypass><inputParams><paramCount>8</paramCount><param0>-6</param0><param1>100</param1>"
                  "<param2>70</param2><param3>20</param3><param4>70</param4><param5>0.5</param5><param6>0</param6>"
                  "<param7>0</param7></inputParams>"))
        << text;
}

TEST(ChorusCore, WithoutABankTheChorusOffersItsLegacyPresets)
{
    SConnectedCore c;
    const std::vector<std::string> names = {"Clean Chorus", "Drive Chorus", "Crazy Voice", "Normalized", "De-pitch",
        "Short Delay", "Oscillator", "Vibrato", "Gargle", "Random"};
    EXPECT_EQ(names, PluginTestSupport::PresetNamesWithoutABank(c));
    // The expected list opens with Bypass, so the preset's Gain of -6 comes second.
    PluginTestSupport::ExpectPresetGives(
        c, "Normalized", {0.0f, -6.0f, 100.0f, 100.0f, 15.0f, 50.0f, 0.6f, 0.0f, 0.0f});
}

TEST(ChorusCore, RandomStaysInRangeAndLeavesGainAndPhase)
{
    SConnectedCore c;
    // The pairs are core index and value: 1 is Gain and 7 is Phase.
    PluginTestSupport::ExpectRandomPresetKeeps(c, {{1, -3.0f}, {7, 40.0f}});
}
