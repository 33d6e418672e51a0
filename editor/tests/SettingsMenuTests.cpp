// "Preset Settings..." and "Global Settings..." of a real editor on the offscreen desktop, with the
// dialog answered by a modal script.
#include "editor/settings/CPluginSettingsDialog.h"
#include "editor/tests/EditorOnDesktopFixture.h"

#include "framework/audio/IAutomationSetting.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/audio/IMIDIController.h"
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/foundation/core/IBool.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"

#include <climits>
#include <functional>
#include <gtest/gtest.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;

namespace {

// Counts the notifications of an event.
struct SCounter : Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

class SettingsMenu : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    // Answers the next settings dialog: runs edit on it, then "Ok" or "Cancel".
    void Answer(std::function<void(CPluginSettingsDialog&)> edit, bool ok)
    {
        Platform::Kit::SetModalHook([this, edit, ok](Platform::ObjC::id window) {
            auto* dialog = dynamic_cast<CPluginSettingsDialog*>(GUI::GetWindowBase(window));
            ASSERT_NE(nullptr, dialog);
            title = dialog->GetTitle();
            if (edit)
                edit(*dialog);
            (ok ? dialog->GetOkButton() : dialog->GetCancelButton()).Click();
        });
    }
    IMIDIController& Controller() { return *core.GetGUIConnections().GetMIDIController(); }
    // Ticks the check box (writing its parameter as a click does).
    static void Tick(GUI::IWidget* widget, bool on)
    {
        auto* box = dynamic_cast<DataModel::GUIWidgets::CGUISysParamCheckBox*>(widget);
        ASSERT_NE(nullptr, box);
        box->SetChecked(on);
        box->GetEventsHandler().OnClick();
    }

    // The global skin file of the preferences.
    std::string StoredGlobalSkin()
    {
        char* stored = nullptr;
        core.GetGUIConnections().GetDefaultSettings()->GetSkinFile(&stored);
        std::unique_ptr<char[]> owned(stored);
        return stored ? stored : "";
    }

    std::string title;
};

} // namespace

TEST_F(SettingsMenu, PresetSettingsOkWithoutChangesKeepsSettingsAndFiresChanged)
{
    ASSERT_TRUE(editor->Open(Content()));
    core.GetHistory().TakeSnapshot();
    SCounter changed;
    editor->GetChangedEventProvider().AddListener(changed);
    const int channel = Controller().GetMIDIInputSettings().GetAt(1).GetChannel();
    Answer(nullptr, true);
    editor->ShowPresetSettings();
    EXPECT_EQ("Current Preset Settings", title);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(channel, Controller().GetMIDIInputSettings().GetAt(1).GetChannel());
    editor->GetChangedEventProvider().RemoveListener(&changed);
}

TEST_F(SettingsMenu, PresetSettingsCancelAppliesNothing)
{
    ASSERT_TRUE(editor->Open(Content()));
    DataModel::IBool* useGlobal = core.GetGUIConnections().GetUseDefaultMIDIInput();
    ASSERT_NE(nullptr, useGlobal);
    const bool before = useGlobal->GetValue();
    const int32_t channel = Controller().GetMIDIInputSettings().GetAt(0).GetChannel();
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            CMIDICCSettingsPane& pane = dialog.GetMIDIInputPane();
            Tick(pane.GetUseGlobalCheckBox(), !before);
            auto* all = dynamic_cast<DataModel::GUIWidgets::CGUISysParamTextEditBox*>(pane.GetWidgets()[1].get());
            ASSERT_NE(nullptr, all);
            all->GetControl().BeginCapture();
            all->GetControl().SetValue("11");
            all->GetControl().EndCapture();
        },
        false);
    editor->ShowPresetSettings();
    EXPECT_EQ(before, useGlobal->GetValue());
    EXPECT_EQ(channel, Controller().GetMIDIInputSettings().GetAt(0).GetChannel());
}

TEST_F(SettingsMenu, PresetSettingsOwnMIDIInputIsAppliedOnOk)
{
    ASSERT_TRUE(editor->Open(Content()));
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            CMIDICCSettingsPane& pane = dialog.GetMIDIInputPane();
            Tick(pane.GetUseGlobalCheckBox(), false);
            // The first row's "enable" box: after the use-global box and the "All Parameters" controls.
            int boxes = 0;
            for (auto& widget : pane.GetWidgets())
                if (dynamic_cast<DataModel::GUIWidgets::CGUISysParamCheckBox*>(widget.get()) && ++boxes == 3)
                    Tick(widget.get(), true);
        },
        true);
    editor->ShowPresetSettings();
    EXPECT_FALSE(core.GetGUIConnections().GetUseDefaultMIDIInput()->GetValue());
    EXPECT_TRUE(Controller().GetMIDIInputSettings().GetAt(0).IsEnabled());
}

