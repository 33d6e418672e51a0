// The editor shows every change made outside it: after one timer period its picture is the picture
// of an editor opened on the same state, for the skin loaded at open and for one set later.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/audio/IFilter.h"
#include "framework/audio/ILegacyPreset.h"
#include "framework/audio/ILegacyPresets.h"

#include "framework/foundation/serialization/CXmlDataObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "testsupport/core/CTempFolder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <gtest/gtest.h>
#include <thread>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

using EditorTests::kGainKnob;
using EditorTests::kMenuButton;
using EditorTests::kRedoButton;
using EditorTests::kUndoButton;

// The rows of the title band with its rule: Undo and Redo there show the history, which no state
// carries.
const size_t kTitleBandRows = 41;
// Longer than the period of the editor's value timers.
const uint64_t kTimerPeriodMs = 100;

// How the change reaches the plug-in.
enum class EChange
{
    eFactoryPreset,
    ePresetFile,
    eUndo,
    eRedo,
    // The factory preset chosen, undone, then redone.
    eFactoryPresetRedone,
    // The preset file loaded, undone, then redone.
    ePresetFileRedone,
    eStateRead,
    // Read, then written back, by the host while the editor is open.
    eStateReadAndWritten,
    eAutomation
};

struct SCase
{
    const char* name;
    EChange change;
    bool skinSetLater;
    // The global skin couples a value to Gain and one to Rate (CoupledSkinFile), the factory presets come from a
    // bank as the deliverable's build writes it, and the preset file was saved by the editor on the factory skin:
    // each road brings "Normalized" in. With the skin set later, the editor shows its preset's own skin then, and
    // the state read names the global skin: the reload waits for the event that read it to end.
    bool coupled = false;
    // The preset file was saved on another global skin whose own values are named as the coupled ones (OwnGAndRr),
    // and it brings that skin's values and the plug-in's in (the host's state read is that file).
    bool presetHoldsCoupledValues = false;
};

const SCase kCases[] = {
    {"factory preset", EChange::eFactoryPreset, false},
    {"preset file", EChange::ePresetFile, false},
    {"undo", EChange::eUndo, false},
    {"redo", EChange::eRedo, false},
    {"state read", EChange::eStateRead, false},
    {"state read and written", EChange::eStateReadAndWritten, false},
    {"automation", EChange::eAutomation, false},
    {"factory preset, skin set later", EChange::eFactoryPreset, true},
    {"preset file, skin set later", EChange::ePresetFile, true},
    {"undo, skin set later", EChange::eUndo, true},
    {"redo, skin set later", EChange::eRedo, true},
    {"state read, skin set later", EChange::eStateRead, true},
    {"state read and written, skin set later", EChange::eStateReadAndWritten, true},
    {"automation, skin set later", EChange::eAutomation, true},
    {"factory preset, coupled skin", EChange::eFactoryPreset, false, true},
    {"preset file of another skin, coupled skin", EChange::ePresetFile, false, true},
    {"factory preset undone and redone, coupled skin", EChange::eFactoryPresetRedone, false, true},
    {"factory preset from the preset's skin, coupled skin", EChange::eFactoryPreset, true, true},
    {"preset file from the preset's skin, coupled skin", EChange::ePresetFile, true, true},
    {"factory preset undone and redone from the preset's skin, coupled skin", EChange::eFactoryPresetRedone, true,
        true},
    {"preset file of another skin holding the coupled values, coupled skin", EChange::ePresetFile, false, true, true},
    {"preset file of another skin holding the coupled values undone and redone, coupled skin",
        EChange::ePresetFileRedone, false, true, true},
    {"preset file of another skin holding the coupled values from the preset's skin, coupled skin",
        EChange::ePresetFile, true, true, true},
    {"state read of a preset of another skin holding the coupled values, coupled skin", EChange::eStateRead, false,
        true, true},
};

