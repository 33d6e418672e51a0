// The editor in a window of the offscreen desktop, with the factory skin, driven by injected input.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "editor/PresetFiles.h"

#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/FormulaTexts.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// The shared fixture as a test.
class EditorOnDesktop : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
};
using EditorTests::CGestureParams;

// A stop check answering what the flag holds.
bool Flag(void* flag)
{
    return *static_cast<bool*>(flag);
}

// A second plug-in instance of the same process with its editor open in a window of its own, under the first.
struct SSecondEditor
{
    SSecondEditor()
        : editor(new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>()))
        , core(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, editor, nullptr,
              Morvik::Core::CStopCheck::ReadWhole())
        , captures(core.GetInputParamInfos())
    {
        core.ConnectGUI(&captures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(EditorTests::FactorySkinFile().c_str());
        NativeTest::CDesktopFixture::Open(window, Core::C2DPoint(100, 520), Core::C2DSize(640, 400));
        window.SetVisible(true);
        opened = editor->Open(window.GetContentWidget()->GetNativeHandle(), Morvik::Core::CStopCheck::ReadWhole());
        editor->Show(true);
    }
    ~SSecondEditor()
    {
        editor->Close();
        core.DisconnectGUI();
        window.DestroyNativeWindow();
    }
    // The desktop's record of its window.
    D::Window* Desktop()
    {
        return Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    }

    CAudioPluginSkinGUI* editor;
    CAudioPluginInternals core;
    CGestureParams captures;
    NativeTest::CTestWindow window;
    bool opened = false;
};

} // namespace

TEST_F(EditorOnDesktop, FactorySkinOpensWithoutMessagesAtItsSize)
{
    ASSERT_FALSE(EditorTests::FactorySkinFile().empty());
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    EXPECT_NE(nullptr, editor->GetNativeView());
    const Core::C2DSize size = editor->GetSize();
    EXPECT_GT(size.cx, 400);
    EXPECT_GT(size.cy, 150);
    D::RunLoop::Current()->RunPending();
    Desktop()->DisplayAll();
    const CTempFolder snapshots("editor-snapshot");
    EXPECT_TRUE(Desktop()->SaveToPNG(snapshots.Path("editor-factory-skin.png")));
}

TEST_F(EditorOnDesktop, DraggingTheGainKnobChangesGainAndUndoRestoresIt)
{
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    core.GetHistory().TakeSnapshot();
    const float before = captures.GetAt(1).GetValue();
    // The gain knob: the first knob under the title band, dragged upwards.
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(D::Point{100 + 55, 100 + 106});
    desktop.MouseDown(0);
    for (int step = 1; step <= 10; ++step)
        desktop.MouseMove(D::Point{100 + 55, 100 + 106 - 4 * step});
    desktop.MouseUp(0);
    const float after = captures.GetAt(1).GetValue();
    EXPECT_GT(after, before);
    // The gesture is one undo step.
    ASSERT_NE(nullptr, editor->FindAction("Undo"));
    editor->FindAction("Undo")->Execute();
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(before, captures.GetAt(1).GetValue());
}

TEST_F(EditorOnDesktop, OpeningAndClosingManyTimesLeavesOneWorkingEditor)
{
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Close();
    }
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
}

TEST_F(EditorOnDesktop, CutSkinsNeverCrashTheEditorAndLeaveItOpen)
{
    std::ifstream in(EditorTests::FactorySkinFile());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(text.empty());
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    for (size_t cut = 0; cut < text.size(); cut += text.size() / 23 + 1) {
        const std::string path = folder + "/cut.xml";
        std::ofstream(path, std::ios::trunc) << text.substr(0, cut);
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(path.c_str());
        editor->SetPlugin(const_cast<CGUIConnections*>(&core.GetGUIConnections()));
        EXPECT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole())) << cut;
        editor->Close();
    }
}

TEST_F(EditorOnDesktop, TwoEditorsOpenAtOnceEditTheirOwnCore)
{
    SSecondEditor second;
    ASSERT_TRUE(second.opened);
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    const float before = second.captures.GetAt(1).GetValue();
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(D::Point{155, 206});
    desktop.MouseDown(0);
    desktop.MouseMove(D::Point{155, 176});
    desktop.MouseUp(0);
    EXPECT_NE(before, captures.GetAt(1).GetValue());
    EXPECT_EQ(before, second.captures.GetAt(1).GetValue());
}

