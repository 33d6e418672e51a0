// "Preset Settings..." and "Global Settings..." of a real editor on the offscreen desktop, chosen in the editor's
// menu and answered in the dialog with the pointer and keys, as a person would: the modal runs wait in a pump that
// clicks where the menu items, tabs and controls are drawn.
#include "EditorTestSupport.h"
#include "editor/settings/CPluginSettingsDialog.h"
#include "editor/tests/EditorOnDesktopFixture.h"
#include "editor/tests/FactorySkinPlaces.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"

#include "framework/audio/CAudioPluginDefaultSettings.h"
#include "framework/audio/IAudioPluginDataPath.h"
#include "framework/audio/IAutomationSetting.h"
#include "framework/audio/IMIDICCSetting.h"
#include "framework/audio/IMIDIController.h"
#include "framework/audio/IMarkedParams.h"
#include "framework/audio/MIDICCMapping.h"
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/foundation/core/IBool.h"
#include "framework/foundation/serialization/IHistoryManager.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/PngFile.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/core/FormulaTexts.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/desktop/DesktopTestSupport.h"
#include "testsupport/kit/KitFind.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// Counts the notifications of an event.
using EditorTests::CCounter;

class SettingsMenu : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        D::Desktop::Get().SetModalPump(&pump);
    }
    void TearDown() override { D::Desktop::Get().SetModalPump(nullptr); }

    // What a person does in the settings dialog: the dialog and its window on the desktop.
    typedef std::function<void(CPluginSettingsDialog&, D::Window&)> Answer;

    // The skin's parameter id edited as its widget edits it.
    void Edit(const std::string& id, float value)
    {
        SkinEngine::ParamObject* param = SkinEngine::LookupModelObject<SkinEngine::ParamObject>(
            skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), id.c_str(), false);
        ASSERT_NE(nullptr, param) << id;
        param->BeginCapture();
        param->SetValue(value);
        param->EndCapture();
    }
    // A click on "Menu" in the editor's title band, then on the item of that title in the menu that opens; then,
    // in the dialog the item opens, answer. Every step must have run when the dialog is closed.
    void Choose(const std::string& item, Answer answer = nullptr)
    {
        Choose(item, [this, answer] {
            if (answer)
                pump.Then([this, answer] {
                    D::Window* window = D::Desktop::Get().GetModalWindow();
                    ASSERT_NE(nullptr, window);
                    auto* dialog = dynamic_cast<CPluginSettingsDialog*>(
                        GUI::GetWindowBase(Platform::Kit::WindowOfDesktopWindow(window)));
                    ASSERT_NE(nullptr, dialog);
                    title = window->GetTitle();
                    answer(*dialog, *window);
                });
        });
    }
    // The same, with the steps that then adds to the pump taken in whatever the item opens (a file panel, say);
    // the menu opened by a click of that button at that point of the editor.
    void Choose(
        const std::string& item, const std::function<void()>& then, D::Point menuAt = kMenuButton, int32_t button = 0)
    {
        pump.Then([item] {
            D::Window* menu = Shown(D::kWindowKindMenu);
            ASSERT_NE(nullptr, menu) << item;
            const D::Rect row = KitTest::FindMenuItem(*menu, item);
            ASSERT_GT(row.width, 0) << "no item " << item;
            ClickAt(KitTest::CentreOf(row));
        });
        then();
        ClickAt(OnScreen(menuAt), button);
        // The button's action waits for the events in hand.
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_TRUE(pump.Finished()) << item;
    }
    // In the file panel on the screen: whether its path field shows the folder and a file is selected there, then
    // Return, which opens that file.
    void OpenTheSelectedFile(bool& onFile, const std::string& folder)
    {
        pump.Then([&onFile, folder] {
            D::Window* panel = Shown(D::kWindowKindPanel);
            ASSERT_NE(nullptr, panel);
            onFile = KitTest::Find(*panel, folder) != nullptr && KitTest::SelectedRow(*panel) >= 0;
        });
        pump.Key("Return");
    }
    // Saves the preset through "Save Preset..." and the file panel on the screen, the path typed into its name field.
    void SavePresetAs(const std::string& path)
    {
        Choose("Save Preset...", [this, path] { pump.Type(path).Key("Return"); });
    }

    // A click at a screen point, apart from the last one.
    static void ClickAt(D::Point at, int32_t button = 0)
    {
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().Click(at, button);
    }
    // A click on the middle of a control where the dialog shows it.
    static void ClickOn(GUI::IWidget* widget)
    {
        ASSERT_NE(nullptr, widget);
        const Core::C2DPoint at = widget->GetScreenPosition();
        const Core::C2DSize size = widget->GetSize();
        ClickAt(D::Point{at.x + size.cx / 2, at.y + size.cy / 2});
    }
    // A click on the control of that label in the window.
    static void ClickOn(D::Window& window, const char* label)
    {
        D::View* view = KitTest::Find(window, label);
        ASSERT_NE(nullptr, view) << label;
        ClickAt(KitTest::CentreOnScreen(*view));
    }
    // A click on the tab of that label in the window.
    static void ClickTab(D::Window& window, const char* label)
    {
        const D::Rect tab = KitTest::FindTab(window, label);
        ASSERT_GT(tab.width, 0) << label;
        ClickAt(KitTest::CentreOf(tab));
    }
    // Keys typed with Command held.
    static void Command(const char* keys)
    {
        D::Desktop::Get().SetModifiers(D::kModifierCommand);
        D::Desktop::Get().Type(keys);
        D::Desktop::Get().SetModifiers(0);
    }
    // The pane's check boxes in creation order.
    static std::vector<DataModel::GUIWidgets::CGUISysParamCheckBox*> CheckBoxes(const CSettingsPane& pane)
    {
        std::vector<DataModel::GUIWidgets::CGUISysParamCheckBox*> boxes;
        for (const auto& widget : pane.GetWidgets())
            if (auto* box = dynamic_cast<DataModel::GUIWidgets::CGUISysParamCheckBox*>(widget.get()))
                boxes.push_back(box);
        return boxes;
    }

    IMIDIController& Controller() { return *core.GetGUIConnections().GetMIDIController(); }

    // The global skin file of the preferences.
    std::string StoredGlobalSkin()
    {
        char* stored = nullptr;
        core.GetGUIConnections().GetDefaultSettings()->GetSkinFile(&stored);
        std::unique_ptr<char[]> owned(stored);
        return stored ? stored : "";
    }
    // A copy of the factory skin beside it, under that name.
    static std::string CopyOfTheSkin(const char* name)
    {
        const std::string copy = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / name;
        std::filesystem::copy_file(
            EditorTests::FactorySkinFile(), copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // A skin of the factory skin's folder under that name whose persistent value "g" is coupled to Gain (the
    // plug-in's parameter 1) by a connection, and "rr" to Rate (6) by a link each way, the one from Rate first, beside
    // the rest of its model and its layout; its plain corner opens the menu.
    static std::string CoupledSkin(const char* name, const std::string& model = "",
        const std::string& layout = "<ROW><PARAM_TEXT param_id=\"g\" width=\"90\"/>"
                                    "<PARAM_TEXT param_id=\"dsp.input1\" width=\"90\"/></ROW>")
    {
        const std::string path = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / name;
        std::ofstream(path, std::ios::trunc)
            << "<SKIN width=\"640\" height=\"400\" background_color=\"#102030\"><MODEL>"
               "<PARAM id=\"g\" min=\"-20\" max=\"20\" persistent=\"true\"/>"
               "<PARAM_CONNECTION id1=\"g\" id2=\"dsp.input1\"/>"
               "<PARAM id=\"rr\" min=\"0\" max=\"20\" default=\"0.4\" persistent=\"true\"/>"
               "<PARAM_LINK from=\"dsp.input6\" to=\"rr\"/><PARAM_LINK from=\"rr\" to=\"dsp.input6\"/>"
            << model << "</MODEL>" << layout << "</SKIN>";
        return path;
    }
    // A coupled skin with a collection of two voices whose count each voice's "want" glides to over a minute (the
    // count's edit held open till it arrives), and an edit box on each voice's "want" below the texts of "g" and Gain;
    // with the rest of its model.
    static std::string GlidingCoupledSkin(const char* name, const std::string& model = "")
    {
        return CoupledSkin(name,
            "<COLLECTION id=\"voices\" count=\"2\" min_count=\"1\" max_count=\"3\" persistent=\"true\">"
            "<PARAM id=\"$item_id$.want\" type=\"integer\" min=\"1\" max=\"3\" default=\"2\" persistent=\"true\"/>"
            "<PARAM_ANIMATED_LINK from=\"$item_id$.want\" to=\"voices.count\" duration_ms=\"60000\"/></COLLECTION>"
                + model,
            "<COLUMN h_align=\"left\" v_align=\"top\"><ROW h_align=\"left\">"
            "<CELL width=\"100\" height=\"30\"><PARAM_TEXT param_id=\"g\" width=\"90\"/></CELL>"
            "<CELL width=\"100\" height=\"30\"><PARAM_TEXT param_id=\"dsp.input1\" width=\"90\"/></CELL></ROW>"
            "<ROW h_align=\"left\"><FOREACH collection_id=\"voices\"><CELL width=\"100\" height=\"30\">"
            "<PARAM_TEXT_EDIT_BOX param_id=\"$voices_item_id$.want\" width=\"90\" height=\"20\"/></CELL>"
            "</FOREACH></ROW></COLUMN>");
    }
    // The middle of the edit box of that voice's "want" in GlidingCoupledSkin's skin, whose two rows of 30 stand in the
    // middle of its height.
    static D::Point WantBox(int voice) { return D::Point{100 * voice + 50, (400 - 60) / 2 + 30 + 15}; }
    // A number typed into the edit box at that point of the editor as a person types it: a click, Home, Deletes, the
    // number, Return.
    void TypeInto(D::Point box, const std::string& number)
    {
        ClickAt(OnScreen(box));
        D::Desktop& desktop = D::Desktop::Get();
        desktop.PressKey("Home");
        for (int i = 0; i < 6; ++i)
            desktop.PressKey("Delete");
        desktop.Type(number);
        desktop.PressKey("Return");
        D::RunLoop::Current()->RunPending();
    }
    // The count of the skin's collection of that id; -1 without one.
    int CountOf(const char* collection)
    {
        auto* found
            = SkinEngine::FindCollection(skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), collection, false);
        return found ? found->GetCount() : -1;
    }
    // The editor opened again with path as the global skin.
    void OpenWithGlobalSkin(const std::string& path)
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(path.c_str());
        editor->Close();
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        core.GetHistory().UpdateCurrent();
    }
    // The skin file shown.
    std::string ShownSkin() const { return skinWindow->GetSkinWindow().GetSkinFile(); }
    // "Set Preset Skin..." in the menu of the factory skin's button, the panel answered with path, which then shows.
    void ChoosePresetSkin(const std::string& path)
    {
        Platform::Kit::PushPanelAnswer(path);
        Choose("Set Preset Skin...");
        ASSERT_EQ(path, ShownSkin());
    }

    // How the host moves a plug-in parameter.
    enum class EHostMove
    {
        eAutomation,
        eMIDIControlChange
    };
    // The host moves the plug-in's parameter: its automation on a thread of its own, or a MIDI control change
    // mapped to it (controller param), which a render marks and the host's idle hands on. What the
    // parameter took.
    float HostMoves(EHostMove how, int param, float automated, int controllerValue)
    {
        if (how == EHostMove::eAutomation) {
            std::thread host([this, param, automated] { captures.GetAt(param).SetValue(automated); });
            host.join();
        } else {
            // Controller param of any channel over the parameter's whole range, whatever an earlier test saved.
            IMIDIController::MIDICCSettings& settings = Controller().GetMIDIInputSettings();
            IMIDICCSetting& mapping = settings.GetAt(param);
            const DataModel::Objects::IConstParamInfo& info = captures.GetAt(param).GetInfo();
            mapping.SetChannel(0);
            mapping.SetNumber(param);
            mapping.SetCurve(DataModel::Objects::eCurveLinear);
            mapping.SetMin(info.GetMin());
            mapping.SetMax(info.GetMax());
            mapping.Enable(true);
            CMarkedCaptures marked(*this);
            Audio::Plugin::ApplyMIDIControlChange(settings, {1, param, controllerValue}, marked);
            marked.Publish();
        }
        return captures.GetAt(param).GetValue();
    }
    // The input parameters as a render marks them; Publish hands the values on, as the host adapter's idle does.
    class CMarkedCaptures : public Audio::Plugin::IMarkedParams
    {
    public:
        explicit CMarkedCaptures(SettingsMenu& test) : m_test(test) { }
        int GetCount() const override { return m_test.captures.GetCount(); }
        const DataModel::Objects::IConstParamInfo& GetInfo(int index) const override
        {
            return m_test.captures.GetAt(index).GetInfo();
        }
        void MarkValue(int index, float value) override { m_marked.emplace_back(index, value); }
        void Publish()
        {
            for (const auto& marked : m_marked)
                m_test.captures.GetAt(marked.first).SetValue(marked.second);
            m_marked.clear();
        }

    private:
        SettingsMenu& m_test;
        std::vector<std::pair<int, float>> m_marked;
    };

    // "Menu" in the factory skin's title band, in the editor.
    static constexpr D::Point kMenuButton{308, 20};
    // A plain corner of the skins written here, and the text of "g" in the coupled skin: a widget.
    static constexpr D::Point kCorner{620, 360};
    static constexpr D::Point kCoupledText{20, 8};

    CScriptedPump pump;
    std::string title;
};

} // namespace

