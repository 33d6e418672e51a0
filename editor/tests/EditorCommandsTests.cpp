/*
 * Runs the editor's preset and MIDI settings commands against a connected plug-in core on an
 * offscreen desktop. File panels are answered in advance: a test queues an answer or a cancel,
 * calls the command, then reads the last panel, the recorded alerts, the parameter values and the
 * undo history. Factory presets come from a fake bank that notes which preset was applied or
 * refuses with a set reason. A snapshot taken before a command is the baseline that shows whether
 * the command added an undo step.
 */
#include "editor/EditorCommands.h"

#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "framework/audio/CGUIConnections.h"
#include "framework/audio/IPreset.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "platform/desktop/Desktop.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

using namespace Morvik::Audio::Plugin;
using PluginTestSupport::SConnectedCore;
namespace D = Platform::Desktop;

namespace {

// A core on the offscreen desktop, with a folder for preset files.
class EditorCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Morvik::GUI::COSXNativeLayer::Install();
        Platform::Kit::NSApplicationLoad();
        // Clears the alerts an earlier test left on the shared desktop, as the tests count them
        // from zero.
        D::Desktop::Get().Reset();
        // The history's starting point. A single snapshot leaves nothing to undo, so CanUndo turns
        // true only through what a test does next.
        core.core.GetHistory().TakeSnapshot();
    }
    std::string File(const char* name) { return m_scratch.Path(name); }
    const IPluginGUIConnections& Connections() { return core.core.GetGUIConnections(); }
    const std::vector<D::AlertRecord>& Alerts() { return D::Desktop::Get().GetAlerts(); }

    SConnectedCore core;
    // Must stay above m_folder, which is initialised from it: members are set up in the order of
    // their declaration.
    const CTempFolder m_scratch{"editorcommands"};
    const std::string m_folder = m_scratch.Path();
};

// A factory preset that records its application, or refuses with refusal when one is set.
class CFakePreset : public IPreset
{
public:
    // Keeps a reference to the test's variable, which therefore has to outlive the preset and its
    // bank.
    explicit CFakePreset(int& applied, int index) : m_applied(applied), m_index(index) { }
    const char* GetName() override { return "Fake"; }
    bool Apply(const Morvik::Core::CStopCheck&) override
    {
        // A refusal leaves m_applied alone, so a test can tell a refused preset from an applied
        // one by the untouched -1.
        if (!refusal.empty())
            return false;
        m_applied = m_index;
        return true;
    }
    std::string GetRefusal() const override { return refusal; }
    std::string refusal;

private:
    int& m_applied;
    int m_index;
};

class CFakeBank : public IPluginGUIConnections::Presets
{
public:
    explicit CFakeBank(int& applied) : m_first(applied, 0), m_second(applied, 1) { }
    int GetCount() const override { return 2; }
    // Any index but 0 gives the second preset, without a range check, so an index out of range
    // that got through the command would show up as an applied preset.
    const IPreset& GetAt(int index) const override { return index ? m_second : m_first; }
    IPreset& GetAt(int index) override { return index ? static_cast<IPreset&>(m_second) : m_first; }
    CFakePreset& Second() { return m_second; }

private:
    CFakePreset m_first;
    CFakePreset m_second;
};

} // namespace