// Two editors of one process, each showing a skin past a bound of drawing that the other does not reach (the
// frame's graph work; the frame's pictures and the kept bitmaps): each load tells its own bounds once, and a load
// in one editor does not make the other's paints tell its bounds again.
TEST_F(EditorOnDesktop, ALoadInOneEditorDoesNotTellTheOthersBoundsAgain)
{
    const std::filesystem::path folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path();
    const uint32_t pixel = 0xFF204060u;
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(folder / "p1x1.png", &pixel, 1, 1, 4));
    const std::string graphs = folder / "graphs.xml";
    std::ofstream(graphs) << "<SKIN width=\"640\" height=\"400\"><MODEL><FORMULA_SURFACE id=\"s\" formula=\""
                          << FormulaTexts::BalancedSum(3500, "sin(x)*cos(y)")
                          << "\"/></MODEL><SURFACE_COLORMAP_2DPLOT surface_id=\"s\" width=\"256\" height=\"256\"/>"
                             "</SKIN>";
    const std::string tiles = folder / "tiles.xml";
    std::ofstream(tiles)
        << "<SKIN width=\"640\" height=\"400\" light_mode=\"false\"><LAYER_STACK><REPEAT count=\"1000\">"
           "<IMAGE image=\"p1x1.png\" repeat=\"true\" width=\"600\" height=\"300\"/></REPEAT></LAYER_STACK>"
           "</SKIN>";
    SSecondEditor second;
    ASSERT_TRUE(second.opened);
    ASSERT_NE(nullptr, second.Desktop());
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);

    const std::string graphWork = "drawing: a frame exceeds its budget of graph samples";
    const std::string pictures = "drawing: a frame exceeds its budget of picture pixels";
    const std::string kept = "drawing: kept bitmaps exceed their budget";
    const struct
    {
        const char* what;
        bool loadFirst;
        bool loadSecond;
        // What the paints after it tell, each once.
        std::vector<std::string> told;
    } steps[] = {
        {"both editors load their skins", true, true, {graphWork, pictures, kept}},
        {"both paint again", false, false, {}},
        {"the first editor reloads its skin", true, false, {graphWork}},
        {"both paint again after it", false, false, {}},
        {"the second editor reloads its skin", false, true, {pictures, kept}},
        {"both paint again after that", false, false, {}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        testing::internal::CaptureStderr();
        if (step.loadFirst) {
            Platform::Kit::PushPanelAnswer(graphs);
            editor->SetPresetSkin();
        }
        if (step.loadSecond) {
            Platform::Kit::PushPanelAnswer(tiles);
            second.editor->SetPresetSkin();
        }
        for (int paint = 0; paint < 3; ++paint) {
            D::RunLoop::Current()->AdvanceAndRun(200);
            Desktop()->DisplayAll();
            second.Desktop()->DisplayAll();
        }
        std::istringstream err(testing::internal::GetCapturedStderr());
        std::vector<std::string> lines;
        for (std::string line; std::getline(err, line);)
            lines.push_back(line);
        EXPECT_EQ(step.told.size(), lines.size()) << testing::PrintToString(lines);
        for (const std::string& told : step.told)
            EXPECT_EQ(1, std::count_if(lines.begin(), lines.end(), [&told](const std::string& line) {
                return line.find(told) == 0;
            })) << told;
    }
}

TEST_F(EditorOnDesktop, SessionSavedWithAPresetSkinReopensWithIt)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string preset = folder + "/preset.xml";
    std::filesystem::copy_file(
        EditorTests::FactorySkinFile(), preset, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    Platform::Kit::PushPanelAnswer(preset);
    editor->SetPresetSkin();
    ASSERT_EQ(preset, editor->GetSkinPath());
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(core.Serialize(session));

    auto* second = new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>());
    CAudioPluginInternals other(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, second, nullptr,
        Morvik::Core::CStopCheck::ReadWhole());
    CGestureParams otherCaptures(other.GetInputParamInfos());
    other.ConnectGUI(&otherCaptures, nullptr, nullptr, Morvik::Core::CStopCheck::ReadWhole());
    ASSERT_TRUE(other.DeSerialize(session));
    EXPECT_FALSE(second->UsesGlobalSkin());
    ASSERT_TRUE(second->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    EXPECT_EQ(preset, second->GetSkinPath());
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    second->Close();
    other.DisconnectGUI();
}