TEST_F(SettingsMenu, PresetSettingsOkWithoutChangesKeepsSettingsAndFiresChanged)
{
    core.GetHistory().TakeSnapshot();
    CCounter changed;
    editor->GetChangedEventProvider().AddListener(changed);
    const int channel = Controller().GetMIDIInputSettings().GetAt(1).GetChannel();
    Choose("Preset Settings...", [](CPluginSettingsDialog&, D::Window& window) { ClickOn(window, "Ok"); });
    EXPECT_EQ("Current Preset Settings", title);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(channel, Controller().GetMIDIInputSettings().GetAt(1).GetChannel());
    editor->GetChangedEventProvider().RemoveListener(&changed);
}

TEST_F(SettingsMenu, PresetSettingsCancelAppliesNothing)
{
    DataModel::IBool* useGlobal = core.GetGUIConnections().GetUseDefaultMIDIInput();
    ASSERT_NE(nullptr, useGlobal);
    const bool before = useGlobal->GetValue();
    ASSERT_TRUE(before) << "the box's click must enable the pane's controls";
    const int32_t channel = Controller().GetMIDIInputSettings().GetAt(0).GetChannel();
    ASSERT_NE(11, channel);
    Choose("Preset Settings...", [&](CPluginSettingsDialog& dialog, D::Window& window) {
        CMIDICCSettingsPane& pane = dialog.GetMIDIInputPane();
        ClickTab(window, "MIDI Input");
        ClickOn(pane.GetUseGlobalCheckBox());
        // "All Parameters" channel: 11 for every row.
        auto* all = dynamic_cast<DataModel::GUIWidgets::CGUISysParamTextEditBox*>(pane.GetWidgets()[1].get());
        ASSERT_NE(nullptr, all);
        ClickOn(all);
        Command("a");
        D::Desktop::Get().Type("11");
        // Tab ends the edit; Return would press Ok.
        D::Desktop::Get().PressKey("Tab");
        // The dialog took both, so Cancel has something to throw away.
        EXPECT_EQ(!before, CheckBoxes(pane)[0]->IsChecked() != 0);
        EXPECT_STREQ("11", all->GetControl().GetValue());
        ClickOn(window, "Cancel");
    });
    EXPECT_EQ(before, useGlobal->GetValue());
    EXPECT_EQ(channel, Controller().GetMIDIInputSettings().GetAt(0).GetChannel());
}

TEST_F(SettingsMenu, PresetSettingsOwnMIDIInputIsAppliedOnOk)
{
    ASSERT_TRUE(core.GetGUIConnections().GetUseDefaultMIDIInput()->GetValue());
    ASSERT_FALSE(Controller().GetMIDIInputSettings().GetAt(0).IsEnabled());
    Choose("Preset Settings...", [](CPluginSettingsDialog& dialog, D::Window& window) {
        ClickTab(window, "MIDI Input");
        // The use-global box, the "All Parameters" enable box, then the first row's enable box.
        const auto boxes = CheckBoxes(dialog.GetMIDIInputPane());
        ASSERT_GE(boxes.size(), 3u);
        ASSERT_EQ(dialog.GetMIDIInputPane().GetUseGlobalCheckBox(), boxes[0]);
        ClickOn(boxes[0]);
        ClickOn(boxes[2]);
        ClickOn(window, "Ok");
    });
    EXPECT_FALSE(core.GetGUIConnections().GetUseDefaultMIDIInput()->GetValue());
    EXPECT_TRUE(Controller().GetMIDIInputSettings().GetAt(0).IsEnabled());
}

TEST_F(SettingsMenu, GlobalSettingsWithTheGlobalSkinInUseReloadsANewSkinPath)
{
    ASSERT_TRUE(editor->UsesGlobalSkin());
    const std::string copy = CopyOfTheSkin("global-copy.xml");
    Choose("Global Settings...", [&](CPluginSettingsDialog& dialog, D::Window& window) {
        EXPECT_EQ(nullptr, dialog.GetSkinPane().GetUseGlobalCheckBox());
        Platform::Kit::PushPanelAnswer(copy);
        ClickOn(window, "Browse...");
        ClickOn(window, "Ok");
    });
    EXPECT_EQ("Global Settings", title);
    EXPECT_EQ(copy, editor->GetSkinPath());
    EXPECT_EQ(copy, StoredGlobalSkin());
}

TEST_F(SettingsMenu, PresetSkinChosenInPresetSettingsLoadsAndUseGlobalSkinGoesBack)
{
    const std::string global = editor->GetSkinPath();
    const std::string own = CopyOfTheSkin("preset-own.xml");
    Choose("Preset Settings...", [&](CPluginSettingsDialog& dialog, D::Window& window) {
        ClickOn(dialog.GetSkinPane().GetUseGlobalCheckBox());
        Platform::Kit::PushPanelAnswer(own);
        ClickOn(window, "Browse...");
        ClickOn(window, "Ok");
    });
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ(own, editor->GetSkinPath());
    Choose("Preset Settings...", [](CPluginSettingsDialog& dialog, D::Window& window) {
        ClickOn(dialog.GetSkinPane().GetUseGlobalCheckBox());
        ClickOn(window, "Ok");
    });
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(global, editor->GetSkinPath());
}

TEST_F(SettingsMenu, GlobalSettingsWithAPresetSkinOnlyChangesThePreferences)
{
    const std::string own = CopyOfTheSkin("preset-own.xml");
    Platform::Kit::PushPanelAnswer(own);
    Choose("Set Preset Skin...");
    ASSERT_FALSE(editor->UsesGlobalSkin());
    const std::string other = CopyOfTheSkin("global-other.xml");
    Choose("Global Settings...", [&](CPluginSettingsDialog&, D::Window& window) {
        Platform::Kit::PushPanelAnswer(other);
        ClickOn(window, "Browse...");
        ClickOn(window, "Ok");
    });
    EXPECT_EQ(own, editor->GetSkinPath());
    EXPECT_EQ(other, StoredGlobalSkin());
}