// The captures of Gain and Rate ("Bypass" comes first), and what "Normalized" gives them.
const int kGainCapture = 1;
const int kRateCapture = 6;
const float kNormalizedGain = -6.0f;
const float kNormalizedRate = 0.6f;
// What the preset file saved on OwnGAndRrSkinFile holds: that skin's own "g" and "rr", and Gain and Rate.
const float kOwnG = 15.0f;
const float kOwnRr = 12.0f;
const float kPresetGain = -9.0f;
const float kPresetRate = 5.0f;
// "Normalized" and "Clean Chorus" among the factory presets, and "Load Preset..." and "Save Preset..." in the menu.
const int kNormalizedPreset = 3;
const int kCleanPreset = 0;
const int kLoadPresetItem = 8;
const int kSavePresetItem = 9;

// The factory skin with a value "g" connected to Gain (the skin's value first) and a value "rr" linked to Rate
// both ways, beside the factory skin's pictures; empty when it could not be written.
std::string CoupledSkinFile()
{
    return EditorTests::FactorySkinWithModel(
        "<MODEL><PARAM id=\"g\" min=\"-20\" max=\"20\" persistent=\"true\"/>"
        "<PARAM_CONNECTION id1=\"g\" id2=\"dsp.input1\"/>"
        "<PARAM id=\"rr\" max=\"20\" default=\"0.4\" persistent=\"true\"/>"
        "<PARAM_LINK from=\"rr\" to=\"dsp.input6\"/><PARAM_LINK from=\"dsp.input6\" to=\"rr\"/></MODEL>",
        "coupled-gain-rate.xml");
}

// The factory skin with values of its own named as CoupledSkinFile's, coupled to nothing: "g" at kOwnG and "rr" at
// kOwnRr; empty when it could not be written.
std::string OwnGAndRrSkinFile()
{
    return EditorTests::FactorySkinWithModel(
        "<MODEL><PARAM id=\"g\" min=\"-20\" max=\"20\" default=\"15\" persistent=\"true\"/>"
        "<PARAM id=\"rr\" max=\"20\" default=\"12\" persistent=\"true\"/></MODEL>",
        "own-g-rr.xml");
}

// The factory bank at path as the deliverable's build writes it: each fixed preset of the chorus's table applied by
// an instance whose editor is closed, and its whole state written.
bool WriteFactoryBank(const std::string& path)
{
    auto* closed = new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>());
    CAudioPluginInternals maker(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, closed, nullptr,
        Morvik::Core::CStopCheck::ReadWhole());
    EditorTests::CGestureParams captures(maker.GetInputParamInfos());
    maker.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    const Audio::DSP::ILegacyPresets& table = maker.GetFilter()->GetLegacyPresets();
    Serialization::CXmlDataObject bank("Presets", Serialization::CXmlBaseDataObject::kElementLayout);
    int written = 0;
    bool ok = true;
    for (int i = 0; i < table.GetCount() && i < maker.GetPresets().GetCount(); ++i) {
        if (table.GetAt(i).IsRandom() != 0)
            continue;
        ok = maker.GetPresets().GetAt(i).Apply(Morvik::Core::CStopCheck::ReadWhole()) && ok;
        ok = bank.WriteObject(("Preset" + std::to_string(written++)).c_str(), maker) && ok;
    }
    ok = ok && bank.WriteInt("PresetCount", written) && bank.SaveToFile(path.c_str());
    maker.DisconnectGUI();
    return ok;
}

// What an editor shows of the coupled values and what its plug-in holds.
struct SCoupledValues
{
    float g = NAN;
    float rr = NAN;
    float gain = NAN;
    float rate = NAN;
};

// The coupled values of the skin the editor's window shows, and its plug-in's Gain and Rate.
SCoupledValues CoupledValuesOf(CSkinEditorWindow& window, const EditorTests::CGestureParams& captures)
{
    const auto live = [&window](const char* id) {
        const SkinEngine::ParamObject* param = SkinEngine::LookupModelObject<SkinEngine::ParamObject>(
            window.GetSkinWindow().GetSkinModel().GetObjects(), id, false);
        return param ? param->GetValue() : NAN;
    };
    SCoupledValues values;
    values.g = live("g");
    values.rr = live("rr");
    values.gain = captures.GetAt(kGainCapture).GetValue();
    values.rate = captures.GetAt(kRateCapture).GetValue();
    return values;
}

