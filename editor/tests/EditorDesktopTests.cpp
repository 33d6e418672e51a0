// The editor in a window of the offscreen desktop, with the factory skin, driven by injected input.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "testsupport/plugin/ChorusCoreSupport.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// The shared fixture as a test.
class EditorOnDesktop : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
};
using EditorTests::CGestureParams;

} // namespace

TEST_F(EditorOnDesktop, FactorySkinOpensWithoutMessagesAtItsSize)
{
    ASSERT_FALSE(EditorTests::FactorySkinFile().empty());
    ASSERT_TRUE(editor->Open(Content()));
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
    ASSERT_TRUE(editor->Open(Content()));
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
        ASSERT_TRUE(editor->Open(Content()));
        editor->Close();
    }
    ASSERT_TRUE(editor->Open(Content()));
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
        EXPECT_TRUE(editor->Open(Content())) << cut;
        editor->Close();
    }
}

TEST_F(EditorOnDesktop, TwoEditorsOpenAtOnceEditTheirOwnCore)
{
    auto* second = new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>());
    CAudioPluginInternals other(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, second, nullptr);
    CGestureParams otherCaptures(other.GetInputParamInfos());
    other.ConnectGUI(&otherCaptures, nullptr, nullptr);
    other.GetGUIConnections().GetDefaultSettings()->SetSkinFile(EditorTests::FactorySkinFile().c_str());
    NativeTest::CTestWindow otherWindow;
    NativeTest::CDesktopFixture::Open(otherWindow, Core::C2DPoint(100, 520), Core::C2DSize(640, 400));
    otherWindow.SetVisible(true);
    ASSERT_TRUE(editor->Open(Content()));
    ASSERT_TRUE(second->Open(otherWindow.GetContentWidget()->GetNativeHandle()));
    editor->Show(true);
    second->Show(true);
    const float before = otherCaptures.GetAt(1).GetValue();
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(D::Point{155, 206});
    desktop.MouseDown(0);
    desktop.MouseMove(D::Point{155, 176});
    desktop.MouseUp(0);
    EXPECT_NE(before, captures.GetAt(1).GetValue());
    EXPECT_EQ(before, otherCaptures.GetAt(1).GetValue());
    second->Close();
    other.DisconnectGUI();
    otherWindow.DestroyNativeWindow();
}

TEST_F(EditorOnDesktop, SessionSavedWithAPresetSkinReopensWithIt)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string preset = folder + "/preset.xml";
    std::filesystem::copy_file(
        EditorTests::FactorySkinFile(), preset, std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(editor->Open(Content()));
    Platform::Kit::PushPanelAnswer(preset);
    editor->SetPresetSkin();
    ASSERT_EQ(preset, editor->GetSkinPath());
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(core.Serialize(session));

    auto* second = new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>());
    CAudioPluginInternals other(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, second, nullptr);
    CGestureParams otherCaptures(other.GetInputParamInfos());
    other.ConnectGUI(&otherCaptures, nullptr, nullptr);
    ASSERT_TRUE(other.DeSerialize(session));
    EXPECT_FALSE(second->UsesGlobalSkin());
    ASSERT_TRUE(second->Open(Content()));
    EXPECT_EQ(preset, second->GetSkinPath());
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    second->Close();
    other.DisconnectGUI();
}

TEST_F(EditorOnDesktop, StateNamingABrokenSkinShowsNoBoxAndFollowsTheGlobalSkin)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string broken = folder + "/broken.xml";
    std::ofstream(broken, std::ios::trunc) << "<SKIN><TEXT text=\"unclosed\"></SKIN>";
    ASSERT_TRUE(editor->Open(Content()));
    editor->Show(true);
    Serialization::CXmlDataObject session("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    ASSERT_TRUE(core.Serialize(session));
    Serialization::CXmlDataObject gui("GUI", Serialization::CXmlBaseDataObject::kElementLayout);
    gui.WriteBool("useDefault", false);
    gui.WriteString("skinFile", broken.c_str());
    // An undo step, a session or a preset naming that skin, read while the editor is open.
    ASSERT_TRUE(editor->DeSerialize(gui));
    D::RunLoop::Current()->RunPending();
    EXPECT_TRUE(D::Desktop::Get().GetAlerts().empty());
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(EditorTests::FactorySkinFile(), editor->GetSkinPath());
    EXPECT_GT(editor->GetSize().cx, 400);
    std::remove(broken.c_str());
}