// A global settings save that cannot write tells the user, as a failed preset save does, and keeps the change:
// the next Ok, once the fault is gone, writes it.
TEST_F(SettingsMenu, AGlobalSettingsSaveThatFailsIsShownAndItsChangeWrittenLater)
{
    const std::string preferences = core.GetGUIConnections().GetDataPath()->GetGlobalSettingsFilePath();
    std::filesystem::remove(preferences);
    // A folder where the file goes: nothing can be written there.
    ASSERT_TRUE(std::filesystem::create_directory(preferences));
    const std::string other = CopyOfTheSkin("global-unsaved.xml");
    std::vector<std::string> shown;
    Choose("Global Settings...", [&](CPluginSettingsDialog&, D::Window& window) {
        Platform::Kit::PushPanelAnswer(other);
        ClickOn(window, "Browse...");
        ClickOn(window, "Ok");
        pump.Then([&] {
            for (D::Window* alert : ShownWindows(D::kWindowKindAlert))
                shown.push_back(alert->GetTitle());
        });
        pump.Key("Return");
    });
    ASSERT_FALSE(D::Desktop::Get().GetAlerts().empty());
    EXPECT_EQ("Save Settings Error", D::Desktop::Get().GetAlerts().back().message);
    EXPECT_EQ("Could not save global settings file.", D::Desktop::Get().GetAlerts().back().informative);
    EXPECT_EQ(1u, shown.size());
    EXPECT_EQ(other, StoredGlobalSkin());

    std::filesystem::remove(preferences);
    const size_t alerts = D::Desktop::Get().GetAlerts().size();
    Choose("Global Settings...", [](CPluginSettingsDialog&, D::Window& window) { ClickOn(window, "Ok"); });
    EXPECT_EQ(alerts, D::Desktop::Get().GetAlerts().size());
    core.GetGUIConnections().GetDefaultSettings()->Load(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(other, StoredGlobalSkin());
}

// Another instance of the plug-in (in another host) saves a channel of the second MIDI input row, before the dialog
// opens or while it is open; the dialog changes that row's CC number. A dialog opened after that save shows the
// channel saved; either way Ok writes only what the dialog changed, and the file keeps both.
TEST_F(SettingsMenu, GlobalSettingsShowWhatTheFileHoldsAndOkWritesOnlyWhatTheDialogChanged)
{
    IAudioPluginDefaultSettings& defaults = *core.GetGUIConnections().GetDefaultSettings();
    const std::string preferences = core.GetGUIConnections().GetDataPath()->GetGlobalSettingsFilePath();
    // The editor's skin stays; the other instance's save writes channel 5 on the second row.
    const std::string skin = "<GlobalSettings><version>2</version><skinFile>" + StoredGlobalSkin() + "</skinFile>";
    const auto otherSaves = [&] {
        std::ofstream(preferences) << skin
                                   << "<inputCCSettings><item1><channel>5</channel></item1></inputCCSettings>"
                                      "</GlobalSettings>";
    };
    for (const bool whileOpen : {false, true}) {
        SCOPED_TRACE(whileOpen ? "saved while the dialog is open" : "saved before the dialog opens");
        std::ofstream(preferences) << skin << "</GlobalSettings>";
        defaults.Load(Morvik::Core::CStopCheck::ReadWhole());
        if (!whileOpen)
            otherSaves();
        std::string shown;
        Choose("Global Settings...", [&](CPluginSettingsDialog& dialog, D::Window& window) {
            ClickTab(window, "MIDI Input");
            // "All Parameters" channel, then each row's channel and CC number.
            std::vector<DataModel::GUIWidgets::CGUISysParamTextEditBox*> fields;
            for (const auto& widget : dialog.GetMIDIInputPane().GetWidgets())
                if (auto* field = dynamic_cast<DataModel::GUIWidgets::CGUISysParamTextEditBox*>(widget.get()))
                    fields.push_back(field);
            ASSERT_GE(fields.size(), 5u);
            shown = fields[3]->GetControl().GetValue();
            if (whileOpen)
                otherSaves();
            ClickOn(fields[4]);
            Command("a");
            D::Desktop::Get().Type("9");
            // Tab ends the edit; Return would press Ok.
            D::Desktop::Get().PressKey("Tab");
            ClickOn(window, "Ok");
        });
        EXPECT_EQ(whileOpen ? "0" : "5", shown);
        defaults.Load(Morvik::Core::CStopCheck::ReadWhole());
        CAudioPluginDefaultSettings::MIDICCCollection read;
        read.GetElements().Resize(Controller().GetMIDIInputSettings().GetCount(), true);
        defaults.GetInputCCSettings(read);
        EXPECT_EQ(5, read.GetAt(1).GetChannel());
        EXPECT_EQ(9, read.GetAt(1).GetNumber());
    }
}

// Pasting into the skin path field again and again stops at the longest path; Ok stores it and
// writes preferences that load back whole.
TEST_F(SettingsMenu, APathPastedOverAndOverStopsAtTheLongestPathAndLoadsBack)
{
    Choose("Global Settings...", [](CPluginSettingsDialog& dialog, D::Window& window) {
        GUI::IWidget& field = dialog.GetSkinPane().GetPathEditBox();
        const Core::C2DPoint at = field.GetScreenPosition();
        ClickAt(D::Point{at.x + 5, at.y + field.GetSize().cy / 2});
        Command("a");
        D::Desktop::Get().Type("/" + std::string(99, 'p'));
        // Each round triples the text: 100 bytes would become about 2 MB.
        for (int round = 0; round < 9; ++round) {
            Command("ac");
            D::Desktop::Get().PressKey("End");
            Command("vv");
        }
        ClickOn(window, "Ok");
    });
    std::string expected;
    while (expected.size() < PATH_MAX)
        expected += "/" + std::string(99, 'p');
    expected.resize(PATH_MAX);
    EXPECT_EQ(expected.size(), StoredGlobalSkin().size());
    EXPECT_TRUE(expected == StoredGlobalSkin());
    core.GetGUIConnections().GetDefaultSettings()->Load(Morvik::Core::CStopCheck::ReadWhole());
    EXPECT_EQ(expected.size(), StoredGlobalSkin().size());
    EXPECT_TRUE(expected == StoredGlobalSkin());
}

// "Save Preset..." with the name of a saved preset typed without its extension: the panel asks before the preset is
// replaced, and Replace writes the new values over it.
TEST_F(SettingsMenu, SavingOverAPresetNamedWithoutItsExtensionAsksFirst)
{
    const CTempFolder folder("savepreset");
    SavePresetAs(folder.Path("Warm"));
    ASSERT_TRUE(std::filesystem::exists(folder.Path("Warm.preset")));
    captures.GetAt(1).SetValue(6.0f);
    std::string question;
    Choose("Save Preset...", [&] {
        pump.Type(folder.Path("Warm")).Key("Return");
        pump.Then([&] {
            D::Window* box = Shown(D::kWindowKindAlert);
            ASSERT_NE(nullptr, box);
            question = box->GetTitle();
        });
        pump.Key("Return");
    });
    EXPECT_EQ("\"Warm.preset\" already exists. Do you want to replace it?", question);
    std::ifstream in(folder.Path("Warm.preset"));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("<param0>6</param0>")) << text;
    EXPECT_FALSE(std::filesystem::exists(folder.Path("Warm")));
}

// A save that fails says why in its box, then the panel is back with the name as typed: in the folder for a name over
// 255 bytes, as the whole path for a folder that does not exist (the panel shows another folder, where the name alone
// would save). Return there tries the same file again and says why again; Escape ends the save, nothing saved.
TEST_F(SettingsMenu, AFailedSaveSaysWhyAndGoesBackToThePanelWithTheName)
{
    const CTempFolder folder("savepreset");
    const CTempFolder home("savepreset-home");
    const std::string long255(NAME_MAX, 'n');
    const struct
    {
        const char* what;
        std::string typed;
        std::string shown; // in the name field when the panel is back
        bool inFolder; // the panel is back in the folder typed
        const char* why;
    } cases[] = {
        {"a name too long", folder.Path(long255), long255 + ".preset", true,
            "Could not save preset file. The name is too long: a file name takes at most 255 bytes."},
        {"a folder that does not exist", folder.Path("gone/Warm"), folder.Path("gone/Warm.preset"), false,
            "Could not save preset file. The folder does not exist."},
    };
    const char* kept = std::getenv("HOME");
    const std::string keptHome = kept ? kept : "";
    setenv("HOME", home.Path().c_str(), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> why;
        std::vector<bool> nameKept;
        bool inFolder = false;
        Choose("Save Preset...", [&] {
            pump.Type(c.typed).Key("Return");
            for (int attempt = 0; attempt < 2; ++attempt) {
                pump.Then([&] {
                    ASSERT_NE(nullptr, Shown(D::kWindowKindAlert));
                    why.push_back(D::Desktop::Get().GetAlerts().back().informative);
                });
                pump.Key("Return");
                pump.Then([&] {
                    D::Window* panel = Shown(D::kWindowKindPanel);
                    ASSERT_NE(nullptr, panel);
                    nameKept.push_back(KitTest::Find(*panel, c.shown) != nullptr);
                    inFolder = KitTest::Find(*panel, folder.Path()) != nullptr;
                });
                pump.Key(attempt == 0 ? "Return" : "Escape");
            }
        });
        EXPECT_EQ(std::vector<std::string>(2, c.why), why);
        EXPECT_EQ(std::vector<bool>(2, true), nameKept);
        EXPECT_EQ(c.inFolder, inFolder);
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
        EXPECT_TRUE(std::filesystem::is_empty(home.Path()));
    }
    setenv("HOME", keptHome.c_str(), 1);
}