// The number of the skin's entry name in a saved state; NaN when it has none.
float SavedNumber(const std::string& state, const char* name)
{
    const std::string text = EditorTests::SEditorOnDesktop::SavedEntry(state, name);
    return text.empty() ? NAN : std::strtof(text.c_str(), nullptr);
}

// Every value a plug-in parameter takes while this lives.
class CPluginParamValuesTaken : public Core::ICommand
{
public:
    explicit CPluginParamValuesTaken(DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& param)
        : m_param(param)
    {
        m_param.GetValueChangedEvents().AddListener(this);
    }
    ~CPluginParamValuesTaken() override { m_param.GetValueChangedEvents().RemoveListener(this); }
    CPluginParamValuesTaken(const CPluginParamValuesTaken&) = delete;
    CPluginParamValuesTaken& operator=(const CPluginParamValuesTaken&) = delete;
    void Execute() override { values.push_back(m_param.GetValue()); }
    std::vector<float> values;

private:
    DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& m_param;
};

// Whether a parameter took value, and no other.
::testing::AssertionResult TookOnlyValue(const std::vector<float>& taken, float value)
{
    if (!taken.empty() && std::all_of(taken.begin(), taken.end(), [value](float one) { return one == value; }))
        return ::testing::AssertionSuccess();
    std::string text;
    for (float one : taken)
        text += (text.empty() ? "" : ", ") + std::to_string(one);
    return ::testing::AssertionFailure() << "took [" << text << "], not " << value << " alone";
}

// The Gain and Rate a coupled row's act brings in: "Normalized"'s, or those of the preset file of OwnGAndRrSkinFile.
struct SBrought
{
    float gain;
    float rate;
};

SBrought BroughtBy(const SCase& c)
{
    return c.presetHoldsCoupledValues ? SBrought{kPresetGain, kPresetRate} : SBrought{kNormalizedGain, kNormalizedRate};
}

// The plug-in holds what the act brought in, and the skin's coupled values show it.
void ExpectBrought(const SBrought& brought, const SCoupledValues& values, const char* where)
{
    EXPECT_FLOAT_EQ(brought.gain, values.gain) << where;
    EXPECT_FLOAT_EQ(brought.rate, values.rate) << where;
    EXPECT_FLOAT_EQ(brought.gain, values.g) << where;
    EXPECT_FLOAT_EQ(brought.rate, values.rr) << where;
}