TEST_F(SettingsMenu, GlobalSettingsWithTheGlobalSkinInUseReloadsANewSkinPath)
{
    ASSERT_TRUE(editor->Open(Content()));
    ASSERT_TRUE(editor->UsesGlobalSkin());
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string copy = folder + "/global-copy.xml";
    std::filesystem::copy_file(EditorTests::FactorySkinFile(), copy, std::filesystem::copy_options::overwrite_existing);
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            EXPECT_EQ(nullptr, dialog.GetSkinPane().GetUseGlobalCheckBox());
            Platform::Kit::PushPanelAnswer(copy);
            dialog.GetSkinPane().OnBrowse();
        },
        true);
    editor->ShowGlobalSettings();
    EXPECT_EQ("Global Settings", title);
    EXPECT_EQ(copy, editor->GetSkinPath());
    EXPECT_EQ(copy, StoredGlobalSkin());
}

TEST_F(SettingsMenu, PresetSkinChosenInPresetSettingsLoadsAndUseGlobalSkinGoesBack)
{
    ASSERT_TRUE(editor->Open(Content()));
    const std::string global = editor->GetSkinPath();
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string own = folder + "/preset-own.xml";
    std::filesystem::copy_file(EditorTests::FactorySkinFile(), own, std::filesystem::copy_options::overwrite_existing);
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            Tick(dialog.GetSkinPane().GetUseGlobalCheckBox(), false);
            Platform::Kit::PushPanelAnswer(own);
            dialog.GetSkinPane().OnBrowse();
        },
        true);
    editor->ShowPresetSettings();
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ(own, editor->GetSkinPath());
    Answer([&](CPluginSettingsDialog& dialog) { Tick(dialog.GetSkinPane().GetUseGlobalCheckBox(), true); }, true);
    editor->ShowPresetSettings();
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(global, editor->GetSkinPath());
}

TEST_F(SettingsMenu, GlobalSettingsWithAPresetSkinOnlyChangesThePreferences)
{
    ASSERT_TRUE(editor->Open(Content()));
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const std::string own = folder + "/preset-own.xml";
    std::filesystem::copy_file(EditorTests::FactorySkinFile(), own, std::filesystem::copy_options::overwrite_existing);
    Platform::Kit::PushPanelAnswer(own);
    editor->SetPresetSkin();
    ASSERT_FALSE(editor->UsesGlobalSkin());
    const std::string other = folder + "/global-other.xml";
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            Platform::Kit::PushPanelAnswer(other);
            std::filesystem::copy_file(
                EditorTests::FactorySkinFile(), other, std::filesystem::copy_options::overwrite_existing);
            dialog.GetSkinPane().OnBrowse();
        },
        true);
    editor->ShowGlobalSettings();
    EXPECT_EQ(own, editor->GetSkinPath());
    EXPECT_EQ(other, StoredGlobalSkin());
}

// Pasting into the skin path field again and again stops at the longest path; Ok stores it and
// writes preferences that load back whole.
TEST_F(SettingsMenu, APathPastedOverAndOverStopsAtTheLongestPathAndLoadsBack)
{
    namespace D = Platform::Desktop;
    ASSERT_TRUE(editor->Open(Content()));
    const auto command = [](const char* keys) {
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().Type(keys);
        D::Desktop::Get().SetModifiers(0);
    };
    Answer(
        [&](CPluginSettingsDialog& dialog) {
            GUI::IWidget& field = dialog.GetSkinPane().GetPathEditBox();
            const Core::C2DPoint at = field.GetScreenPosition();
            D::Desktop::Get().Click(D::Point{at.x + 5, at.y + field.GetSize().cy / 2});
            command("a");
            D::Desktop::Get().Type("/" + std::string(99, 'p'));
            // Each round triples the text: 100 bytes would become about 2 MB.
            for (int round = 0; round < 9; ++round) {
                command("ac");
                D::Desktop::Get().PressKey("End");
                command("vv");
            }
        },
        true);
    editor->ShowGlobalSettings();
    std::string expected;
    while (expected.size() < PATH_MAX)
        expected += "/" + std::string(99, 'p');
    expected.resize(PATH_MAX);
    EXPECT_EQ(expected.size(), StoredGlobalSkin().size());
    EXPECT_TRUE(expected == StoredGlobalSkin());
    core.GetGUIConnections().GetDefaultSettings()->Load();
    EXPECT_EQ(expected.size(), StoredGlobalSkin().size());
    EXPECT_TRUE(expected == StoredGlobalSkin());
}

TEST_F(SettingsMenu, DetachedEditorShowsNoSettingsDialog)
{
    CAudioPluginSkinGUI detached(std::make_unique<CSkinEditorWindow>());
    int dialogs = 0;
    Platform::Kit::SetModalHook([&](Platform::ObjC::id) { ++dialogs; });
    detached.ShowPresetSettings();
    detached.ShowGlobalSettings();
    EXPECT_EQ(0, dialogs);
}