// The skin file panels start on the skin in use, its file selected, whatever folder a preset was last saved in:
// Return there takes that very file.
TEST_F(SettingsMenu, SkinFilePanelsStartOnTheCurrentSkinFile)
{
    const CTempFolder elsewhere("skinpanels");
    const std::string skin = CopyOfTheSkin("preset-own.xml");
    Platform::Kit::PushPanelAnswer(skin);
    Choose("Set Preset Skin...");
    ASSERT_EQ(skin, editor->GetSkinPath());
    const std::string global = StoredGlobalSkin();
    ASSERT_NE(skin, global);
    const auto folderOf = [](const std::string& file) { return std::filesystem::path(file).parent_path().string(); };

    bool onFile = false;
    SavePresetAs(elsewhere.Path("Warm"));
    ASSERT_TRUE(std::filesystem::exists(elsewhere.Path("Warm.preset")));
    Choose("Set Preset Skin...", [&] { OpenTheSelectedFile(onFile, folderOf(skin)); });
    EXPECT_TRUE(onFile) << "Set Preset Skin...";
    EXPECT_EQ(skin, editor->GetSkinPath());

    // The Browse buttons of the skin pane, with the preset's own skin and with the global one.
    const struct
    {
        const char* item;
        std::string current;
        const char* preset;
    } browses[] = {{"Preset Settings...", skin, "Cold"}, {"Global Settings...", global, "Lead"}};
    for (const auto& browse : browses) {
        SavePresetAs(elsewhere.Path(browse.preset));
        onFile = false;
        Choose(browse.item, [&](CPluginSettingsDialog&, D::Window& window) {
            OpenTheSelectedFile(onFile, folderOf(browse.current));
            ClickOn(window, "Browse...");
            ClickOn(window, "Ok");
        });
        EXPECT_TRUE(onFile) << browse.item;
    }
    EXPECT_EQ(skin, editor->GetSkinPath());
    EXPECT_EQ(global, StoredGlobalSkin());
}

// A skin past a bound of the whole process (GL contexts, kept bitmaps, a frame's pictures shared by all its views,
// the work one change of its model sets off) is told so once however often it paints, and so is the next such
// skin the user loads in the same session: each load tells it again. A colour map of the recent history of a
// formula curve evaluates that formula twice a sample, which the frame pays for: one of thousands of terms is
// past the frame's graph work, one of forty is drawn whole; a multi-link's transfer pays for the formulas it reads;
// a grid and a curve pay for the pixels their lines write, and a colour scale has no more positions than a bitmap
// has pixels along a side. Each skin's widgets are views of their own, so that a right click on its plain corner
// opens the menu.
TEST_F(SettingsMenu, EachHostileSkinLoadedInASessionTellsItsBoundOnce)
{
    const std::filesystem::path folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path();
    const uint32_t pixel = 0xFF204060u;
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(folder / "p1x1.png", &pixel, 1, 1, 4));
    // Fifty parameters in a ring, two links with formulas on each edge: each level doubles what a change sets off.
    std::string ring;
    for (int i = 0; i < 50; ++i)
        ring += "<PARAM id=\"p" + std::to_string(i) + "\" max=\"10\"/>";
    for (int i = 0; i < 50; ++i) {
        const std::string edge = "from=\"p" + std::to_string(i) + "\" to=\"p" + std::to_string((i + 1) % 50) + "\"";
        ring += "<PARAM_LINK " + edge + " formula=\"x*0.5+1\"/><PARAM_LINK " + edge + " formula=\"x*0.5+2\"/>";
    }
    // The same ring with two multi-links on each edge, each reading a formula parameter of half a kilobyte over the edge's
    // first parameter (short enough for the load to compile them all): each transfer pays for the formula it reads.
    std::string multiRing;
    for (int i = 0; i < 50; ++i) {
        const std::string from = "p" + std::to_string(i);
        multiRing += "<PARAM id=\"" + from + "\" max=\"10\"/>";
        for (int k = 1; k <= 2; ++k) {
            const std::string read = "f" + std::to_string(i) + "_" + std::to_string(k);
            multiRing += "<FORMULA_PARAM id=\"" + read + "\" formula=\"" + from + "*0.5+"
                + FormulaTexts::BalancedSum(30, "sin(" + from + ")*cos(" + from + ")") + "*0.00001+" + std::to_string(k)
                + "\"/><PARAM_MULTI_LINK from=\"" + read + "\" to=\"p" + std::to_string((i + 1) % 50) + "\"/>";
        }
    }
    // A colour map of the last second of a formula curve of terms terms, sampled every 100 ms.
    const auto historyOf = [](int terms) {
        return "<MODEL><FORMULA_CURVE id=\"f\" formula=\"" + FormulaTexts::BalancedSum(terms, "sin(x)*cos(x)")
            + "\"/><SURFACE_FROM_CURVE_OVER_TIME id=\"s\" curve_id=\"f\" duration_ms=\"1000\"/></MODEL>";
    };
    const char* const historyMap = "<SURFACE_COLORMAP_2DPLOT surface_id=\"s\" width=\"256\" height=\"256\"/>";
    const std::string curve = "<MODEL><FORMULA_CURVE id=\"c\" formula=\"x\"/></MODEL>";
    // Half a turn a pixel of a graph 4096 wide: every segment spans the graph's height.
    const std::string jumping = "<MODEL><FORMULA_CURVE id=\"j\" variable=\"x\" x_min=\"0\" x_max=\"1\" y_min=\"0\" "
                                "y_max=\"1\" formula=\"(sin(x*12867.96)+1)/2\"/></MODEL>";
    const struct
    {
        const char* what;
        std::string model;
        const char* widgets;
        // The start of each line told, in order.
        std::vector<std::string> told;
    } cases[] = {
        {"forty tiny 3D views", "",
            "<REPEAT count=\"40\"><VIEW_3D width=\"8\" height=\"8\"><GRID_3D/></VIEW_3D></REPEAT>",
            {"drawing: more than 32 3D views hold a GL context at once; the rest are not drawn"}},
        {"eight hundred tiles of a large part of the window", "",
            "<REPEAT count=\"800\"><IMAGE image=\"p1x1.png\" repeat=\"true\" width=\"600\" height=\"300\"/>"
            "</REPEAT>",
            {"drawing: kept bitmaps exceed their budget of 128 MB; the rest are drawn without one",
                "drawing: a frame exceeds its budget of picture pixels; what follows is not drawn in that frame"}},
        {"a ring of parameters with two links on each edge", "<MODEL>" + ring + "</MODEL>", "",
            {"model: a change sets off more than "}},
        {"a ring of parameters with two multi-links reading long formulas on each edge",
            "<MODEL>" + multiRing + "</MODEL>", "", {"model: a change sets off more than "}},
        {"a colour map of the history of a formula curve of 3,500 terms", historyOf(3500), historyMap,
            {"drawing: a frame exceeds its budget of graph samples"}},
        {"a colour map of the history of a formula curve of forty terms", historyOf(40), historyMap, {}},
        {"a colour scale of more positions than a bitmap's side", "",
            "<COLOR_SCALE width=\"400\" height=\"40\" positions_count=\"16385\"/>",
            {"colour scale: 16385 samples exceed the limit of 16384"}},
        {"two hundred grids of 4096 x 4096 with a line at every pixel", curve,
            "<REPEAT count=\"200\"><CURVE_GRID curve_id=\"c\" width=\"4096\" height=\"4096\"/></REPEAT>",
            {"drawing: a frame exceeds its budget of graph samples",
                "drawing: kept bitmaps exceed their budget of 128 MB"}},
        {"twenty grids of the window's size with a line at every pixel", curve,
            "<REPEAT count=\"20\"><CURVE_GRID curve_id=\"c\" width=\"640\" height=\"400\"/></REPEAT>", {}},
        {"three curve graphs of 4096 x 4096 jumping the whole height at every pixel", jumping,
            "<REPEAT count=\"3\"><CURVE_GRAPH curve_id=\"j\" width=\"4096\" height=\"4096\"/></REPEAT>",
            {"drawing: kept bitmaps exceed their budget of 128 MB",
                "drawing: a frame exceeds its budget of graph samples"}},
        {"twenty curve graphs of the window's size jumping at every pixel", jumping,
            "<REPEAT count=\"20\"><CURVE_GRAPH curve_id=\"j\" width=\"640\" height=\"400\"/></REPEAT>", {}},
    };
    // The factory skin's menu button opens the menu first; a hostile skin's plain corner then.
    const D::Point corner{620, 360};
    bool factory = true;
    for (const auto& c : cases) {
        for (int load = 1; load <= 2; ++load) {
            SCOPED_TRACE(std::string(c.what) + ", load " + std::to_string(load));
            const std::string skin = folder / ("hostile-" + std::to_string(load) + ".xml");
            std::ofstream(skin)
                << "<SKIN width=\"640\" height=\"400\" background_color=\"#102030\" light_mode=\"false\""
                << " name=\"Hostile " << load << "\">" << c.model << "<LAYER_STACK>" << c.widgets
                << "</LAYER_STACK></SKIN>";
            testing::internal::CaptureStderr();
            Platform::Kit::PushPanelAnswer(skin);
            Choose(
                "Set Preset Skin...", [] {}, factory ? kMenuButton : corner, factory ? 0 : 1);
            factory = false;
            const bool loaded = editor->GetSkinPath() == skin;
            for (int paint = 0; paint < 3; ++paint) {
                D::RunLoop::Current()->AdvanceAndRun(200);
                Desktop()->DisplayAll();
            }
            std::istringstream err(testing::internal::GetCapturedStderr());
            ASSERT_TRUE(loaded);
            std::vector<std::string> lines;
            for (std::string line; std::getline(err, line);)
                lines.push_back(line);
            EXPECT_EQ(c.told.size(), lines.size()) << testing::PrintToString(lines);
            for (size_t i = 0; i < std::min(lines.size(), c.told.size()); ++i)
                EXPECT_EQ(0u, lines[i].find(c.told[i])) << lines[i];
        }
    }
}

// A detached editor has no window to show a menu in; asked all the same, it shows no dialog.
TEST_F(SettingsMenu, DetachedEditorShowsNoSettingsDialog)
{
    CAudioPluginSkinGUI detached(std::make_unique<CSkinEditorWindow>());
    int dialogs = 0;
    Platform::Kit::SetModalHook([&](Platform::ObjC::id) { ++dialogs; });
    detached.ShowPresetSettings();
    detached.ShowGlobalSettings();
    Platform::Kit::SetModalHook(nullptr);
    EXPECT_EQ(0, dialogs);
}