class ExternalChanges : public ::testing::TestWithParam<SCase>, public EditorTests::SEditorOnDesktop
{
protected:
    D::Desktop& Screen() { return D::Desktop::Get(); }
    void Click(D::Point p)
    {
        Screen().Click(OnScreen(p));
        Screen().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->RunPending();
    }
    // A click there once the last one can no longer make it a double click.
    void ClickApart(D::Point p)
    {
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        Click(p);
    }
    // Runs body on a thread of its own (as a host does) while this thread turns its run loop.
    void OnHostThread(const std::function<void()>& body)
    {
        std::atomic<bool> done(false);
        std::thread host([&] {
            body();
            D::RunLoop::Current();
            done = true;
        });
        while (!done)
            D::RunLoop::Current()->WaitAndRun(1);
        host.join();
    }
    // The window's pixels under the title band once the pointer is away and one timer period has
    // passed.
    static std::vector<uint32_t> Picture(D::Window& window)
    {
        D::Desktop::Get().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        window.DisplayAll();
        const std::vector<uint32_t>& backing = window.GetBacking();
        const size_t band = std::min(backing.size(), kTitleBandRows * static_cast<size_t>(window.GetFrame().width));
        return std::vector<uint32_t>(backing.begin() + band, backing.end());
    }
    static std::string TextOf(const Serialization::CXmlDataObject& state)
    {
        char* text = nullptr;
        EXPECT_TRUE(state.SaveToString(text));
        const std::unique_ptr<char[]> owned(text);
        return text ? std::string(text) : std::string();
    }
    // A state with other values than the defaults: the "Crazy Voice" factory preset.
    static void WriteOtherState(Serialization::CXmlDataObject& state)
    {
        CAudioPluginInternals other(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, nullptr, nullptr,
            Morvik::Core::CStopCheck::ReadWhole());
        EditorTests::CGestureParams captures(other.GetInputParamInfos());
        other.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        other.GetPresets().GetAt(2).Apply(Morvik::Core::CStopCheck::ReadWhole());
        ASSERT_TRUE(other.Serialize(state));
        other.DisconnectGUI();
    }
    // The picture of a second editor opened on the state of the first; its coupled values in reopened, when given.
    std::vector<uint32_t> PictureOfAnEditorOpenedOnTheSameState(SCoupledValues* reopened = nullptr)
    {
        Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        EXPECT_TRUE(core.Serialize(session));
        auto* secondWindow = new CSkinEditorWindow();
        auto* second = new CAudioPluginSkinGUI(std::unique_ptr<CSkinEditorWindow>(secondWindow));
        CAudioPluginInternals other(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, second, nullptr,
            Morvik::Core::CStopCheck::ReadWhole());
        EditorTests::CGestureParams otherCaptures(other.GetInputParamInfos());
        other.ConnectGUI(&otherCaptures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        EXPECT_TRUE(other.DeSerialize(session));
        NativeTest::CTestWindow otherWindow;
        NativeTest::CDesktopFixture::Open(otherWindow, Core::C2DPoint(100, 100), window.GetSize());
        otherWindow.SetVisible(true);
        EXPECT_TRUE(
            second->Open(otherWindow.GetContentWidget()->GetNativeHandle(), Morvik::Core::CStopCheck::ReadWhole()));
        second->Show(true);
        std::vector<uint32_t> picture
            = Picture(*Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(otherWindow.GetNativeHandle())));
        if (reopened)
            *reopened = CoupledValuesOf(*secondWindow, otherCaptures);
        second->Close();
        other.DisconnectGUI();
        otherWindow.DestroyNativeWindow();
        return picture;
    }
    void SetSkinLater()
    {
        const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
        const std::string preset = folder + "/preset.xml";
        std::filesystem::copy_file(
            EditorTests::FactorySkinFile(), preset, std::filesystem::copy_options::overwrite_existing);
        Platform::Kit::PushPanelAnswer(preset);
        Platform::Kit::PushMenuAnswer({2});
        Click(kMenuButton);
        ASSERT_EQ(preset, editor->GetSkinPath());
    }
    // Picks the factory preset of that index from the editor's menu.
    void ChooseFactoryPreset(int index)
    {
        Platform::Kit::PushMenuAnswer({0, index});
        ClickApart(kMenuButton);
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
    }
    // Saves the preset file from the editor's menu.
    void SavePresetFile()
    {
        Platform::Kit::PushPanelAnswer(PresetFilePath());
        Platform::Kit::PushMenuAnswer({kSavePresetItem});
        ClickApart(kMenuButton);
        // The menu's file actions run once the event that chose them is done.
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        ASSERT_TRUE(std::filesystem::exists(PresetFilePath()));
    }
    // Opens the editor again on skin, the global skin.
    void OpenOnGlobalSkin(const std::string& skin)
    {
        editor->Close();
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        ASSERT_EQ(skin, editor->GetSkinPath());
    }
    // The preset file saved on OwnGAndRrSkinFile shown as the global skin, its own "g" and "rr" and the plug-in's
    // Gain and Rate in it.
    void SavePresetFileOnOwnGAndRrSkin()
    {
        const std::string own = OwnGAndRrSkinFile();
        ASSERT_FALSE(own.empty());
        OpenOnGlobalSkin(own);
        captures.GetAt(kGainCapture).SetValue(kPresetGain);
        captures.GetAt(kRateCapture).SetValue(kPresetRate);
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        SavePresetFile();
        Serialization::CXmlDataObject file("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(file.LoadFromFile(PresetFilePath().c_str(), Morvik::Core::CStopCheck::ReadWhole()));
        const std::string preset = TextOf(file);
        ASSERT_FLOAT_EQ(kOwnG, SavedNumber(preset, "g")) << preset;
        ASSERT_FLOAT_EQ(kOwnRr, SavedNumber(preset, "rr")) << preset;
    }
    // The factory bank of the deliverable, and the coupled skin as the global skin in the editor opened again. The
    // row's preset file is saved first, "Normalized" in the factory skin or its own values on OwnGAndRrSkinFile,
    // which then give way to "Clean Chorus".
    void UseCoupledSkin(const SCase& c)
    {
        // An instance reads its bank as it is made, before the host connects its editor.
        ASSERT_TRUE(WriteFactoryBank(m_folder.Path("factory.presets")));
        editor->Close();
        core.DisconnectGUI();
        core.SelectPresets(m_folder.Path("factory.presets").c_str(), Morvik::Core::CStopCheck::ReadWhole());
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        if (c.change == EChange::ePresetFile || c.change == EChange::ePresetFileRedone
            || (c.change == EChange::eStateRead && c.presetHoldsCoupledValues)) {
            if (c.presetHoldsCoupledValues) {
                SavePresetFileOnOwnGAndRrSkin();
            } else {
                ChooseFactoryPreset(kNormalizedPreset);
                SavePresetFile();
            }
            if (HasFatalFailure())
                return;
            ChooseFactoryPreset(kCleanPreset);
        }
        m_coupledSkin = CoupledSkinFile();
        ASSERT_FALSE(m_coupledSkin.empty());
        OpenOnGlobalSkin(m_coupledSkin);
        core.GetHistory().TakeSnapshot();
    }
    // Brings the preset file in from the editor's menu.
    void LoadPresetFile()
    {
        Platform::Kit::PushPanelAnswer(PresetFilePath());
        Platform::Kit::PushMenuAnswer({kLoadPresetItem});
        ClickApart(kMenuButton);
    }
    std::string PresetFilePath() { return m_folder.Path("external-change.preset"); }
    void DragGainUp()
    {
        Screen().MouseMove(OnScreen(kGainKnob));
        Screen().MouseDown(0);
        for (int step = 1; step <= 8; ++step)
            Screen().MouseMove(OnScreen(D::Point{kGainKnob.x, kGainKnob.y - 5 * step}));
        Screen().MouseUp(0);
        Screen().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
    }

    const CTempFolder m_folder{"external-change"};
    std::string m_coupledSkin;
};

} // namespace