// The host asking its session to end while a chosen skin loads: the load ends at once and is no fault of the skin's,
// so no box tells it and the skin stays the preset's; the open editor, left without a skin view, still saves that.
TEST_F(EditorOnDesktop, AStopWhileAChosenSkinLoadsKeepsItNamedInTheSavedState)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string preset = folder + "/preset.xml";
    std::filesystem::copy_file(
        EditorTests::FactorySkinFile(), preset, std::filesystem::copy_options::overwrite_existing);
    bool stop = false;
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck(Flag, &stop)));
    stop = true;
    Platform::Kit::PushPanelAnswer(preset);
    editor->SetPresetSkin();
    stop = false;
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(editor->Serialize(gui));
    bool useDefault = true;
    char* text = nullptr;
    EXPECT_TRUE(gui.ReadBool("useDefault", useDefault));
    EXPECT_FALSE(useDefault);
    ASSERT_TRUE(gui.ReadString("skinFile", text));
    const std::string saved = std::unique_ptr<char[]>(text).get();
    EXPECT_EQ("preset.xml", std::filesystem::path(saved).filename().string()) << saved;
}

// The host asking its session to end while a session's skin loads, as the editor opens or as it reads the session
// while open: a load cut short is no skin away, so no other skin is tried and no box tells of it later; the skin
// stays the preset's.
TEST_F(EditorOnDesktop, AStopWhileASessionsSkinLoadsTriesNoOtherSkinAndTellsNothing)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string preset = folder + "/preset.xml";
    std::filesystem::copy_file(
        EditorTests::FactorySkinFile(), preset, std::filesystem::copy_options::overwrite_existing);
    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    gui.WriteBool("useDefault", false);
    gui.WriteString("skinFile", preset.c_str());
    for (bool open : {false, true}) {
        SCOPED_TRACE(open ? "read while open" : "read before the opening");
        bool stop = false;
        if (open) {
            ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck(Flag, &stop)));
        }
        stop = true;
        ASSERT_TRUE(editor->DeSerialize(gui));
        if (!open)
            editor->Open(Content(), Morvik::Core::CStopCheck(Flag, &stop));
        stop = false;
        EXPECT_FALSE(editor->UsesGlobalSkin());
        EXPECT_EQ(preset, editor->GetSkinPath());
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
        editor->Close();
    }
}

// An editor opened as the host's session ends (its stop asked) leaves the history as it was: the whole state
// serialised for it (most of a second of a shared core with a large session) is work the ending never uses. Opened
// without a stop, the history's present step takes what the state became before the opening.
TEST_F(EditorOnDesktop, AnOpeningAsTheSessionEndsLeavesTheHistoryAlone)
{
    DataModel::IBool* useGlobal = core.GetGUIConnections().GetUseDefaultMIDIInput();
    ASSERT_NE(nullptr, useGlobal);
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "a stop asked" : "no stop");
        const bool before = useGlobal->GetValue();
        core.GetHistory().TakeSnapshot();
        useGlobal->SetValue(!before);
        bool stop = stopped;
        editor->Open(Content(), Morvik::Core::CStopCheck(Flag, &stop));
        editor->Close();
        // A step after the present one, then back: to the present step as the opening left it.
        useGlobal->SetValue(before);
        core.GetHistory().TakeSnapshot();
        core.GetHistory().Undo();
        EXPECT_EQ(stopped ? before : !before, useGlobal->GetValue());
    }
}