// "Use Global Skin" where the global skin is the skin shown, named another way (a link to it): no other skin is
// chosen, so what the session keeps that the skin does not hold (a value of the skin it was saved with) stays, as
// the same skin chosen again in "Set Preset Skin..." keeps it.
TEST_F(SettingsMenu, UseGlobalSkinNamingTheSkinShownByALinkKeepsWhatTheSessionHolds)
{
    const std::filesystem::path folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path();
    const std::string path = folder / "linked-own.xml";
    const std::string link = folder / "linked-global.xml";
    const auto write = [&path](const std::string& extra) {
        std::ofstream(path, std::ios::trunc)
            << "<SKIN width=\"640\" height=\"400\" background_color=\"#102030\"><MODEL>"
               "<PARAM id=\"level\" persistent=\"true\" max=\"1\"/>"
            << extra << "</MODEL></SKIN>";
    };
    write("<PARAM id=\"extra\" persistent=\"true\" max=\"1\"/>");
    Platform::Kit::PushPanelAnswer(path);
    Choose("Set Preset Skin...");
    ASSERT_EQ(path, editor->GetSkinPath());
    Edit("level", 0.5f);
    Edit("extra", 0.75f);
    // The skin no longer holds "extra": the session keeps it for the skin it was saved with.
    write("");
    const D::Point corner{620, 360};
    Platform::Kit::PushPanelAnswer(path);
    Choose(
        "Set Preset Skin...", [] {}, corner, 1);
    ASSERT_NE(std::string::npos, SavedState().find("<name>extra</name><value>0.75</value>")) << SavedState();

    std::filesystem::remove(link);
    std::filesystem::create_symlink(path, link);
    core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(link.c_str());
    Choose(
        "Use Global Skin", [] {}, corner, 1);
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(link, editor->GetSkinPath());
    const std::string written = SavedState();
    EXPECT_NE(std::string::npos, written.find("<name>extra</name><value>0.75</value>")) << written;
    EXPECT_NE(std::string::npos, written.find("<name>level</name><value>0.5</value>")) << written;
    std::filesystem::remove(link);
    std::filesystem::remove(path);
}

// A skin author reloads an edited skin by choosing the skin already shown in "Set Preset Skin...": what the session
// keeps for it (voices past the skin's maximum, with their values) stays, and the skin, allowing them again, shows
// them all.
TEST_F(SettingsMenu, TheSkinShownChosenAgainKeepsWhatTheSessionHolds)
{
    const std::string path = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / "voices-own.xml";
    const auto write = [&path](int max) {
        std::ofstream(path, std::ios::trunc)
            << "<SKIN width=\"640\" height=\"400\" background_color=\"#102030\"><MODEL><COLLECTION id=\"voices\" "
               "count=\"2\" min_count=\"1\" max_count=\""
            << max
            << "\" persistent=\"true\"><PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\"/></COLLECTION>"
               "<EXPOSED_OBJECTS object_ids=\"voices.count\"/></MODEL></SKIN>";
    };
    const auto voices = [this] {
        auto* collection
            = SkinEngine::FindCollection(skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), "voices", false);
        return collection ? collection->GetCount() : -1;
    };
    // The skin state's entries of a saved state, by name.
    const auto entries = [](const std::string& state) {
        static const std::regex entry("<name>([^<]*)</name>\\s*<value>([^<]*)</value>");
        std::map<std::string, std::string> found;
        for (auto it = std::sregex_iterator(state.begin(), state.end(), entry); it != std::sregex_iterator(); ++it)
            found[(*it)[1]] = (*it)[2];
        return found;
    };

    write(6);
    Platform::Kit::PushPanelAnswer(path);
    Choose("Set Preset Skin...");
    ASSERT_EQ(path, editor->GetSkinPath());
    Edit("voices.count", 6.0f);
    for (int i = 0; i < 6; ++i)
        Edit("voices[" + std::to_string(i) + "].level", float(i + 1) / 8.0f);
    const std::string session = SavedState();
    ASSERT_EQ("6", entries(session)["voices.count"]) << session;

    write(3);
    ReopenWith(session);
    ASSERT_EQ(3, voices());
    const D::Point corner{620, 360};
    Platform::Kit::PushPanelAnswer(path);
    Choose(
        "Set Preset Skin...", [] {}, corner, 1);
    ASSERT_EQ(path, editor->GetSkinPath());
    EXPECT_EQ(3, voices());
    std::map<std::string, std::string> written = entries(SavedState());
    EXPECT_EQ("6", written["voices.count"]);
    EXPECT_EQ("0.75", written["voices[5].level"]);

    write(6);
    ReopenWith(SavedState());
    EXPECT_EQ(6, voices());
    written = entries(SavedState());
    EXPECT_EQ("6", written["voices.count"]);
    EXPECT_EQ("0.75", written["voices[5].level"]);
    std::filesystem::remove(path);
}

namespace {

// Runs an action when an event fires, once.
class CFirstTimeOnly : public Morvik::Core::ICommand
{
public:
    explicit CFirstTimeOnly(std::function<void()> action) : m_action(std::move(action)) { }
    void Execute() override
    {
        if (!m_action)
            return;
        const std::function<void()> action = std::move(m_action);
        m_action = nullptr;
        action();
    }
    bool Ran() const { return !m_action; }

private:
    std::function<void()> m_action;
};

} // namespace