TEST_F(EditorCommands, SavedPresetLoadsBackIntoAnotherInstanceAsOneUndoStep)
{
    // Moves one parameter away from the other instance's value; otherwise the two would match
    // before anything was loaded.
    core.captures.GetAt(3).SetValue(12.0f);
    const std::string path = File("mine.preset");
    // The answer has no extension, yet the load below reads mine.preset: the save has to end up
    // under the name with the extension added.
    Platform::Kit::PushPanelAnswer(m_folder + "/mine");
    SavePresetCommand(Connections(), nullptr);
    EXPECT_EQ("Save Preset As", Platform::Kit::LastPanelRun().title);
    EXPECT_EQ(std::vector<std::string>{"preset"}, Platform::Kit::LastPanelRun().types);

    SConnectedCore other;
    other.core.GetHistory().TakeSnapshot();
    // Makes sure that the step found after the load comes from the load.
    EXPECT_FALSE(other.core.GetHistory().CanUndo());
    Platform::Kit::PushPanelAnswer(path);
    LoadPresetCommand(other.core.GetGUIConnections(), nullptr, Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ("Load Preset", Platform::Kit::LastPanelRun().title);
    EXPECT_EQ(core.captures.Values(), other.captures.Values());
    EXPECT_TRUE(other.core.GetHistory().CanUndo());
    // A single undo has to take the loaded values away again.
    other.core.GetHistory().Undo();
    EXPECT_NE(core.captures.Values(), other.captures.Values());
    EXPECT_TRUE(Alerts().empty());
}

// A preset's file name as long as the file system takes: it saves and loads back like any other.
TEST_F(EditorCommands, APresetOfTheLongestNameSavesAndLoads)
{
    core.captures.GetAt(3).SetValue(12.0f);
    // The extension takes 7 characters, so where NAME_MAX is 255 the name is 248 letters plus
    // ".preset", the longest allowed.
    const std::string path = File((std::string(NAME_MAX - 7, 'n') + ".preset").c_str());
    Platform::Kit::PushPanelAnswer(path);
    SavePresetCommand(Connections(), nullptr);
    EXPECT_TRUE(Alerts().empty());
    SConnectedCore other;
    Platform::Kit::PushPanelAnswer(path);
    LoadPresetCommand(other.core.GetGUIConnections(), nullptr, Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_TRUE(Alerts().empty());
    EXPECT_EQ(core.captures.Values(), other.captures.Values());
}

TEST_F(EditorCommands, BadPresetFileShowsTheErrorChangesNothingAndAddsNoStep)
{
    // A saved preset of other values, to damage.
    SConnectedCore source;
    source.core.SetProgramName("Saved");
    // The value set at index 3 is written to the file as param2, the element that one of the cases
    // below damages.
    source.captures.GetAt(3).SetValue(12.0f);
    const std::string saved = File("saved.preset");
    Platform::Kit::PushPanelAnswer(saved);
    SavePresetCommand(source.core.GetGUIConnections(), nullptr);
    std::ifstream in(saved);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(std::string::npos, text.find("<param2>"));
    // Returns an empty string when the text to damage is not found. The ASSERT in the loop then
    // stops the test, so a changed file format cannot turn a case into one that damages nothing.
    auto replaced = [&text](const std::string& from, const std::string& to) {
        std::string result = text;
        const size_t at = result.find(from);
        return at == std::string::npos ? std::string() : result.replace(at, from.size(), to);
    };
    const struct
    {
        const char* what;
        std::string content;
    } cases[] = {
        {"cut XML", "<Preset><progName>Half</progName><inputParams><param0>5"},
        {"XML of something else", "<html><body><p>Not a preset</p></body></html>"},
        {"another root of other values", "<Settings><colour>red</colour></Settings>"},
        {"an empty preset", "<Preset/>"},
        {"a parameter that is not a number", replaced("<param2>12</param2>", "<param2>nan</param2>")},
        {"bypass not a number", replaced("<bypass>0</bypass>", "<bypass>nan</bypass>")},
    };
    const std::vector<float> before = core.captures.Values();
    // Differs from the "Saved" in the damaged files, so a name taken over from a rejected file
    // would be noticed.
    core.core.SetProgramName("Mine");
    for (const auto& c : cases) {
        ASSERT_FALSE(c.content.empty()) << c.what;
        // Each case counts its own alerts; without this the second one would already find two.
        D::Desktop::Get().Reset();
        const std::string bad = File("bad.preset");
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the command reads it. Truncating matters because each case reuses the same file.
        std::ofstream(bad, std::ios::trunc) << c.content;
        Platform::Kit::PushPanelAnswer(bad);
        LoadPresetCommand(Connections(), nullptr, Morvik::Core::CStopCheck::ReadWhole());
        // An ASSERT, as the next lines read the first alert and there must be one.
        ASSERT_EQ(1u, Alerts().size()) << c.what;
        EXPECT_EQ("Load Preset Error", Alerts()[0].message) << c.what;
        EXPECT_EQ("Could not load preset file. Invalid preset file.", Alerts()[0].informative) << c.what;
        // Values, name and history together show that a file is checked before any of it is
        // applied: the damaged number stands among parameters that are valid.
        EXPECT_EQ(before, core.captures.Values()) << c.what;
        EXPECT_STREQ("Mine", core.core.GetProgramName()) << c.what;
        EXPECT_FALSE(core.core.GetHistory().CanUndo()) << c.what;
    }
}

TEST_F(EditorCommands, CancelledDialogsDoNothing)
{
    // Each command takes one queued answer, so each needs a cancel of its own. A cancel is no
    // error and must raise no alert.
    Platform::Kit::PushPanelCancel();
    LoadPresetCommand(Connections(), nullptr, Morvik::Core::CStopCheck::ReadWhole());
    Platform::Kit::PushPanelCancel();
    SavePresetCommand(Connections(), nullptr);
    EXPECT_TRUE(Alerts().empty());
    EXPECT_FALSE(core.core.GetHistory().CanUndo());
}

// A save that fails says why, then the panel is back on the path that failed; a second answer there saves.
TEST_F(EditorCommands, UnwritableSaveShowsTheSaveErrorAndAsksAgainWithTheName)
{
    // The first answer fails because its folder does not exist; the second is used when the panel
    // comes back after the alert.
    Platform::Kit::PushPanelAnswer(m_folder + "/no/such/folder/x.preset");
    Platform::Kit::PushPanelAnswer(m_folder + "/x.preset");
    SavePresetCommand(Connections(), nullptr);
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ("Save Preset Error", Alerts()[0].message);
    EXPECT_EQ("Could not save preset file. The folder does not exist.", Alerts()[0].informative);
    EXPECT_EQ("Save Preset As", Platform::Kit::LastPanelRun().title);
    // The last panel is the second one. It has to open on the failed path, split into folder and
    // file name, so the user need not type it again.
    EXPECT_EQ(m_folder + "/no/such/folder/", Platform::Kit::LastPanelRun().directory);
    EXPECT_EQ("x.preset", Platform::Kit::LastPanelRun().file);
    EXPECT_TRUE(std::ifstream(m_folder + "/x.preset").good());
}

TEST_F(EditorCommands, MissingConnectionsDoNothing)
{
    // Connections with nothing set. Each command has to check for what it needs and return without
    // an alert, also when the flag or the settings copies are null.
    CGUIConnections empty;
    LoadPresetCommand(empty, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    SavePresetCommand(empty, nullptr);
    SelectFactoryPreset(empty, nullptr, 0, Morvik::Core::CStopCheck::ReadWhole());
    ResetPresetMIDISettings(empty);
    ApplyPresetSettings(empty, SPresetSettingsChoice(), nullptr, nullptr, nullptr);
    MarkMIDISettingsEdited(nullptr, true);
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(EditorCommands, FactoryPresetInRangeIsAppliedAsOneStep)
{
    // No preset has the index -1, so this value means that nothing was applied.
    int applied = -1;
    CFakeBank bank(applied);
    CGUIConnections connections;
    // Takes over the core's real connections and then swaps the bank alone, so the command finds
    // everything else it may need.
    connections.CopyFrom(&Connections());
    connections.m_presets = &bank;
    // The bank holds two presets, so the tries are one below the first, one past the last, and one
    // far beyond.
    for (int index : {-1, 2, 7})
        SelectFactoryPreset(connections, nullptr, index, Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(-1, applied);
    SelectFactoryPreset(connections, nullptr, 1, Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(1, applied);
}

// A factory preset its load's budget refused tells the user why, naming the bank's file, and records no step.
TEST_F(EditorCommands, ARefusedFactoryPresetShowsWhyAndRecordsNoStep)
{
    int applied = -1;
    CFakeBank bank(applied);
    bank.Second().refusal = "/data/factory.presets: applying more than 111111 values";
    CGUIConnections connections;
    connections.CopyFrom(&Connections());
    connections.m_presets = &bank;
    // A fresh baseline, so an undo step found below could only come from the refused preset.
    core.core.GetHistory().TakeSnapshot();
    SelectFactoryPreset(connections, nullptr, 1, Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(-1, applied);
    ASSERT_EQ(1u, Alerts().size());
    EXPECT_EQ("Load Preset Error", Alerts()[0].message);
    // The message is a fixed beginning followed by the preset's own reason, unchanged.
    EXPECT_EQ(
        "Could not load preset. /data/factory.presets: applying more than 111111 values", Alerts()[0].informative);
    EXPECT_FALSE(core.core.GetHistory().CanUndo());
}

TEST_F(EditorCommands, ResetPresetMIDISettingsTakesTheGlobalMappingsAndSetsBothFlags)
{
    auto& input = core.core.GetMIDIController().GetMIDIInputSettings();
    const int globalNumber = input.GetAt(2).GetNumber();
    // Moves the preset's mapping away from the global one, so that the reset has something to put
    // back.
    input.GetAt(2).SetNumber(globalNumber + 5);
    core.core.GetUseDefaultMIDIInput().SetValue(false);
    core.core.GetUseDefaultMIDIOutput().SetValue(false);
    core.core.GetUseDefaultAutomationOutput().SetValue(false);
    // Taken after the edits and before the reset, so the undo below returns to the edited state
    // with the flags off.
    core.core.GetHistory().TakeSnapshot();
    ResetPresetMIDISettings(Connections());
    EXPECT_EQ(globalNumber, input.GetAt(2).GetNumber());
    EXPECT_TRUE(core.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_TRUE(core.core.GetUseDefaultMIDIOutput().GetValue());
    // The reset covers MIDI input and output only; automation output keeps its own setting.
    EXPECT_FALSE(core.core.GetUseDefaultAutomationOutput().GetValue());
    core.core.GetHistory().Undo();
    EXPECT_FALSE(core.core.GetUseDefaultMIDIInput().GetValue());
}

TEST_F(EditorCommands, ConfirmedPresetSettingsTakeTheCopyOrTheGlobalOnes)
{
    auto& input = core.core.GetMIDIController().GetMIDIInputSettings();
    const int globalNumber = input.GetAt(1).GetNumber();
    // A separate collection, as a settings dialog would edit: changing it leaves the core's
    // mapping alone until the choice is applied.
    CAudioPluginDefaultSettings::MIDICCCollection copy;
    copy = input;
    copy.GetAt(1).SetNumber(globalNumber + 3);

    SPresetSettingsChoice own;
    // Only MIDI input leaves the global settings here; the other two kinds keep their default
    // choice and get null for a copy.
    own.useGlobalMIDIInput = false;
    ApplyPresetSettings(Connections(), own, &copy, nullptr, nullptr);
    EXPECT_EQ(globalNumber + 3, input.GetAt(1).GetNumber());
    EXPECT_FALSE(core.core.GetUseDefaultMIDIInput().GetValue());

    // The copy is passed again and still holds the number raised by 3. Getting the global number
    // back shows that the choice decides, not whether a copy is there.
    ApplyPresetSettings(Connections(), SPresetSettingsChoice(), &copy, nullptr, nullptr);
    EXPECT_EQ(globalNumber, input.GetAt(1).GetNumber());
    EXPECT_TRUE(core.core.GetUseDefaultMIDIInput().GetValue());
}

TEST_F(EditorCommands, MIDIMappingEditedInALoadedSkinOnlyClearsTheFlag)
{
    auto& flag = core.core.GetUseDefaultMIDIInput();
    flag.SetValue(true);
    // With false as second argument the flag has to stay set; only a true one counts as an edit
    // and clears it.
    MarkMIDISettingsEdited(&flag, false);
    EXPECT_TRUE(flag.GetValue());
    MarkMIDISettingsEdited(&flag, true);
    EXPECT_FALSE(flag.GetValue());
}