// A state naming a skin that does not load, read while the editor is open (an undo step, a session, a preset) or
// before it opens: the global skin shows, the preset keeps its skin for the next save, and one box on the screen
// says so a moment later; at the opening the skin's parse report comes first, in the window too, not before it
// shows.
TEST_F(EditorOnDesktop, StateNamingASkinThatDoesNotLoadKeepsItAndSaysSoOnTheScreen)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string broken = folder + "/broken.xml";
    std::ofstream(broken, std::ios::trunc) << "<SKIN><TEXT text=\"unclosed\"></SKIN>";
    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    gui.WriteBool("useDefault", false);
    gui.WriteString("skinFile", broken.c_str());
    std::vector<std::string> boxes;
    CScriptedPump pump;
    for (int box = 0; box < 3; ++box) {
        pump.Then([&] {
            for (D::Window* w : ShownWindows(D::kWindowKindAlert))
                boxes.push_back(w->GetTitle());
        });
        pump.Key("Return");
    }
    D::Desktop::Get().SetModalPump(&pump);
    for (bool open : {true, false}) {
        if (open) {
            ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
            editor->Show(true);
            ASSERT_TRUE(editor->DeSerialize(gui));
        } else {
            editor->Close();
            ASSERT_TRUE(editor->DeSerialize(gui));
            ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        }
        EXPECT_FALSE(editor->UsesGlobalSkin());
        EXPECT_EQ(broken, editor->GetSkinPath());
        EXPECT_GT(editor->GetSize().cx, 400);
        // A moment later, not at the first turn of the loop.
        const size_t before = boxes.size();
        D::RunLoop::Current()->RunPending();
        EXPECT_EQ(before, boxes.size());
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_EQ(before + (open ? 1 : 2), boxes.size());
    }
    D::Desktop::Get().SetModalPump(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Error", "Skin Parsing Error", "Error"}), boxes);
    EXPECT_TRUE(ShownWindows(D::kWindowKindAlert).empty());
    // At the opening the skin's own parse report comes first.
    ASSERT_EQ(3u, D::Desktop::Get().GetAlerts().size());
    EXPECT_EQ(0u,
        D::Desktop::Get().GetAlerts()[2].informative.find("Could not load skin \"" + broken
            + "\". Showing "
              "the global skin for now;"));
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(core.Serialize(session));
    char* text = nullptr;
    ASSERT_TRUE(session.SaveToString(text));
    const std::unique_ptr<char[]> saved(text);
    EXPECT_NE(std::string::npos, std::string(text).find("<useDefault>0</useDefault>"));
    EXPECT_NE(std::string::npos, std::string(text).find(broken));
    std::remove(broken.c_str());
}