// "Set Preset Skin..." of the global skin's own file (or of another skin coupling Gain and Rate alike), then Undo in the
// menu; right after the Undo read its state the host moves Gain (its automation to -7 dB) or Rate (a MIDI control
// change). The state read names the file shown another way, which loads nothing; the other skin's reload waits for
// the Undo's handler to return and then loads with the plug-in's values as they are. Either way the host's value
// stays, live, in the session and at the next open.
TEST_F(SettingsMenu, SetPresetSkinThenUndoKeepsTheHostsChangeMadeAsTheUndoEnds)
{
    const std::string global = CoupledSkin("coupled-global.xml");
    const std::string other = CoupledSkin("coupled-other.xml");
    OpenWithGlobalSkin(global);
    const struct
    {
        const char* what;
        const std::string& chosen;
        EHostMove move;
        // The plug-in's parameter moved and the skin's value coupled to it.
        int param;
        const char* coupled;
        // Whether the Undo loads the global skin again.
        bool reloads;
    } cases[] = {
        {"the global skin's own file, the host's automation of Gain", global, EHostMove::eAutomation, 1, "g", false},
        {"the global skin's own file, a MIDI control change of Rate", global, EHostMove::eMIDIControlChange, 6, "rr",
            false},
        {"another skin, the host's automation of Gain", other, EHostMove::eAutomation, 1, "g", true},
        {"another skin, a MIDI control change of Rate", other, EHostMove::eMIDIControlChange, 6, "rr", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::Kit::PushPanelAnswer(c.chosen);
        Choose(
            "Set Preset Skin...", [] {}, kCorner, 1);
        ASSERT_FALSE(editor->UsesGlobalSkin());
        float moved = 0.0f;
        CFirstTimeOnly hostMoves([&] { moved = HostMoves(c.move, c.param, -7.0f, 40); });
        EditorTests::CCounter loads;
        core.GetHistory().RedoStateChangedEvent().AddListener(hostMoves);
        skinWindow->GetSkinWindow().GetLoadedEventProvider()->AddListener(loads);
        Choose(
            "Undo", [] {}, kCorner, 1);
        skinWindow->GetSkinWindow().GetLoadedEventProvider()->RemoveListener(&loads);
        core.GetHistory().RedoStateChangedEvent().RemoveListener(&hostMoves);
        ASSERT_TRUE(hostMoves.Ran()) << "the Undo made no redo step";
        // A skin unloaded and loaded again tells both.
        EXPECT_EQ(c.reloads ? 2 : 0, loads.count);
        ASSERT_NE(0.0f, moved);
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_TRUE(editor->UsesGlobalSkin());
        EXPECT_EQ(global, ShownSkin());
        EXPECT_FLOAT_EQ(moved, captures.GetAt(c.param).GetValue()) << "live";
        const std::string state = SavedState();
        EXPECT_FLOAT_EQ(moved, std::stof(SavedEntry(state, c.coupled))) << state;
        ReopenWith(state);
        EXPECT_FLOAT_EQ(moved, captures.GetAt(c.param).GetValue()) << "at the next open";
        // The next case begins where the skin opened.
        captures.GetAt(1).SetValue(0.0f);
        captures.GetAt(6).SetValue(0.4f);
        D::RunLoop::Current()->AdvanceAndRun(200);
        core.GetHistory().TakeSnapshot();
    }
    std::filesystem::remove(global);
    std::filesystem::remove(other);
}

// A preset skin naming the global skin's own file, then the host's change (its automation of Gain to -7 dB, or a MIDI
// control change of Rate), "Use Global Skin" from a right click, a number typed into the second voice's box that sets
// the voices' count gliding to three, a preset of one voice loaded from the menu (whose read takes the gliding voice
// away and so ends the count's edit), and Undo from a right click, all on a clock that moves only as the clicks do.
// An edit the read cuts short is no step of the musician's: the Undo goes back to the step before the preset, two
// voices, where the skin and the plug-in both hold the host's value, live, in the session and at the next open.
TEST_F(SettingsMenu, UndoOfAPresetThatCutAGlideShortKeepsTheHostsEarlierChange)
{
    const CTempFolder folder("glidepreset");
    const std::string global = GlidingCoupledSkin("gliding-global.xml");
    OpenWithGlobalSkin(global);
    ASSERT_EQ(2, CountOf("voices"));
    // The preset: one voice, which wants one.
    TypeInto(WantBox(0), "1");
    D::RunLoop::Current()->AdvanceAndRun(61000);
    ASSERT_EQ(1, CountOf("voices"));
    const std::string preset = folder.Path("One.preset");
    Choose(
        "Save Preset...", [&] { pump.Type(preset).Key("Return"); }, kCorner, 1);
    ASSERT_TRUE(std::filesystem::exists(preset));
    TypeInto(WantBox(0), "2");
    D::RunLoop::Current()->AdvanceAndRun(61000);
    ASSERT_EQ(2, CountOf("voices"));
    const std::string start = SavedState();
    const struct
    {
        const char* what;
        EHostMove move;
        // The plug-in's parameter moved and the skin's value coupled to it.
        int param;
        const char* coupled;
    } cases[] = {
        {"the host's automation of Gain", EHostMove::eAutomation, 1, "g"},
        {"a MIDI control change of Rate", EHostMove::eMIDIControlChange, 6, "rr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReopenWith(start);
        core.GetHistory().TakeSnapshot();
        Platform::Kit::PushPanelAnswer(global);
        Choose(
            "Set Preset Skin...", [] {}, kCorner, 1);
        ASSERT_FALSE(editor->UsesGlobalSkin());
        const float moved = HostMoves(c.move, c.param, -7.0f, 40);
        ASSERT_NE(0.0f, moved);
        D::RunLoop::Current()->AdvanceAndRun(200);
        Choose(
            "Use Global Skin", [] {}, kCorner, 1);
        ASSERT_TRUE(editor->UsesGlobalSkin());
        ASSERT_EQ(global, ShownSkin());
        TypeInto(WantBox(1), "3");
        ASSERT_EQ(2, CountOf("voices")) << "the glide arrived before the preset";
        Platform::Kit::PushPanelAnswer(preset);
        Choose(
            "Load Preset...", [] {}, kCorner, 1);
        ASSERT_EQ(1, CountOf("voices")) << "the preset was not loaded";
        ASSERT_FLOAT_EQ(c.param == 1 ? 0.0f : 0.4f, captures.GetAt(c.param).GetValue());
        Choose(
            "Undo", [] {}, kCorner, 1);
        EXPECT_EQ(2, CountOf("voices")) << "the Undo did not take the preset back";
        EXPECT_FLOAT_EQ(moved, captures.GetAt(c.param).GetValue()) << "live";
        const std::string state = SavedState();
        EXPECT_FLOAT_EQ(moved, std::stof(SavedEntry(state, c.coupled))) << state;
        ReopenWith(state);
        EXPECT_FLOAT_EQ(moved, captures.GetAt(c.param).GetValue()) << "at the next open";
    }
    std::filesystem::remove(global);
}

// A factory preset chosen from a right click's menu while the glide that the second voice's typed "want" began holds
// the voices' count open: the preset moves Gain, which "g" takes as the preset's step is written, and g's link lowers
// the count, taking the gliding voice away, whose glide lets go of the count's edit. That is the preset's, in its
// step, not a step of its own inside it: one Undo goes back to before the preset, g and Gain agreeing, live and in the
// session.
TEST_F(SettingsMenu, AFactoryPresetThatTakesAGlidingVoiceAwayIsOneStepThatUndoTakesBack)
{
    const std::string global
        = GlidingCoupledSkin("gliding-linked.xml", "<PARAM_LINK from=\"g\" to=\"voices.count\" formula=\"x/10+2\"/>");
    OpenWithGlobalSkin(global);
    ASSERT_EQ(2, CountOf("voices"));
    TypeInto(WantBox(1), "3");
    SkinEngine::ParamObject* count
        = SkinEngine::FindParam(skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), "voices.count", false);
    ASSERT_NE(nullptr, count);
    ASSERT_TRUE(count->IsCapturing()) << "the typed value began no glide";
    const std::string before = SavedState();
    ASSERT_EQ("3", SavedEntry(before, "voices[1].want")) << "the typed value took no step of its own";

    // "Factory Presets" opens its submenu as the pointer comes over it; "Normalized" sets Gain to -6 dB.
    pump.Then([] {
        const std::vector<D::Window*> menus = ShownWindows(D::kWindowKindMenu);
        ASSERT_FALSE(menus.empty());
        const D::Rect presets = KitTest::FindMenuItem(*menus.back(), "Factory Presets");
        ASSERT_GT(presets.width, 0);
        D::Desktop::Get().MouseMove(KitTest::CentreOf(presets));
        const D::Rect normalized = KitTest::FindMenuItem(*ShownWindows(D::kWindowKindMenu).back(), "Normalized");
        ASSERT_GT(normalized.width, 0) << "no factory preset Normalized";
        ClickAt(KitTest::CentreOf(normalized));
    });
    ClickAt(OnScreen(kCorner), 1);
    D::RunLoop::Current()->AdvanceAndRun(200);
    ASSERT_TRUE(pump.Finished());
    ASSERT_FLOAT_EQ(-6.0f, captures.GetAt(1).GetValue());
    ASSERT_EQ(1, CountOf("voices")) << "the preset's Gain did not take the gliding voice away";

    Choose(
        "Undo", [] {}, kCorner, 1);
    EXPECT_FLOAT_EQ(0.0f, captures.GetAt(1).GetValue()) << "Gain, live";
    const std::string undone = SavedState();
    EXPECT_EQ("0", SavedEntry(undone, "g")) << undone;
    EXPECT_EQ("3", SavedEntry(undone, "voices[1].want")) << undone;
    EXPECT_EQ(std::string::npos, undone.find("<param0>-6</param0>")) << "Gain in the session: " << undone;
    std::filesystem::remove(global);
}

// The host's automation moves Gain while a number is being typed into the second voice's "want" (its edit, and the
// count's its glide forwards, open); "g" takes Gain, and g's link lowers the count, taking that voice away with its box,
// whose edit ends inside that change. No step is taken with the change half passed on (Gain moved, g's move not yet
// noted): Undo and Redo from the menu leave g and Gain agreeing, live and in the session.
TEST_F(SettingsMenu, TheHostsGainTakingAVoiceBeingTypedIntoAwayLeavesNoStepThatSplitsGFromGain)
{
    const std::string global
        = GlidingCoupledSkin("gliding-host.xml", "<PARAM_LINK from=\"g\" to=\"voices.count\" formula=\"x/10+2\"/>");
    OpenWithGlobalSkin(global);
    // The session the editor opens on holds g.
    ReopenWith(SavedState());
    core.GetHistory().TakeSnapshot();
    ASSERT_EQ(2, CountOf("voices"));
    ClickAt(OnScreen(WantBox(1)));
    D::Desktop::Get().Type("3");
    D::RunLoop::Current()->RunPending();
    ASSERT_FLOAT_EQ(-6.0f, HostMoves(EHostMove::eAutomation, 1, -6.0f, 0));
    D::RunLoop::Current()->AdvanceAndRun(200);
    ASSERT_EQ(1, CountOf("voices")) << "Gain did not take the gliding voice away";
    for (const char* step : {"Undo", "Redo"}) {
        SCOPED_TRACE(step);
        Choose(
            step, [] {}, kCorner, 1);
        const float gain = captures.GetAt(1).GetValue();
        const std::string state = SavedState();
        EXPECT_EQ(std::to_string(int(gain)), SavedEntry(state, "g")) << state;
        const SkinEngine::ParamObject* g
            = SkinEngine::FindParam(skinWindow->GetSkinWindow().GetSkinModel().GetObjects(), "g", false);
        ASSERT_NE(nullptr, g);
        EXPECT_FLOAT_EQ(gain, g->GetValue()) << "live";
    }
    std::filesystem::remove(global);
}

// A number typed into the box of "g" and not confirmed, then Undo from a right click's menu, whose state read cuts
// the box's edit short while the box keeps the keys; then, in that box, the text deleted, 7 typed and Return. The 7
// is a step of its own: the next Undo takes it back alone (g 3, typed before, stays), live and in the session.
TEST_F(SettingsMenu, ANumberTypedWhereAnUndoCutTheBoxsEditShortIsAStepOfItsOwn)
{
    const std::string global = CoupledSkin("coupled-boxes.xml", "",
        "<COLUMN h_align=\"left\" v_align=\"top\"><ROW h_align=\"left\"><CELL width=\"100\" height=\"30\">"
        "<PARAM_TEXT_EDIT_BOX param_id=\"g\" width=\"90\" height=\"20\"/></CELL>"
        "<CELL width=\"100\" height=\"30\"><PARAM_TEXT_EDIT_BOX param_id=\"rr\" width=\"90\" height=\"20\"/></CELL>"
        "</ROW></COLUMN>");
    OpenWithGlobalSkin(global);
    // The boxes of g and rr in the one row, in the middle of the skin's height.
    const D::Point gBox{50, (400 - 30) / 2 + 15};
    const D::Point rrBox{150, (400 - 30) / 2 + 15};
    TypeInto(gBox, "3");
    TypeInto(rrBox, "5");
    ClickAt(OnScreen(gBox));
    D::Desktop::Get().Type("12");
    D::RunLoop::Current()->RunPending();
    Choose(
        "Undo", [] {}, kCorner, 1);
    ASSERT_EQ("3", SavedEntry(SavedState(), "g"));
    ASSERT_NE("5", SavedEntry(SavedState(), "rr")) << "the Undo did not take rr's 5 back";
    TypeInto(gBox, "7");
    ASSERT_EQ("7", SavedEntry(SavedState(), "g")) << "the 7 typed was not taken";
    Choose(
        "Undo", [] {}, kCorner, 1);
    const std::string state = SavedState();
    EXPECT_EQ("3", SavedEntry(state, "g")) << state;
    EXPECT_FLOAT_EQ(3.0f, captures.GetAt(1).GetValue()) << "Gain, coupled to g, live";
    std::filesystem::remove(global);
}

// "Set Preset Skin..." choosing the skin shown reloads it; the host's change lands while it reloads, after the skin
// shown wrote its state and before the new one applied it (+20 dB from a MIDI control change, -6 dB from the host's
// automation). Nothing the reloaded skin's connection passes on as it resumes overwrites it: the skin takes it,
// live, in the session and at the next open.
TEST_F(SettingsMenu, TheSkinShownChosenAgainKeepsTheHostsChangeMadeWhileItReloads)
{
    const std::string global = CoupledSkin("coupled-again.xml");
    OpenWithGlobalSkin(global);
    const struct
    {
        const char* what;
        EHostMove move;
        float automated;
        int controllerValue;
    } cases[] = {
        {"+20 dB from a MIDI control change", EHostMove::eMIDIControlChange, 0.0f, 127},
        {"-6 dB from the host's automation", EHostMove::eAutomation, -6.0f, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        D::RunLoop::Current()->AdvanceAndRun(200);
        SkinEngine::CGUISkinWindow& window = skinWindow->GetSkinWindow();
        float moved = 0.0f;
        CFirstTimeOnly hostMoves([&] { moved = HostMoves(c.move, 1, c.automated, c.controllerValue); });
        CFirstTimeOnly onUnload([&] {
            if (!window.IsLoaded())
                hostMoves.Execute();
        });
        window.GetLoadedEventProvider()->AddListener(onUnload);
        Platform::Kit::PushPanelAnswer(global);
        Choose(
            "Set Preset Skin...", [] {}, kCorner, 1);
        window.GetLoadedEventProvider()->RemoveListener(&onUnload);
        ASSERT_TRUE(hostMoves.Ran()) << "the skin was not reloaded";
        ASSERT_NE(0.0f, moved);
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_FLOAT_EQ(moved, captures.GetAt(1).GetValue()) << "live";
        const std::string state = SavedState();
        EXPECT_FLOAT_EQ(moved, std::stof(SavedEntry(state, "g"))) << state;
        ReopenWith(state);
        EXPECT_FLOAT_EQ(moved, captures.GetAt(1).GetValue()) << "at the next open";
    }
    std::filesystem::remove(global);
}

// "Set Preset Skin..." whose file panel is cancelled chooses nothing: the global skin stays in use, named as it was,
// and no undo step is made.
TEST_F(SettingsMenu, ACancelledSetPresetSkinPanelChangesNothing)
{
    ASSERT_TRUE(editor->UsesGlobalSkin());
    const std::string path = editor->GetSkinPath();
    core.GetHistory().UpdateCurrent();
    const bool couldUndo = core.GetHistory().CanUndo();
    const std::string before = SavedState();
    Choose("Set Preset Skin...", [this] { pump.Key("Escape"); });
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(path, editor->GetSkinPath());
    EXPECT_EQ(before, SavedState());
    EXPECT_EQ(couldUndo, core.GetHistory().CanUndo());
}

// "Use Global Skin" where the global skin is the preset's own file changes the flag alone: that is an undo step of
// its own, so the next gesture's Undo leaves the flag on, and the Undo after it turns it off.
TEST_F(SettingsMenu, UseGlobalSkinNamingTheFileShownIsAnUndoStepOfItsOwn)
{
    const std::string path = CoupledSkin("coupled-own.xml");
    ChoosePresetSkin(path);
    ASSERT_FALSE(editor->UsesGlobalSkin());
    core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(path.c_str());
    Choose(
        "Use Global Skin", [] {}, kCorner, 1);
    EXPECT_TRUE(editor->UsesGlobalSkin());
    Edit("g", 5.0f);
    Choose(
        "Undo", [] {}, kCorner, 1);
    EXPECT_TRUE(editor->UsesGlobalSkin()) << "the gesture's Undo took the flag";
    EXPECT_NE(std::string::npos, SavedState().find("<useDefault>1</useDefault>"));
    Choose(
        "Undo", [] {}, kCorner, 1);
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ(path, editor->GetSkinPath());
    EXPECT_EQ(path, ShownSkin());
    std::filesystem::remove(path);
}

// "Use Global Skin" in the menu of a right click on a widget of a preset skin applies at once: the global skin
// shows and the session names it. The Undo that follows undoes it: the preset's skin shows again, with its values.
TEST_F(SettingsMenu, UseGlobalSkinFromAWidgetsMenuAppliesAtOnceAndUndoUndoesIt)
{
    const std::string own = CoupledSkin("coupled-preset.xml");
    const std::string global = editor->GetSkinPath();
    ChoosePresetSkin(own);
    Edit("g", 7.0f);
    const std::string preset = SavedState();
    ASSERT_EQ("7", SavedEntry(preset, "g")) << preset;

    Choose(
        "Use Global Skin", [] {}, kCoupledText, 1);
    EXPECT_TRUE(editor->UsesGlobalSkin());
    EXPECT_EQ(global, ShownSkin());
    EXPECT_NE(std::string::npos, SavedState().find("<useDefault>1</useDefault>"));

    Choose("Undo");
    D::RunLoop::Current()->AdvanceAndRun(200);
    EXPECT_FALSE(editor->UsesGlobalSkin());
    EXPECT_EQ(own, ShownSkin());
    const std::string undone = SavedState();
    EXPECT_EQ("7", SavedEntry(undone, "g")) << undone;
    std::filesystem::remove(own);
}

// Undo and Redo of a skin choice, clicked in the skin, leave the screen showing the skin the session names as soon as
// they ran: "Use Global Skin" over a preset's copy of the factory skin, a click in the skin, then Undo shows the
// preset's skin again, and Redo the global one.
TEST_F(SettingsMenu, UndoAndRedoOfASkinChoiceShowTheSkinTheSessionNames)
{
    const std::string own = CopyOfTheSkin("preset-choice.xml");
    const std::string global = editor->GetSkinPath();
    ChoosePresetSkin(own);
    Choose("Use Global Skin");
    ASSERT_EQ(global, ShownSkin());
    ClickAt(OnScreen(D::Point{600, 380}));
    const struct
    {
        const char* what;
        D::Point button;
        const std::string& named;
        bool usesGlobal;
    } steps[] = {
        {"Undo", EditorTests::kUndoButton, own, false},
        {"Redo", EditorTests::kRedoButton, global, true},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        // The button's action runs once the click's events are handled, no time later.
        D::Desktop::Get().Click(OnScreen(step.button));
        D::RunLoop::Current()->RunPending();
        EXPECT_EQ(step.usesGlobal, editor->UsesGlobalSkin());
        EXPECT_EQ(step.named, editor->GetSkinPath());
        EXPECT_EQ(step.named, ShownSkin());
    }
    std::filesystem::remove(own);
}

// A skin whose item's formula over the spread and the count is linked back to the count, as is the item's own value,
// with a knob and a box on the count and a knob on the spread. A drag of the count's knob (up to 2, which the new
// item's links bring back to 1) ends with the box showing the count the collection holds, as the session and the
// next open do; a click on the spread's knob, whose edit reaches the count through the formula and its link, ends
// every edit it began.
TEST_F(SettingsMenu, AFormulaOverItsOwnCountEndsEachEditAndTheBoxShowsTheCount)
{
    SkinEngine::Testing::WritePicture("knob.png", 40, 40 * 8);
    const std::string skin = SkinEngine::Testing::WriteSkinFile("formula-own-count.xml",
        "<SKIN width=\"600\" height=\"150\" background_color=\"#202428\"><MODEL>"
        "<PARAM id=\"spread\" max=\"1\" default=\"0.4\" persistent=\"true\"/>"
        "<COLLECTION id=\"voices\" count=\"1\" min_count=\"1\" max_count=\"4\" persistent=\"true\">"
        "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"4\" default=\"1\" persistent=\"true\"/>"
        "<FORMULA_PARAM id=\"$item_id$.wide\" formula=\"spread+voices.count-1\"/>"
        "<PARAM_LINK from=\"$item_id$.wide\" to=\"voices.count\"/>"
        "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\" formula=\"4-x\"/></COLLECTION></MODEL>"
        "<COLUMN h_align=\"left\" v_align=\"top\"><ROW h_align=\"left\"><CELL width=\"100\" height=\"60\">"
        "<IMAGE_PARAM_KNOB param_id=\"voices.count\" image=\"knob.png\" "
        "images_count=\"8\"/></CELL><CELL width=\"100\" height=\"60\"><PARAM_TEXT_EDIT_BOX param_id=\"voices.count\" "
        "width=\"90\" height=\"20\"/></CELL><CELL width=\"100\" height=\"60\"><IMAGE_PARAM_KNOB param_id=\"spread\" "
        "image=\"knob.png\" images_count=\"8\"/></CELL></ROW></COLUMN></SKIN>");
    ChoosePresetSkin(skin);
    SkinEngine::CGUISkinWindow& window = skinWindow->GetSkinWindow();
    const auto count = [&window] {
        return SkinEngine::FindCollection(window.GetSkinModel().GetObjects(), "voices", false)->GetCount();
    };
    // The text of the count's box: the first text field of the editor.
    const auto box = [this] {
        D::View* field = KitTest::Find(*Desktop(), "NSTextField");
        return field ? KitTest::LabelOf(static_cast<Platform::ObjC::id>(field->GetUserData())) : std::string("none");
    };
    ASSERT_EQ(1, count());
    const struct
    {
        const char* what;
        D::Point knob;
        int pixels;
    } gestures[] = {{"a drag of the count's knob", {50, 70}, -13}, {"a click on the spread's knob", {250, 70}, 0}};
    // The count's edits begun: each gesture reaches the count, the spread's through the formula and its link.
    EditorTests::CCounter edits;
    SkinEngine::ParamObject* countParam
        = SkinEngine::FindParam(window.GetSkinModel().GetObjects(), "voices.count", false);
    ASSERT_NE(nullptr, countParam);
    countParam->GetBeginCaptureEvent().AddListener(edits);
    for (const auto& gesture : gestures) {
        SCOPED_TRACE(gesture.what);
        const int editsBefore = edits.count;
        D::Point at = OnScreen(gesture.knob);
        D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
        D::Desktop::Get().MouseMove(at);
        D::Desktop::Get().MouseDown(0);
        for (int moved = 0; moved > gesture.pixels; --moved) {
            --at.y;
            D::Desktop::Get().MouseMove(at);
        }
        D::Desktop::Get().MouseUp(0);
        D::Desktop::Get().MouseMove(D::Point{5, 5});
        D::RunLoop::Current()->AdvanceAndRun(200);
        EXPECT_EQ(editsBefore + 1, edits.count) << "the gesture did not reach the count";
        EXPECT_FALSE(window.GetSkinData().IsCapturing()) << "an edit left open";
        EXPECT_EQ(1, count());
        EXPECT_EQ(std::to_string(count()), box().substr(0, box().find(' ')));
        EXPECT_EQ("1", SavedEntry(SavedState(), "voices.count"));
    }
    countParam->GetBeginCaptureEvent().RemoveListener(&edits);
    ReopenWith(SavedState());
    EXPECT_EQ(1, count());
    EXPECT_EQ("1", box().substr(0, box().find(' ')));
}

namespace {

// A road by which the count of the items moves while a box of theirs holds the keys, and the count it leaves.
struct SCountMove
{
    const char* name;
    enum ERoad
    {
        eMenuUndo,
        eMenuRedo,
        eHostsGlide,
        eHostsLink
    } road;
    int count;
};

void PrintTo(const SCountMove& move, std::ostream* out)
{
    *out << move.name;
}

const SCountMove kCountMoves[] = {
    {"UndoFromARightClicksMenu", SCountMove::eMenuUndo, 3},
    {"RedoFromARightClicksMenu", SCountMove::eMenuRedo, 6},
    {"AGlideTheHostsRateStartsThroughALink", SCountMove::eHostsGlide, 2},
    {"TheHostsDepthThroughALink", SCountMove::eHostsLink, 2},
};

class SettingsMenuCountMoves : public SettingsMenu, public ::testing::WithParamInterface<SCountMove>
{
protected:
    // A's three items, each with a level at 50 and a box on it, under the count's box. With the host's links, the
    // host's rate drives an animator gliding the count and its depth drives the count (three at the plug-in's
    // defaults); the menu's rows go without them, as a state read passes links on again.
    static std::string Skin(bool hostLinks)
    {
        return SkinEngine::Testing::WriteSkinFile("count-moves.xml",
            std::string("<SKIN width=\"640\" height=\"400\" background_color=\"#202428\"><MODEL>"
                        "<COLLECTION id=\"A\" count=\"3\" min_count=\"1\" max_count=\"6\" persistent=\"true\">"
                        "<PARAM id=\"$item_id$.level\" max=\"100\" default=\"50\" persistent=\"true\"/></COLLECTION>")
                + (hostLinks ? "<PARAM_ANIMATOR id=\"glide\" param_id=\"A.count\" duration_ms=\"120\"/>"
                               "<PARAM_LINK from=\"dsp.input6\" to=\"glide\" formula=\"x*5+1\"/>"
                               "<PARAM_LINK from=\"dsp.input5\" to=\"A.count\" formula=\"x/10-4\"/>"
                             : "")
                + "</MODEL><COLUMN><ROW><CELL width=\"100\" height=\"30\"><PARAM_TEXT_EDIT_BOX param_id=\"A.count\" "
                  "width=\"90\" height=\"20\"/></CELL></ROW><ROW><FOREACH collection_id=\"A\"><CELL width=\"100\" "
                  "height=\"30\"><PARAM_TEXT_EDIT_BOX param_id=\"$A_item_id$.level\" width=\"90\" height=\"20\"/>"
                  "</CELL></FOREACH></ROW></COLUMN></SKIN>");
    }
    // The skin's model, the count and an item's level.
    SkinEngine::CSkinModel& Model() { return skinWindow->GetSkinWindow().GetSkinModel(); }
    int Count()
    {
        const auto* items = SkinEngine::FindCollection(Model().GetObjects(), "A", false);
        return items ? items->GetCount() : -1;
    }
    SkinEngine::ParamObject* Level(int item)
    {
        return SkinEngine::FindParam(Model().GetObjects(), ("A[" + std::to_string(item) + "].level").c_str(), false);
    }
    // The number each shown text field holds, in their order: the count's box, then the items'.
    std::vector<float> Shown()
    {
        std::vector<float> shown;
        for (const auto& box : Boxes())
            shown.push_back(std::stof(box.first));
        return shown;
    }
    // The shown text fields of the editor in their order, with where they are on the screen.
    std::vector<std::pair<std::string, D::Point>> Boxes()
    {
        std::vector<std::pair<std::string, D::Point>> boxes;
        std::function<void(D::View&)> walk = [&boxes, &walk](D::View& view) {
            const auto object = static_cast<Platform::ObjC::id>(view.GetUserData());
            if (object && !view.IsHiddenOrHasHiddenAncestor() && KitTest::IsKitKind(object, "NSTextField"))
                boxes.emplace_back(KitTest::LabelOf(object), KitTest::CentreOnScreen(view));
            for (D::View* sub : view.GetSubviews())
                walk(*sub);
        };
        walk(*Desktop()->GetContentView());
        return boxes;
    }
    // A click into a box (the press selects its text), the text typed, then the key (none: the edit stays open).
    void TypeInto(size_t box, const char* text, const char* key)
    {
        const std::vector<std::pair<std::string, D::Point>> boxes = Boxes();
        ASSERT_LT(box, boxes.size());
        ClickAt(boxes[box].second);
        D::Desktop::Get().Type(text);
        if (key)
            D::Desktop::Get().PressKey(key);
        D::RunLoop::Current()->RunPending();
    }
    // Undo or Redo from the menu of a right click on the skin's background.
    void FromTheMenu(const char* item)
    {
        Choose(
            item, [] {}, D::Point{5, 5}, 1);
    }
};

std::string CountMoveName(const ::testing::TestParamInfo<SCountMove>& info)
{
    return info.param.name;
}

} // namespace

// A number typed into the first item's box, not confirmed, when the items' count moves by a road that leaves the box
// the keys: an Undo or Redo from a right click's menu (of a count typed in its box), a glide the host's rate starts
// through a link, the host's depth through a link. The count's change ends the edit: the value's edit ended, the
// number dropped, the box showing the value (also after a click on the background). The session written after the
// next numbers typed holds what the boxes show, and each number is a step of its own: Undo takes the last back alone.
TEST_P(SettingsMenuCountMoves, AnItemsBoxTypedInWhenTheCountMovesLeavesNoEditOpen)
{
    const SCountMove& move = GetParam();
    const bool hostLinks = move.road == SCountMove::eHostsGlide || move.road == SCountMove::eHostsLink;
    const std::string skin = Skin(hostLinks);
    ChoosePresetSkin(skin);
    ASSERT_EQ(3, Count());
    if (!hostLinks) {
        TypeInto(0, "6", "Tab");
        ASSERT_EQ(6, Count());
    }
    if (move.road == SCountMove::eMenuRedo) {
        FromTheMenu("Undo");
        ASSERT_EQ(3, Count());
    }
    SkinEngine::ParamObject* first = Level(0);
    ASSERT_NE(nullptr, first);
    TypeInto(1, "80", nullptr);
    ASSERT_TRUE(first->IsCapturing()) << "typing began no edit";

    switch (move.road) {
    case SCountMove::eMenuUndo: FromTheMenu("Undo"); break;
    case SCountMove::eMenuRedo: FromTheMenu("Redo"); break;
    case SCountMove::eHostsGlide: HostMoves(EHostMove::eAutomation, 6, 0.2f, 0); break;
    case SCountMove::eHostsLink: HostMoves(EHostMove::eAutomation, 5, 60.0f, 0); break;
    }
    // The host's value reaches the skin on the proxies' timer, the glide on its ticks: 10 ms at a time, at most two
    // seconds of them.
    for (int ran = 0; Count() != move.count && ran < 200; ++ran)
        D::RunLoop::Current()->AdvanceAndRun(10);
    ASSERT_EQ(move.count, Count()) << "the road did not move the count within two seconds";
    ASSERT_EQ(first, Level(0)) << "the first item was built again";
    EXPECT_FALSE(first->IsCapturing()) << "the edit of the first item's level stayed open";
    ClickAt(OnScreen(kCorner));
    EXPECT_FALSE(first->IsCapturing()) << "a click on the background did not end the first item's edit";
    EXPECT_FALSE(skinWindow->GetSkinWindow().GetSkinData().IsCapturing()) << "an edit stayed open";
    EXPECT_FLOAT_EQ(50.0f, first->GetValue()) << "the number typed before the count moved was set";
    std::vector<float> shown = Shown();
    ASSERT_EQ(size_t(1 + move.count), shown.size());
    EXPECT_FLOAT_EQ(50.0f, shown[1]);

    TypeInto(1, "77", "Return");
    TypeInto(2, "33", "Return");
    EXPECT_FLOAT_EQ(77.0f, first->GetValue());
    EXPECT_FLOAT_EQ(33.0f, Level(1)->GetValue());
    EXPECT_FALSE(skinWindow->GetSkinWindow().GetSkinData().IsCapturing());
    const std::string state = SavedState();
    shown = Shown();
    ASSERT_EQ(size_t(1 + move.count), shown.size());
    EXPECT_EQ(std::to_string(move.count), SavedEntry(state, "A.count")) << state;
    for (int item = 0; item < move.count; ++item) {
        const std::string saved = SavedEntry(state, "A[" + std::to_string(item) + "].level");
        EXPECT_FLOAT_EQ(shown[1 + size_t(item)], saved.empty() ? 50.0f : std::stof(saved)) << item << ": " << state;
    }
    FromTheMenu("Undo");
    EXPECT_FLOAT_EQ(50.0f, Level(1)->GetValue()) << "Undo did not take the last number back";
    EXPECT_FLOAT_EQ(77.0f, Level(0)->GetValue()) << "Undo took more than the last number back";
    std::filesystem::remove(skin);
}

INSTANTIATE_TEST_SUITE_P(Roads, SettingsMenuCountMoves, ::testing::ValuesIn(kCountMoves), CountMoveName);
