/*
 * Drives a plug-in core through its public calls: parameters, product info, connections to an
 * editor, MIDI and automation settings, timing of output data, undo and the saved state. STestCore
 * gives a test a core connected to captures, which hold one value per input parameter: index 0 is
 * Bypass and the filter's own parameters start at index 1. State tests write a core as text with
 * StateText, read text into a core with ReadStateText and then look at the captures and switches.
 * The static settings are shared by the cores, so a test that changes the defaults has to put them
 * back.
 */
#include "testsupport/audio/PluginCoreTestSupport.h"
#include "testsupport/audio/CFakeEditor.h"

#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/CXmlDataObject.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using AudioTestSupport::CTestFilter;
using PluginTestSupport::CFakeEditor;
using PluginTestSupport::StateText;
using PluginTestSupport::STestCore;

namespace {
// Reads the XML text into core; false when the text does not parse.
bool ReadStateText(CAudioPluginInternalsBase& core, const std::string& text)
{
    Serialization::CXmlDataObject doc("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    if (!doc.LoadFromString(text.c_str(), static_cast<int>(text.size()), Morvik::Core::CStopCheck::ReadWhole()))
        return false;
    // Text that parses must also be accepted by the core, whatever values it holds; the fuzz test
    // relies on this check in its 3000 rounds.
    EXPECT_TRUE(core.DeSerialize(doc));
    return true;
}

// Taken from the parameter infos in capture order, so the result can be compared directly with
// captures.Values().
std::vector<float> Defaults(STestCore& c)
{
    std::vector<float> values;
    for (int i = 0; i < c.captures.GetCount(); ++i)
        values.push_back(c.captures.GetAt(i).GetInfo().GetDefault());
    return values;
}
} // namespace

TEST(PluginCore, NewCoreHasBypassFirstAndIsCalledUser)
{
    STestCore c;
    EXPECT_STREQ("User", c.core.GetProgramName());
    CAudioPluginInternalsBase::ParamInfos& infos = c.core.GetInputParamInfos();
    // One more than the filter's own count, for the Bypass in front; hence the i + 1 in the name
    // check below.
    ASSERT_EQ(CTestFilter::kParamCount + 1, infos.GetCount());
    const DataModel::Objects::IConstParamInfo& bypass = infos.GetAt(0);
    EXPECT_STREQ("Bypass", bypass.GetName());
    EXPECT_EQ(0, bypass.GetType());
    EXPECT_EQ(0.0f, bypass.GetMin());
    EXPECT_EQ(1.0f, bypass.GetMax());
    EXPECT_EQ(0.0f, bypass.GetDefault());
    for (const auto& expected : {std::make_pair(0.0f, "Off"), std::make_pair(1.0f, "On")}) {
        char* text = nullptr;
        // The text comes back as an array that the caller frees with delete[].
        bypass.GetValueToText().ValueToText(expected.first, &text);
        EXPECT_STREQ(expected.second, text);
        delete[] text;
    }
    const char* names[] = {"Level", "Mix", "Mode", "Freeze"};
    for (int i = 0; i < CTestFilter::kParamCount; ++i)
        EXPECT_STREQ(names[i], infos.GetAt(i + 1).GetName());
    EXPECT_EQ(0, c.core.GetOutputParamInfos().GetCount());
    // There is one MIDI input setting per input parameter, Bypass included.
    EXPECT_EQ(CTestFilter::kParamCount + 1, c.core.GetMIDIController().GetMIDIInputSettings().GetCount());
    EXPECT_EQ(0, c.core.GetMIDIController().GetMIDIOutputSettings().GetCount());
    EXPECT_EQ(0, c.core.GetMIDIController().GetAutomationOutputSettings().GetCount());
    EXPECT_TRUE(c.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_TRUE(c.core.GetUseDefaultMIDIOutput().GetValue());
    EXPECT_TRUE(c.core.GetUseDefaultAutomationOutput().GetValue());
}

TEST(PluginCore, ConnectionsHoldTheCoresObjects)
{
    STestCore c;
    const CGUIConnections& record = c.core.GetGUIConnections();
    // Addresses are compared here, not contents: the record must point at the core's live objects
    // and not at copies.
    EXPECT_EQ(&c.captures, record.GetInputParams());
    EXPECT_EQ(&c.core.GetFilter()->GetProcessInfo(), record.GetProcessInfo());
    EXPECT_EQ(&c.core.GetHistory(), record.GetHistory());
    // The cast turns the core's address into that of its ISerializable base, which is the pointer
    // the record holds.
    EXPECT_EQ(static_cast<Serialization::ISerializable*>(&c.core), record.GetState());
    EXPECT_EQ(&c.core.GetPresets(), record.GetPresets());
    EXPECT_EQ(&CAudioPluginInternalsBase::GetStaticSettings().GetDataPath(), record.GetDataPath());
    EXPECT_EQ(&c.core.GetUseDefaultMIDIInput(), record.GetUseDefaultMIDIInput());
    EXPECT_EQ(static_cast<IAudioPluginModel*>(&c.core.GetPluginModel()), record.GetModel());
    EXPECT_STREQ("Test Filter", record.GetProductInfo()->GetName());
}

TEST(PluginCore, ProductInfoIsACopyOrTheFiltersOrEmpty)
{
    PluginTestSupport::PreferencesFolder();
    {
        CAudioPluginInternals core(
            CTestFilter::MakeInitialised(), nullptr, 20.0, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_STREQ("Test Filter", core.GetProductInfo().GetName());
    }
    {
        auto* product = new DataModel::Objects::CProductInfo("Zandor's Chorus (Stereo)", "3.63", "c", "x");
        CAudioPluginInternals core(
            CTestFilter::MakeInitialised(), nullptr, 20.0, nullptr, product, Morvik::Core::CStopCheck::ReadWhole());
        // The caller keeps ownership, and deleting the product before its name is read shows that
        // the core made its own copy.
        delete product;
        EXPECT_STREQ("Zandor's Chorus (Stereo)", core.GetProductInfo().GetName());
        EXPECT_STREQ("3.63", core.GetProductInfo().GetVersion());
    }
    {
        // Without a filter the core still works: Bypass is the one input parameter left, there are
        // no presets, and an empty document is read successfully.
        CAudioPluginInternals core(nullptr, nullptr, 20.0, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_STREQ("", core.GetProductInfo().GetName());
        EXPECT_EQ(1, core.GetInputParamInfos().GetCount());
        core.SetSampleRate(48000.0, true);
        EXPECT_EQ(0, core.GetPresets().GetCount());
        EXPECT_TRUE(core.DeSerialize(Serialization::CMemDataObject()));
    }
}

TEST(PluginCore, OwnOutputSyncWhenTheFilterHasNone)
{
    STestCore c;
    ASSERT_EQ(nullptr, c.core.GetFilter()->GetOutputDataSync());
    // The filter returned null, so this object is the core's own, and TakeOutputDataDue below acts
    // on it.
    Audio::DSP::IOutputDataSync& sync = c.core.GetOutputDataSync();
    EXPECT_EQ(20.0, sync.GetRefreshRate());
    c.core.SetSampleRate(1000.0, false);
    EXPECT_TRUE(sync.IsDue()) << "due at once after a rate change";
    EXPECT_TRUE(c.core.TakeOutputDataDue(0));
    EXPECT_FALSE(sync.IsDue()) << "the block's question started a new period of this sync";
    // 20 publications per second at 1000 samples per second make a period of 50 samples: 49 are
    // one short, and the next sample completes it.
    EXPECT_FALSE(c.core.TakeOutputDataDue(49));
    EXPECT_TRUE(c.core.TakeOutputDataDue(1));
}

TEST(PluginCore, OutputDataIsDueOncePerPeriodOfRenderedSamples)
{
    STestCore c;
    // 20 publications per second: a period of 50 samples, due at once after a rate change.
    c.core.SetSampleRate(1000.0, false);
    // Samples add up across blocks: 49 + 1 reaches 50 and is due. The block of 200 spans four
    // periods but gives one true, and the 10 after it do not make up for the other three. An empty
    // block can be due as well, as the first row shows.
    const struct
    {
        int samples;
        bool due;
    } blocks[] = {{0, true}, {0, false}, {49, false}, {1, true}, {49, false}, {1, true}, {200, true}, {10, false}};
    for (const auto& block : blocks)
        EXPECT_EQ(block.due, c.core.TakeOutputDataDue(block.samples)) << block.samples;
}

TEST(PluginCore, UseDefaultSwitchDecidesWhetherDefaultChangesArrive)
{
    STestCore c;
    CAudioPluginDefaultSettings& defaults = CAudioPluginInternalsBase::GetStaticSettings().GetDefaultSettings();
    CAudioPluginDefaultSettings::MIDICCCollection saved;
    // The collection gets its five elements before it is filled from the defaults; it also serves
    // to restore them at the end.
    saved.GetElements().Resize(CTestFilter::kParamCount + 1, true);
    defaults.GetInputCCSettings(saved);

    CAudioPluginDefaultSettings::MIDICCCollection changed = saved;
    changed.GetAt(2).SetNumber(77);
    defaults.SetInputCCSettings(changed);
    // While the switch is on, a change to the shared defaults reaches the core at once.
    EXPECT_EQ(77, c.core.GetMIDIController().GetMIDIInputSettings().GetAt(2).GetNumber());

    c.core.GetUseDefaultMIDIInput().SetValue(false);
    changed.GetAt(2).SetNumber(78);
    defaults.SetInputCCSettings(changed);
    // With the switch off the core holds its own settings: 78 stays in the defaults and the core
    // keeps 77.
    EXPECT_EQ(77, c.core.GetMIDIController().GetMIDIInputSettings().GetAt(2).GetNumber());

    // The defaults outlive this test, and a later core that follows them could otherwise see 78.
    defaults.SetInputCCSettings(saved);
}

TEST(PluginCore, StateDocumentHasItsElementsInOrder)
{
    STestCore c;
    c.captures.GetAt(1).SetValue(-6.0f);
    c.captures.GetAt(2).SetValue(0.5f);
    // Bypass has an element of its own, so param0 is capture 1: -6 lands in param0 and 0.5 in
    // param1, while param2 and param3 hold the defaults 1 and 0. With the three switches on, no
    // settings lists are written.
    const std::string expected
        = "<Preset><version>2</version><progName>User</progName><bypass>0</bypass>"
          "<inputParams><paramCount>4</paramCount><param0>-6</param0><param1>0.5</param1><param2>1</param2>"
          "<param3>0</param3></inputParams>"
          "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault>"
          "<GUI /><model /><AutomationOutputDefault>1</AutomationOutputDefault></Preset>";
    const std::string text = StateText(c.core);
    EXPECT_NE(std::string::npos, text.find(expected)) << text;
}

TEST(PluginCore, SettingsVectorsAreWrittenOnlyWhenNotOnTheDefaults)
{
    STestCore c;
    // Turning off one switch brings in its list alone; the two output switches stay on, so their
    // lists stay out.
    c.core.GetUseDefaultMIDIInput().SetValue(false);
    c.core.GetMIDIController().GetMIDIInputSettings().GetAt(1).SetNumber(21);
    const std::string text = StateText(c.core);
    EXPECT_NE(std::string::npos,
        text.find("<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>5</settingCount>"
                  "<setting0><channel>0</channel><version>1</version><number>0</number>"))
        << text;
    EXPECT_NE(std::string::npos, text.find("<setting1><channel>0</channel><version>1</version><number>21</number>"));
    EXPECT_NE(std::string::npos, text.find("<setting4>"));
    EXPECT_EQ(std::string::npos, text.find("MIDIOutputSettings"));
    EXPECT_EQ(std::string::npos, text.find("AutomationOutputSettings"));
}

TEST(PluginCore, WrittenStateReadBackGivesAnIdenticalCore)
{
    STestCore a;
    a.core.SetProgramName("Mine");
    a.captures.GetAt(0).SetValue(1.0f);
    // The values lie within their parameters' ranges and differ from the defaults 0, 100, 1 and 0,
    // so one lost on the way would show.
    const float values[] = {3.5f, 12.25f, 2.0f, 1.0f};
    for (int i = 0; i < CTestFilter::kParamCount; ++i)
        a.captures.GetAt(i + 1).SetValue(values[i]);
    // With the switch on, the list of settings would be left out of the text and the edits below
    // would be lost.
    a.core.GetUseDefaultMIDIInput().SetValue(false);
    IMIDICCSetting& setting = a.core.GetMIDIController().GetMIDIInputSettings().GetAt(3);
    setting.SetChannel(5);
    setting.Enable(true);
    setting.SetNumber(64);
    setting.SetCurve(DataModel::Objects::eCurveExp2);
    setting.SetMin(2.0f);
    setting.SetMax(25.0f);
    a.core.GetUseDefaultMIDIOutput().SetValue(false);
    a.core.GetUseDefaultAutomationOutput().SetValue(false);
    const std::string text = StateText(a.core);

    STestCore b;
    ASSERT_TRUE(ReadStateText(b.core, text));
    EXPECT_EQ(a.captures.Values(), b.captures.Values());
    EXPECT_STREQ("Mine", b.core.GetProgramName());
    EXPECT_FALSE(b.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_FALSE(b.core.GetUseDefaultMIDIOutput().GetValue());
    EXPECT_FALSE(b.core.GetUseDefaultAutomationOutput().GetValue());
    const IMIDICCSetting& read = b.core.GetMIDIController().GetMIDIInputSettings().GetAt(3);
    EXPECT_EQ(5, read.GetChannel());
    EXPECT_TRUE(read.IsEnabled());
    EXPECT_EQ(64, read.GetNumber());
    EXPECT_EQ(DataModel::Objects::eCurveExp2, read.GetCurve());
    EXPECT_EQ(2.0f, read.GetMin());
    EXPECT_EQ(25.0f, read.GetMax());
    // Comparing the texts also covers whatever the state holds beyond the values checked one by
    // one above.
    EXPECT_EQ(text, StateText(b.core));

    // Through the in-memory object (the undo snapshots' kind) as well.
    Serialization::CMemDataObject memory;
    ASSERT_TRUE(a.core.Serialize(memory));
    STestCore d;
    EXPECT_TRUE(d.core.DeSerialize(memory));
    EXPECT_EQ(text, StateText(d.core));
}

TEST(PluginCore, EmptyDocumentGivesDefaults)
{
    STestCore c;
    // The state is moved off the defaults first; on an untouched core many of the checks would
    // pass even if the read did nothing.
    c.captures.GetAt(0).SetValue(1.0f);
    c.captures.GetAt(2).SetValue(5.0f);
    c.core.GetUseDefaultMIDIInput().SetValue(false);
    c.core.GetMIDIController().GetMIDIInputSettings().GetAt(0).SetNumber(99);
    c.core.GetUseDefaultAutomationOutput().SetValue(false);
    // An empty document counts as success here, unlike for a single CMIDICCSetting. Missing values
    // go back to their defaults instead of being kept, and the missing name becomes "Default", not
    // the "User" of a new core.
    EXPECT_TRUE(c.core.DeSerialize(Serialization::CMemDataObject()));
    EXPECT_STREQ("Default", c.core.GetProgramName());
    EXPECT_EQ(Defaults(c), c.captures.Values());
    EXPECT_TRUE(c.core.GetUseDefaultMIDIInput().GetValue());
    EXPECT_TRUE(c.core.GetUseDefaultMIDIOutput().GetValue());
    EXPECT_TRUE(c.core.GetUseDefaultAutomationOutput().GetValue());
    // With the switch back on, the core's own 99 gives way to the default number.
    EXPECT_EQ(0, c.core.GetMIDIController().GetMIDIInputSettings().GetAt(0).GetNumber());
}

TEST(PluginCore, DocumentCasesOfVersionsAndParameterCounts)
{
    // The indices in expected are one above the param number: param0 = 5 shows up in capture 1.
    // With four filter parameters, param3 is the last one used, so param4 and param11 are passed
    // over even though paramCount says 12.
    const struct
    {
        const char* name;
        const char* document;
        bool automationDefault;
        std::vector<std::pair<int, float>> expected; // capture index, value
    } cases[] = {
        {"version 1 ignores the automation switch",
            "<Preset><version>1</version><AutomationOutputDefault>0</AutomationOutputDefault></Preset>", true, {}},
        {"no version ignores the automation switch",
            "<Preset><AutomationOutputDefault>0</AutomationOutputDefault></Preset>", true, {}},
        {"version 2 reads it",
            "<Preset><version>2</version><AutomationOutputDefault>0</AutomationOutputDefault></Preset>", false, {}},
        {"fewer params give defaults",
            "<Preset><version>2</version><inputParams><paramCount>2</paramCount><param0>5</param0>"
            "<param1>50</param1></inputParams></Preset>",
            true, {{1, 5.0f}, {2, 50.0f}, {3, 1.0f}, {4, 0.0f}}},
        {"extra params are ignored",
            "<Preset><inputParams><paramCount>12</paramCount><param3>1</param3><param4>9</param4>"
            "<param11>9</param11></inputParams></Preset>",
            true, {{4, 1.0f}, {1, 0.0f}}},
        {"no paramCount still reads the params once", "<Preset><inputParams><param2>2</param2></inputParams></Preset>",
            true, {{3, 2.0f}, {1, 0.0f}}},
    };
    for (const auto& c : cases) {
        STestCore core;
        // Starts as the opposite of the expected result, so the read itself has to set the switch.
        core.core.GetUseDefaultAutomationOutput().SetValue(!c.automationDefault);
        ASSERT_TRUE(ReadStateText(core.core, c.document)) << c.name;
        EXPECT_EQ(c.automationDefault, core.core.GetUseDefaultAutomationOutput().GetValue()) << c.name;
        for (const auto& e : c.expected)
            EXPECT_EQ(e.second, core.captures.GetAt(e.first).GetValue()) << c.name << " capture " << e.first;
    }
}

TEST(PluginCore, ParameterValuesFromADocumentAreClampedBeforeTheyArrive)
{
    // Bypass, Level (-20 to 20, 0), Mix (0 to 100, 100), Mode (0 to 2, 1), Freeze (0 to 1, 0).
    const struct
    {
        const char* document;
        // In capture order. A number outside the range moves to the nearest bound, infinities
        // included: for Level, 1e30 becomes 20 and -inf becomes -20. NaN, text that is no number
        // and a missing element end in the default, such as 1 for Mode or 100 for Mix.
        std::vector<float> expected;
    } cases[] = {
        {"<Preset><bypass>7</bypass><inputParams><paramCount>4</paramCount><param0>1e30</param0>"
         "<param1>-5</param1><param2>nan</param2><param3>3</param3></inputParams></Preset>",
            {1.0f, 20.0f, 0.0f, 1.0f, 1.0f}},
        {"<Preset><inputParams><paramCount>4</paramCount><param0>-inf</param0><param1>inf</param1>"
         "<param2>abc</param2><param3>-2</param3></inputParams></Preset>",
            {0.0f, -20.0f, 100.0f, 1.0f, 0.0f}},
        {"<Preset><inputParams><paramCount>4</paramCount><param1>nan</param1><param2>5</param2>"
         "</inputParams></Preset>",
            {0.0f, 0.0f, 100.0f, 2.0f, 0.0f}},
    };
    for (const auto& e : cases) {
        STestCore c;
        ASSERT_TRUE(ReadStateText(c.core, e.document)) << e.document;
        EXPECT_EQ(e.expected, c.captures.Values()) << e.document;
    }
}

TEST(PluginCore, UnconnectedCoreLeavesOutTheParameters)
{
    PluginTestSupport::PreferencesFolder();
    CAudioPluginInternals core(
        CTestFilter::MakeInitialised(), nullptr, 20.0, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    const std::string text = StateText(core);
    // ConnectGUI was not called, so the core has no parameter values to write, and Bypass is left
    // out with the rest.
    EXPECT_EQ(std::string::npos, text.find("bypass"));
    EXPECT_EQ(std::string::npos, text.find("inputParams"));
    EXPECT_NE(std::string::npos, text.find("<progName>User</progName><MIDIInputDefault>"));
    // Reading works the same way: the bypass element causes no error and the name is still taken.
    EXPECT_TRUE(ReadStateText(core, "<Preset><progName>X</progName><bypass>1</bypass></Preset>"));
    EXPECT_STREQ("X", core.GetProgramName());
}

TEST(PluginCore, UndoHistoryRestoresEarlierStates)
{
    STestCore c;
    Serialization::IHistoryManager& history = c.core.GetHistory();
    // The first snapshot holds the state that Undo returns to; the second, taken after the edits,
    // holds the one that Redo brings back.
    history.TakeSnapshot();
    c.captures.GetAt(1).SetValue(-12.0f);
    c.core.SetProgramName("Edited");
    history.TakeSnapshot();
    ASSERT_TRUE(history.CanUndo());
    // A snapshot covers more than the parameters, so one Undo takes back the value and the program
    // name together.
    history.Undo();
    EXPECT_EQ(0.0f, c.captures.GetAt(1).GetValue());
    EXPECT_STREQ("User", c.core.GetProgramName());
    ASSERT_TRUE(history.CanRedo());
    history.Redo();
    EXPECT_EQ(-12.0f, c.captures.GetAt(1).GetValue());
    EXPECT_STREQ("Edited", c.core.GetProgramName());
}

TEST(PluginCore, FuzzedDocumentsNeverCrashNorPushValuesOutOfRange)
{
    STestCore source;
    // With this switch off the text also holds the list of MIDI settings, which gives the edits
    // more structure to damage.
    source.core.GetUseDefaultMIDIInput().SetValue(false);
    source.core.GetUseDefaultAutomationOutput().SetValue(false);
    const std::string valid = StateText(source.core);
    // The fixed seed makes the rounds repeat exactly, so a failure can be found again by its round
    // number.
    std::mt19937 random(20261212u);
    const char alphabet[] = "<>/0123456789.-e+naifx \"&;=?!";
    // One core takes the damaged documents in turn, so a bad state left by one round would carry
    // into the next.
    STestCore target;
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(random() % 8);
        // An edit can cut the text down to nothing; the check for empty keeps the modulo below
        // from dividing by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 4) {
            // The - 1 keeps the array's terminating zero out of the choice.
            case 0: text[at] = alphabet[random() % (sizeof(alphabet) - 1)]; break;
            case 1: text.erase(at, 1 + random() % 16); break;
            case 2: text.insert(at, 1, alphabet[random() % (sizeof(alphabet) - 1)]); break;
            default: text.resize(at); break;
            }
        }
        // The result is ignored because text that no longer parses is an accepted outcome;
        // ReadStateText then returns before it touches the core.
        ReadStateText(target.core, text);
        for (int i = 0; i < target.captures.GetCount(); ++i) {
            const float value = target.captures.GetAt(i).GetValue();
            const DataModel::Objects::IConstParamInfo& info = target.captures.GetAt(i).GetInfo();
            // Both comparisons must hold, so a NaN fails too, since comparing with NaN gives
            // false.
            ASSERT_TRUE(value >= info.GetMin() && value <= info.GetMax()) << "round " << round << ": " << text;
        }
        // The list stays tied to the five input parameters, even when the count in the text was
        // damaged.
        ASSERT_EQ(CTestFilter::kParamCount + 1, target.core.GetMIDIController().GetMIDIInputSettings().GetCount());
    }
}

TEST(PluginCore, EditorIsAttachedDetachedAndDeletedAndKeepsItsGUIState)
{
    PluginTestSupport::PreferencesFolder();
    // Declared outside the inner block because the editor still writes to it while the core is
    // being destroyed.
    std::vector<std::string> log;
    {
        // The core takes ownership: the test does not delete the editor, and "deleted" enters the
        // log when the core goes.
        auto* editor = new CFakeEditor(log);
        CAudioPluginInternals core(
            CTestFilter::MakeInitialised(), nullptr, 20.0, editor, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        PluginTestSupport::CCaptures captures(core.GetInputParamInfos());
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_EQ(&core.GetGUIConnections(), editor->attachedTo);
        editor->useDefault = false;
        const std::string text = StateText(core);
        EXPECT_NE(std::string::npos, text.find("<GUI><useDefault>0</useDefault></GUI><model />")) << text;
        // A document without a GUI element still reaches the editor, which returns to its default;
        // this is the first "read" in the log.
        ASSERT_TRUE(ReadStateText(core, "<Preset><version>2</version></Preset>"));
        EXPECT_TRUE(editor->useDefault);
        ASSERT_TRUE(ReadStateText(core, text));
        EXPECT_FALSE(editor->useDefault);
        core.DisconnectGUI();
        EXPECT_EQ(nullptr, editor->attachedTo);
        // DisconnectGUI lets go of the editor, but the parameters stay connected in the record.
        EXPECT_EQ(&captures, core.GetGUIConnections().GetInputParams());
    }
    // The first "detached" comes from DisconnectGUI and the second from the core's destruction, so
    // an editor must cope with being detached twice.
    const std::vector<std::string> expected = {"attached", "read", "read", "detached", "detached", "deleted"};
    EXPECT_EQ(expected, log);
}

TEST(PluginCore, LaterCoresDoNotReloadTheGlobalSettings)
{
    // Has to exist before the file is written, so that the global settings are already loaded even
    // when this test runs alone.
    STestCore first;
    CAudioPluginInternalsBase::IStaticSettings& config = CAudioPluginInternalsBase::GetStaticSettings();
    const std::string path = config.GetDataPath().GetGlobalSettingsFilePath();
    ASSERT_FALSE(path.empty());
    {
        // The inner block closes the file, so its content is written out before the second core is
        // built.
        std::ofstream file(path);
        file << "<GlobalSettings><version>2</version><skinFile>/second.xml</skinFile>"
                "<outputRefreshRate>33</outputRefreshRate></GlobalSettings>";
    }
    STestCore second;
    char* skin = nullptr;
    config.GetDefaultSettings().GetSkinFile(&skin);
    EXPECT_STRNE("/second.xml", skin);
    delete[] skin;
    // A rate of 33 here would mean that the file had been read again.
    EXPECT_EQ(20.0, second.core.GetOutputDataSync().GetRefreshRate());
    std::remove(path.c_str());
}