// A session whose skin is away (moved, on a drive not mounted) shows the global skin for now, and its skin state stays
// the skin's, as it came: the session and a preset saved meanwhile write it unchanged, whatever the stand-in shows,
// and the skin, back, takes its values (a count of one item, not its default of two, among them).
TEST_F(EditorOnDesktop, AFallbackSkinLeavesTheSkinsStateAsItCameInSessionsAndPresets)
{
    const CTempFolder files("fallback-state");
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string own = folder + "/away.xml";
    const std::string ownText = "<SKIN width=\"300\" height=\"200\"><MODEL><COLLECTION id=\"voices\" count=\"2\" "
                                "persistent=\"true\"><PARAM id=\"$item_id$.depth\" persistent=\"true\" max=\"1\"/>"
                                "</COLLECTION><PARAM id=\"tone\" persistent=\"true\" max=\"1\" default=\"0.25\"/>"
                                "</MODEL></SKIN>";
    std::ofstream(own, std::ios::trunc) << ownText;
    const auto model = [this]() -> SkinEngine::CSkinModel& { return skinWindow->GetSkinWindow().GetSkinModel(); };
    const auto param = [&](const char* id) {
        return SkinEngine::LookupModelObject<SkinEngine::ParamObject>(model().GetObjects(), id, false);
    };
    const auto voices = [&] { return SkinEngine::FindCollection(model().GetObjects(), "voices", false); };
    // The editor's part of a state text, without the line breaks and indents a file has.
    const auto guiPart = [](const std::string& text) {
        const size_t begin = text.find("<GUI>");
        const size_t end = text.find("</GUI>");
        std::string part;
        bool indent = false;
        for (size_t i = begin; begin != std::string::npos && i < end; ++i) {
            indent = text[i] == '\n' || (indent && text[i] == ' ');
            if (!indent)
                part += text[i];
        }
        return part;
    };
    const auto read = [this](const std::string& text) {
        Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
        ASSERT_TRUE(session.LoadFromString(text.c_str(), int(text.size()), Morvik::Core::CStopCheck::ReadWhole()));
        ASSERT_TRUE(core.DeSerialize(session));
    };

    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    gui.WriteBool("useDefault", false);
    gui.WriteString("skinFile", own.c_str());
    ASSERT_TRUE(editor->DeSerialize(gui));
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    ASSERT_EQ(own, skinWindow->GetSkinWindow().GetSkinFile());
    ASSERT_NE(nullptr, voices());
    voices()->SetCount(1);
    param("voices[0].depth")->SetValue(0.5f);
    param("tone")->SetValue(0.75f);
    const std::string session = SavedState();
    ASSERT_NE(std::string::npos, session.find("voices.count")) << session;

    editor->Close();
    std::remove(own.c_str());
    read(session);
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    ASSERT_EQ(EditorTests::FactorySkinFile(), skinWindow->GetSkinWindow().GetSkinFile());
    EXPECT_EQ(own, editor->GetSkinPath());
    const std::string meanwhile = SavedState();
    EXPECT_EQ(guiPart(session), guiPart(meanwhile));
    const std::string preset = files.Path("meanwhile.preset");
    ASSERT_TRUE(SavePresetFile(preset.c_str(), *core.GetGUIConnections().GetState(), nullptr));
    std::ifstream presetFile(preset);
    const std::string presetText((std::istreambuf_iterator<char>(presetFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(guiPart(session), guiPart(presetText));

    editor->Close();
    std::ofstream(own, std::ios::trunc) << ownText;
    read(meanwhile);
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    ASSERT_EQ(own, skinWindow->GetSkinWindow().GetSkinFile());
    ASSERT_NE(nullptr, voices());
    EXPECT_EQ(1, voices()->GetCount());
    EXPECT_FLOAT_EQ(0.5f, param("voices[0].depth")->GetValue());
    EXPECT_FLOAT_EQ(0.75f, param("tone")->GetValue());
    std::remove(own.c_str());
}

// The parse report of the skin the editor opens on (the global one here) shows a moment later, in the window, once:
// not while the editor opens, before the host shows the window. A skin that does not load is told after it.
TEST_F(EditorOnDesktop, TheOpeningSkinsParseReportShowsInTheWindowOnceAMomentLater)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    std::ifstream in(EditorTests::FactorySkinFile());
    std::string warned((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t end = warned.rfind("</SKIN>");
    ASSERT_NE(std::string::npos, end);
    warned.insert(end, "<REPEAT count=\"1\" index_list=\"0\"></REPEAT>");
    const struct
    {
        const char* what;
        std::string text;
        std::vector<std::string> boxes;
    } cases[] = {
        {"a skin that loads with a warning", warned, {"Skin Parsing Warning"}},
        {"a skin with an error", "<SKIN><TEXT text=\"unclosed\"></SKIN>", {"Skin Parsing Error", "Error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = folder + "/reported.xml";
        std::ofstream(skin, std::ios::trunc) << c.text;
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        std::vector<std::string> boxes;
        CScriptedPump pump;
        for (size_t box = 0; box < c.boxes.size(); ++box) {
            pump.Then([&] {
                for (D::Window* w : ShownWindows(D::kWindowKindAlert))
                    boxes.push_back(w->GetTitle());
            });
            pump.Key("Return");
        }
        D::Desktop::Get().SetModalPump(&pump);
        const size_t alerts = D::Desktop::Get().GetAlerts().size();
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        D::RunLoop::Current()->RunPending();
        EXPECT_EQ(alerts, D::Desktop::Get().GetAlerts().size());
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_EQ(c.boxes, boxes);
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_EQ(alerts + c.boxes.size(), D::Desktop::Get().GetAlerts().size());
        EXPECT_TRUE(pump.Finished());
        D::Desktop::Get().SetModalPump(nullptr);
        editor->Close();
    }
}
