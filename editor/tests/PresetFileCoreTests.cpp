#include "editor/PresetFiles.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "testsupport/core/CTempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace Morvik;
using Morvik::Audio::Plugin::SPresetFileError;
using PluginTestSupport::SConnectedCore;

TEST(PresetFileCore, SavedPresetRestoresTheCoreAndBadFilesLeaveItAlone)
{
    const CTempFolder folder("presetcore");
    const std::string path = folder.Path("mine.preset");
    const std::string bad = folder.Path("bad.preset");
    std::ofstream(bad) << "<Preset><progName>Half</progName><inputParams><param0>5";

    SConnectedCore a;
    a.core.SetProgramName("Mine");
    a.captures.GetAt(3).SetValue(12.0f);
    a.core.GetUseDefaultMIDIInput().SetValue(false);
    a.core.GetMIDIController().GetMIDIInputSettings().GetAt(2).SetNumber(42);
    SPresetFileError error;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), a.core, &error));

    SConnectedCore b;
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), b.core, &error));
    EXPECT_STREQ("Mine", b.core.GetProgramName());
    EXPECT_EQ(a.captures.Values(), b.captures.Values());
    EXPECT_FALSE(b.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_EQ(42, b.core.GetMIDIController().GetMIDIInputSettings().GetAt(2).GetNumber());

    const std::vector<float> before = b.captures.Values();
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(bad.c_str(), b.core, &error));
    EXPECT_STREQ("Load Preset Error", error.title);
    EXPECT_STREQ("Mine", b.core.GetProgramName());
    EXPECT_EQ(before, b.captures.Values());
}