TEST_P(ExternalChanges, ShowInTheEditorAfterOneTimerPeriod)
{
    const SCase& c = GetParam();
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    if (c.coupled)
        UseCoupledSkin(c);
    ASSERT_FALSE(HasFatalFailure());
    if (c.skinSetLater)
        SetSkinLater();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint32_t> untouched = Picture(*Desktop());
    // What Gain and Rate take from the act that brings "Normalized" in.
    std::optional<CPluginParamValuesTaken> gainTaken;
    std::optional<CPluginParamValuesTaken> rateTaken;
    const auto watchGainAndRate = [&] {
        gainTaken.reset();
        rateTaken.reset();
        gainTaken.emplace(captures.GetAt(kGainCapture));
        rateTaken.emplace(captures.GetAt(kRateCapture));
    };
    if (c.coupled)
        watchGainAndRate();
    // An act brought in, undone, then redone: the Undo gives Gain back and, on the coupled skin, splits no coupled
    // pair.
    const auto undoAndRedo = [&](const std::function<void()>& act) {
        const float gainBefore = captures.GetAt(kGainCapture).GetValue();
        act();
        ClickApart(kUndoButton);
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        const SCoupledValues undone = CoupledValuesOf(*skinWindow, captures);
        ASSERT_FLOAT_EQ(gainBefore, undone.gain) << "undone";
        if (editor->GetSkinPath() == m_coupledSkin) {
            EXPECT_FLOAT_EQ(undone.gain, undone.g) << "undone";
            EXPECT_FLOAT_EQ(undone.rate, undone.rr) << "undone";
        }
        watchGainAndRate();
        ClickApart(kRedoButton);
    };
    switch (c.change) {
    case EChange::eFactoryPreset:
        Platform::Kit::PushMenuAnswer({0, c.coupled ? kNormalizedPreset : 2});
        Click(kMenuButton);
        break;
    case EChange::ePresetFile: {
        const std::string path = PresetFilePath();
        if (!c.coupled) {
            Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
            WriteOtherState(state);
            ASSERT_TRUE(state.SaveToFile(path.c_str()));
        }
        if (c.coupled) {
            LoadPresetFile();
        } else {
            Platform::Kit::PushPanelAnswer(path);
            Platform::Kit::PushMenuAnswer({kLoadPresetItem});
            Click(kMenuButton);
        }
        break;
    }
    case EChange::eFactoryPresetRedone: undoAndRedo([&] { ChooseFactoryPreset(kNormalizedPreset); }); break;
    case EChange::ePresetFileRedone:
        undoAndRedo([&] {
            LoadPresetFile();
            D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        });
        break;
    case EChange::eUndo:
        DragGainUp();
        Click(kUndoButton);
        break;
    case EChange::eRedo:
        DragGainUp();
        Click(kUndoButton);
        D::RunLoop::Current()->AdvanceAndRun(kTimerPeriodMs);
        Click(kRedoButton);
        break;
    case EChange::eStateRead: {
        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        if (c.presetHoldsCoupledValues)
            ASSERT_TRUE(state.LoadFromFile(PresetFilePath().c_str(), Morvik::Core::CStopCheck::ReadWhole()));
        else
            WriteOtherState(state);
        OnHostThread([&] { EXPECT_TRUE(core.DeSerialize(state)); });
        break;
    }
    case EChange::eStateReadAndWritten: {
        // The host's thread reads and writes the state the way the GUI thread would (an open editor's
        // settings go through its thread: a precondition checks that in builds that keep them).
        Serialization::CXmlDataObject state("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        WriteOtherState(state);
        Serialization::CXmlDataObject written("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        OnHostThread([&] {
            EXPECT_TRUE(core.DeSerialize(state));
            EXPECT_TRUE(core.Serialize(written));
        });
        Serialization::CXmlDataObject here("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        EXPECT_TRUE(core.Serialize(here));
        EXPECT_EQ(TextOf(here), TextOf(written));
        break;
    }
    case EChange::eAutomation:
        OnHostThread([&] {
            captures.GetAt(1).SetValue(-12.0f);
            captures.GetAt(3).SetValue(25.0f);
        });
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<uint32_t> changed = Picture(*Desktop());
    const std::vector<float> gainValues = gainTaken ? gainTaken->values : std::vector<float>();
    const std::vector<float> rateValues = rateTaken ? rateTaken->values : std::vector<float>();
    gainTaken.reset();
    rateTaken.reset();
    if (c.change != EChange::eUndo) {
        EXPECT_NE(untouched, changed) << "the change shows";
    }
    SCoupledValues reopened;
    EXPECT_TRUE(changed == PictureOfAnEditorOpenedOnTheSameState(&reopened)) << "as an editor opened on the state";
    if (!c.coupled)
        return;
    EXPECT_EQ(m_coupledSkin, editor->GetSkinPath()) << "the state names the global skin";
    // The plug-in takes the preset's values once and keeps them: the skin coming in passes nothing back, whatever
    // values of its names the preset holds.
    const SBrought brought = BroughtBy(c);
    EXPECT_TRUE(TookOnlyValue(gainValues, brought.gain)) << "Gain";
    EXPECT_TRUE(TookOnlyValue(rateValues, brought.rate)) << "Rate";
    // The values coupled to Gain and Rate show what the plug-in took, and the session keeps both: opened again, the
    // skin's side passes the preset's values on.
    ExpectBrought(brought, CoupledValuesOf(*skinWindow, captures), "shown");
    const std::string session = SavedState();
    EXPECT_FLOAT_EQ(brought.gain, SavedNumber(session, "g")) << session;
    EXPECT_FLOAT_EQ(brought.rate, SavedNumber(session, "rr")) << session;
    ExpectBrought(brought, reopened, "opened again");
}

INSTANTIATE_TEST_SUITE_P(Editor, ExternalChanges, ::testing::ValuesIn(kCases),
    [](const ::testing::TestParamInfo<SCase>& info) { return EditorTests::CaseName(info.param.name); });

namespace {

// The same editor with nothing to do for a while.
class QuietEditor : public ExternalChanges
{
protected:
    // The window's pixels under the title band as they show now, without time passing.
    std::vector<uint32_t> Shown()
    {
        Desktop()->Display();
        const std::vector<uint32_t>& backing = Desktop()->GetBacking();
        const size_t band = std::min(backing.size(), kTitleBandRows * static_cast<size_t>(Desktop()->GetFrame().width));
        return std::vector<uint32_t>(backing.begin() + band, backing.end());
    }
};

// A display's frame.
const uint64_t kFrameMs = 16;

} // namespace

// The first automation after a quiet while shows at once: the host's thread wakes the editor, whose turns within
// one frame of the driven clock show the knob and its value as they show after a long wait.
TEST_F(QuietEditor, AutomationAfterAQuietWhileShowsWithinOneFrame)
{
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    D::RunLoop::Current()->AdvanceAndRun(2000);
    const std::vector<uint32_t> quiet = Shown();
    OnHostThread([&] { captures.GetAt(1).SetValue(-12.0f); });
    D::RunLoop::Current()->AdvanceAndRun(kFrameMs);
    const std::vector<uint32_t> withinAFrame = Shown();
    D::RunLoop::Current()->AdvanceAndRun(1000);
    EXPECT_NE(quiet, withinAFrame) << "the change shows";
    EXPECT_TRUE(withinAFrame == Shown()) << "all of it";
}

namespace {

// A skin whose value "sk" is coupled to Gain (the plug-in's parameter 1), both shown.
class CoupledToGain : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    CoupledToGain()
    {
        std::ofstream(skin) << "<SKIN width=\"640\" height=\"400\" background_color=\"#102030\"><MODEL>"
                               "<PARAM id=\"sk\" min=\"-20\" max=\"20\" persistent=\"true\"/>"
                               "<PARAM_CONNECTION id1=\"sk\" id2=\"dsp.input1\"/></MODEL>"
                               "<ROW><PARAM_TEXT param_id=\"sk\" width=\"90\"/><PARAM_TEXT param_id=\"dsp.input1\" "
                               "width=\"90\"/></ROW></SKIN>";
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    }
    ~CoupledToGain() override { std::filesystem::remove(skin); }
    const std::string skin = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / "coupled-gain.xml";
};

} // namespace

// The host moves Gain and saves the session before the editor's timers ran: the skin value coupled to it holds the
// host's value too, so the session opened again keeps Gain where the host left it (the coupling resumes from the
// skin's side).
TEST_F(CoupledToGain, ASessionSavedBeforeTheTimersTickKeepsTheHostsChange)
{
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    D::RunLoop::Current()->AdvanceAndRun(200);
    captures.GetAt(1).SetValue(-12.0f);
    const std::string state = SavedState();
    EXPECT_EQ("-12", SavedEntry(state, "sk")) << state;

    editor->Close();
    captures.GetAt(1).SetValue(0.0f);
    ReopenWith(state);
    EXPECT_FLOAT_EQ(-12.0f, captures.GetAt(1).GetValue());
    EXPECT_EQ("-12", SavedEntry(SavedState(), "sk"));
}
