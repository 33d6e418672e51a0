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
    ASSERT_TRUE(Audio::Plugin::LoadPresetFile(path.c_str(), b.core, &error, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_STREQ("Mine", b.core.GetProgramName());
    EXPECT_EQ(a.captures.Values(), b.captures.Values());
    EXPECT_FALSE(b.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_EQ(42, b.core.GetMIDIController().GetMIDIInputSettings().GetAt(2).GetNumber());

    const std::vector<float> before = b.captures.Values();
    EXPECT_FALSE(Audio::Plugin::LoadPresetFile(bad.c_str(), b.core, &error, Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_STREQ("Load Preset Error", error.title);
    EXPECT_STREQ("Mine", b.core.GetProgramName());
    EXPECT_EQ(before, b.captures.Values());
}

// A program name read from a preset file keeps at most 255 bytes (cut before a character), so an edited file cannot
// blow up the session's state; a name of that length stays whole.
TEST(PresetFileCore, AProgramNameReadFromAFileIsBounded)
{
    const CTempFolder folder("presetname");
    std::string twoByte;
    while (twoByte.size() < 300)
        twoByte += "\xC3\xA9";
    const struct
    {
        const char* what;
        std::string written;
        std::string kept;
    } cases[] = {
        {"a usual name", "Warm Lead", "Warm Lead"},
        {"255 bytes", std::string(255, 'n'), std::string(255, 'n')},
        {"90 KB", std::string(90 * 1024, 'n'), std::string(255, 'n')},
        {"two-byte letters past the bound", twoByte, twoByte.substr(0, 254)},
    };
    for (const auto& c : cases) {
        const std::string path = folder.Path("named.preset");
        std::ofstream(path, std::ios::trunc) << "<Preset><progName>" << c.written << "</progName></Preset>";
        SConnectedCore core;
        SPresetFileError error;
        ASSERT_TRUE(
            Audio::Plugin::LoadPresetFile(path.c_str(), core.core, &error, Morvik::Core::CStopCheck::ReadWhole()))
            << c.what;
        EXPECT_EQ(c.kept, core.core.GetProgramName()) << c.what;
        // What the session stores is the state as the core writes it.
        const std::string saved = folder.Path("saved.preset");
        ASSERT_TRUE(Audio::Plugin::SavePresetFile(saved.c_str(), core.core, &error)) << c.what;
        std::ifstream in(saved);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(std::string::npos, text.find("<progName>" + c.kept + "</progName>")) << c.what;
        EXPECT_LT(text.size(), 8192u) << c.what;
    }
}

// A stop while a preset loads, before its file is read or once the core took it: the core stays as it was, and no
// error is told (no fault of the file's).
TEST(PresetFileCore, AStopWhileAPresetLoadsLeavesTheCoreAsItWas)
{
    const CTempFolder folder("presetstop");
    const std::string path = folder.Path("mine.preset");
    SConnectedCore a;
    a.core.SetProgramName("Mine");
    a.captures.GetAt(3).SetValue(12.0f);
    SPresetFileError error;
    ASSERT_TRUE(Audio::Plugin::SavePresetFile(path.c_str(), a.core, &error));
    // Asked before the file's reading, each of its pieces and once the core read it.
    struct SStopAfter
    {
        int asks;
        static bool Asked(void* context) { return --static_cast<SStopAfter*>(context)->asks < 0; }
    };
    for (int asks : {0, 1, 2}) {
        SCOPED_TRACE(asks);
        SConnectedCore b;
        b.core.SetProgramName("Before");
        const std::vector<float> before = b.captures.Values();
        SStopAfter stop{asks};
        SPresetFileError told;
        EXPECT_FALSE(Audio::Plugin::LoadPresetFile(
            path.c_str(), b.core, &told, Morvik::Core::CStopCheck(SStopAfter::Asked, &stop)));
        EXPECT_EQ(nullptr, told.title);
        EXPECT_STREQ("Before", b.core.GetProgramName());
        EXPECT_EQ(before, b.captures.Values());
    }
}
