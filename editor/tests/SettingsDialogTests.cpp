// The settings dialog and its panes on the offscreen desktop, driven by clicks and modal scripts.
#include "editor/settings/CPluginSettingsDialog.h"

#include "framework/audio/CAutomationSetting.h"
#include "framework/audio/CMIDICCMessage.h"
#include "framework/audio/CMIDICCSetting.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/CBool.h"
#include "framework/gui/INativeLayer.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/kit/Kit.h"
#include "testsupport/core/CTempFolder.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// The dialog edits the very objects held in these collections, so the tests check results by
// reading the rows back with GetAt rather than by asking the widgets.
typedef CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting> MIDISettings;
typedef CoreUtilities::TDynamicCollection<CAutomationSetting, IAutomationSetting> AutomationSettings;
typedef DataModel::GUIWidgets::CGUISysParamCheckBox CheckBox;

// Named parameters as the dialog shows them.
class CParams : public CPluginSettingsDialog::Params
{
public:
    // Names the parameters P0, P1 and so on. Each one is held by pointer, so references given out
    // by GetAt stay valid when the vector grows.
    explicit CParams(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_params.emplace_back(std::make_unique<DataModel::Objects::CCaptureParam>());
            m_params.back()->GetParamInfo().CopyFrom(
                DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 1.0f, ("P" + std::to_string(i)).c_str(), "Hz"));
        }
    }
    int GetCount() const override { return static_cast<int>(m_params.size()); }
    // The index is not checked; callers must keep it between 0 and GetCount() - 1.
    const DataModel::TIConstCaptureObject<float, DataModel::Objects::IConstParamInfo>& GetAt(int i) const override
    {
        return *m_params[i];
    }

private:
    std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_params;
};

// A parent window, the last message with its proxy, settings of three rows and the four flags.
class SettingsDialog : public ::testing::Test
{
protected:
    // The order matters: the native layer is installed before the parent window opens, and the
    // proxy comes last because it needs that window's timer provider. The two automation rows
    // match the two output parameters.
    SettingsDialog() : inputs(3), outputs(2), skinPath("/skins/a.xml")
    {
        GUI::COSXNativeLayer::Install();
        NativeTest::CDesktopFixture::Open(parent, Core::C2DPoint(0, 0), Core::C2DSize(100, 100));
        proxy = std::make_unique<CConstMIDICCMessageTimerProxy>(message, parent.GetTimerProvider());
        Resize(inputSettings, 3);
        Resize(outputSettings, 2);
        automation.GetElements().Resize(2, true);
    }
    // The proxy was given the parent's timer provider, so it goes before the native window does.
    ~SettingsDialog() override
    {
        proxy.reset();
        parent.DestroyNativeWindow();
    }
    static void Resize(MIDISettings& settings, int count) { settings.GetElements().Resize(count, true); }
    // In preset mode the dialog gets the four "use global" flags; otherwise it gets four null
    // pointers, which is how it knows to leave out the boxes. The dialog works on the fixture's
    // own members, so it must not outlive the test body.
    std::unique_ptr<CPluginSettingsDialog> Make(bool presetMode)
    {
        auto dialog = std::make_unique<CPluginSettingsDialog>(*proxy, skinPath, inputs, inputSettings, outputs,
            outputSettings, automation, presetMode ? &useGlobalSkin : nullptr, presetMode ? &useGlobalInput : nullptr,
            presetMode ? &useGlobalOutput : nullptr, presetMode ? &useGlobalAutomation : nullptr);
        dialog->SetVisible(false);
        EXPECT_TRUE(dialog->Create(*parent.GetContentWidget()));
        dialog->SetVisible(true);
        return dialog;
    }
    // Shows the dialog's tab of that index.
    static void SelectTab(CPluginSettingsDialog& dialog, int index)
    {
        using Platform::Kit::Selector;
        // Goes to the native tab view directly, so selecting a tab does not depend on where its
        // label is drawn.
        const Platform::ObjC::id tabs = static_cast<Platform::ObjC::id>(dialog.GetTabs().GetNativeHandle());
        Platform::ObjC::objc_msgSend(tabs, Selector("selectTabViewItem:"),
            Platform::ObjC::objc_msgSend<Platform::ObjC::id>(tabs, Selector("tabViewItemAtIndex:"), index));
        // Lets work queued by the switch finish, so that the newly shown pane is ready for a click
        // or a drawing.
        D::RunLoop::Current()->RunPending();
    }
    // Clicks the middle of a widget.
    static void ClickOn(GUI::IWidget& widget)
    {
        // The click is sent to a point on the desktop, not to the widget itself. The widget's tab
        // must therefore be showing, or whatever lies at that point gets the click; tests call
        // SelectTab first for panes other than the first.
        const Core::C2DPoint at = widget.GetScreenPosition();
        const Core::C2DSize size = widget.GetSize();
        D::Desktop::Get().Click(D::Point{at.x + size.cx / 2, at.y + size.cy / 2});
    }
    // The pane's controls of a kind, in creation order.
    template <class W>
    static std::vector<W*> Controls(const CSettingsPane& pane)
    {
        // Keeping the pane's order is what lets tests pick a row's control by index. Classes
        // derived from W are found too.
        std::vector<W*> found;
        for (const auto& widget : pane.GetWidgets())
            if (W* w = dynamic_cast<W*>(widget.get()))
                found.push_back(w);
        return found;
    }
    // Whether every control of the pane (native ones but except, and the range text controls) is so.
    static bool AllEnabledBut(const CSettingsPane& pane, const GUI::IWidget* except, bool enabled)
    {
        // With a null except no widget is skipped. Otherwise the skipped one, normally the "use
        // global" box, may be in either state.
        for (const auto& widget : pane.GetWidgets())
            if (widget.get() != except && widget->IsEnabled() != enabled)
                return false;
        // Light widgets of other kinds are passed over; only the range texts are expected to
        // follow the enabled state.
        for (const auto& light : pane.GetLightWidgets())
            if (dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl*>(light.get())
                && light->IsEnabled() != enabled)
                return false;
        return true;
    }

    // Members are built in this order and destroyed in reverse, so the clock and desktop outlive
    // the parent window, and the message outlives the proxy that reads it.
    D::ManualClock clock;
    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow parent;
    CMIDICCMessage message;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> proxy;
    CParams inputs;
    CParams outputs;
    MIDISettings inputSettings;
    MIDISettings outputSettings;
    AutomationSettings automation;
    DataModel::CCaptureText skinPath;
    // All four flags start false, so in preset mode each pane begins with its own settings and
    // enabled controls unless a test sets a flag before calling Make.
    DataModel::CBool useGlobalSkin{false};
    DataModel::CBool useGlobalInput{false};
    DataModel::CBool useGlobalOutput{false};
    DataModel::CBool useGlobalAutomation{false};
};

} // namespace

TEST_F(SettingsDialog, TabsFollowTheSettingsCollections)
{
    // The automation collection keeps its two rows in every case. Its tab still vanishes in the
    // second case, which shows that it depends on the output settings and not on its own rows.
    const struct
    {
        int inputs;
        int outputs;
        std::vector<std::string> tabs;
    } cases[] = {
        {3, 2, {"Skin", "MIDI Input", "MIDI Output", "Automation Output"}},
        {3, 0, {"Skin", "MIDI Input"}},
        {0, 0, {"Skin"}},
    };
    for (const auto& c : cases) {
        Resize(inputSettings, c.inputs);
        Resize(outputSettings, c.outputs);
        // The collections are resized first and a new dialog is made for each case, since the tabs
        // are built from the sizes found at that time.
        auto dialog = Make(true);
        std::vector<std::string> tabs(dialog->GetTabLabels().begin(), dialog->GetTabLabels().end());
        EXPECT_EQ(c.tabs, tabs);
    }
}

TEST_F(SettingsDialog, GlobalModeShowsNoUseGlobalBoxAndEnablesEverything)
{
    // Without the flags there is nothing that could disable a pane, so every control is expected
    // to be enabled, with no exception passed.
    auto dialog = Make(false);
    for (CSettingsPane* pane : std::vector<CSettingsPane*>{&dialog->GetSkinPane(), &dialog->GetMIDIInputPane(),
             &dialog->GetMIDIOutputPane(), &dialog->GetAutomationPane()}) {
        EXPECT_EQ(nullptr, pane->GetUseGlobalCheckBox());
        EXPECT_TRUE(AllEnabledBut(*pane, nullptr, true));
    }
    EXPECT_TRUE(dialog->GetSkinPane().GetPathEditBox().IsEnabled());
}

TEST_F(SettingsDialog, UseGlobalBoxDisablesEveryControlOfItsPane)
{
    // Set before the dialog exists, so the pane has to take its first state from the flag and not
    // only from a later click.
    useGlobalInput.SetValue(true);
    auto dialog = Make(true);
    CMIDICCSettingsPane& pane = dialog->GetMIDIInputPane();
    GUI::IWidget* box = pane.GetUseGlobalCheckBox();
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(AllEnabledBut(pane, box, false));
    // The output pane has its own flag, still false, so its controls must be untouched by the
    // input pane's flag.
    EXPECT_TRUE(AllEnabledBut(dialog->GetMIDIOutputPane(), dialog->GetMIDIOutputPane().GetUseGlobalCheckBox(), true));
    // Clicking the box writes the flag at once and enables the controls; again disables them.
    SelectTab(*dialog, 1);
    ClickOn(*box);
    EXPECT_FALSE(useGlobalInput.GetValue());
    EXPECT_TRUE(AllEnabledBut(pane, box, true));
    // Moves the clock past the double-click time so that the next click counts as a separate
    // single click.
    D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
    ClickOn(*box);
    EXPECT_TRUE(useGlobalInput.GetValue());
    EXPECT_TRUE(AllEnabledBut(pane, box, false));
}

TEST_F(SettingsDialog, SkinPaneDisablesPathAndBrowseWhileTheGlobalSkinIsUsed)
{
    useGlobalSkin.SetValue(true);
    auto dialog = Make(true);
    EXPECT_FALSE(dialog->GetSkinPane().GetPathEditBox().IsEnabled());
    EXPECT_FALSE(dialog->GetSkinPane().GetBrowseButton().IsEnabled());
    // Using the global skin only disables the controls; the preset's own path is kept for when the
    // flag is turned off.
    EXPECT_STREQ("/skins/a.xml", skinPath.GetValue());
}

TEST_F(SettingsDialog, BrowseTakesTheChosenFileAndCancelKeepsThePath)
{
    auto dialog = Make(true);
    // The answer must be waiting before the click, because the click itself opens the file panel.
    Platform::Kit::PushPanelAnswer("/skins/b.xml");
    ClickOn(dialog->GetSkinPane().GetBrowseButton());
    EXPECT_STREQ("/skins/b.xml", skinPath.GetValue());
    Platform::Kit::PushPanelCancel();
    // The same button is clicked twice, so the double-click time has to pass in between.
    D::RunLoop::Current()->AdvanceAndRun(D::Desktop::kDoubleClickMs + 100);
    ClickOn(dialog->GetSkinPane().GetBrowseButton());
    EXPECT_STREQ("/skins/b.xml", skinPath.GetValue());
}

TEST_F(SettingsDialog, LearnTakesTheLastMessageAndOneRowLearnsAtATime)
{
    // The message came and the proxy's timer ticked: the dialog shows it and Learn takes it.
    message.SetChannel(3);
    message.SetNumber(20);
    // Calling the timer by hand makes the proxy pick up the message without waiting for the clock.
    proxy->OnTimer();
    auto dialog = Make(false);
    std::vector<CheckBox*> boxes = Controls<CheckBox>(dialog->GetMIDIInputPane());
    // "All Parameters" enable, then per row: enable, Learn.
    ASSERT_EQ(7u, boxes.size());
    // With one box for "All Parameters" and two per row, row r has its enable box at 1 + 2r and
    // its Learn box at 2 + 2r. Three rows give 1 + 3 * 2 = 7 boxes.
    CheckBox* learn0 = boxes[2];
    CheckBox* learn1 = boxes[4];
    SelectTab(*dialog, 1);
    ClickOn(*learn0);
    EXPECT_EQ(3, inputSettings.GetAt(0).GetChannel());
    EXPECT_EQ(20, inputSettings.GetAt(0).GetNumber());
    // Starting row 1 ends learning in row 0. Row 1 also takes the message already received, so it
    // gets channel 3 at once.
    ClickOn(*learn1);
    EXPECT_EQ(0, learn0->IsChecked());
    EXPECT_EQ(3, inputSettings.GetAt(1).GetChannel());
    // A later message goes only to the row still learning: row 1 moves on to 7 and 64 while row 0
    // keeps 3 and 20.
    message.SetChannel(7);
    message.SetNumber(64);
    proxy->OnTimer();
    EXPECT_EQ(7, inputSettings.GetAt(1).GetChannel());
    EXPECT_EQ(64, inputSettings.GetAt(1).GetNumber());
    EXPECT_EQ(3, inputSettings.GetAt(0).GetChannel());
    EXPECT_EQ(20, inputSettings.GetAt(0).GetNumber());
}

TEST_F(SettingsDialog, AllParametersWritesOneColumnOfEveryRow)
{
    auto dialog = Make(false);
    // Building changes no row.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0, inputSettings.GetAt(i).GetChannel());
    // One field belongs to "All Parameters" and two to each row, so 1 + 3 * 2 = 7. The channel
    // field of row r is at 1 + 2r, which makes index 3 row 1's channel.
    auto edits = Controls<DataModel::GUIWidgets::CGUISysParamTextEditBox>(dialog->GetMIDIInputPane());
    ASSERT_EQ(7u, edits.size());
    auto& all = edits[0]->GetControl();
    // The edit goes through the control's own begin, set and end sequence instead of typed keys,
    // so the pane's tab need not be showing.
    all.BeginCapture();
    all.SetValue("5");
    all.EndCapture();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(5, inputSettings.GetAt(i).GetChannel());
    // A row can still be changed by itself afterwards: only row 1 becomes 9, and its neighbours
    // keep the 5 written to all.
    auto& row1 = edits[3]->GetControl();
    row1.BeginCapture();
    row1.SetValue("9");
    row1.EndCapture();
    EXPECT_EQ(9, inputSettings.GetAt(1).GetChannel());
    EXPECT_EQ(5, inputSettings.GetAt(0).GetChannel());
    EXPECT_EQ(5, inputSettings.GetAt(2).GetChannel());
}

TEST_F(SettingsDialog, ChannelRangesOfTheInputAndOutputPanes)
{
    auto dialog = Make(false);
    auto input = Controls<DataModel::GUIWidgets::CGUISysParamTextEditBox>(dialog->GetMIDIInputPane());
    auto output = Controls<DataModel::GUIWidgets::CGUISysParamTextEditBox>(dialog->GetMIDIOutputPane());
    ASSERT_FALSE(input.empty());
    ASSERT_FALSE(output.empty());
    // Index 1 is the first row's channel field in both panes. The same text "0" is entered in
    // each, so a different result can only come from the panes' ranges.
    for (auto* box : {input[1], output[1]}) {
        box->GetControl().BeginCapture();
        box->GetControl().SetValue("0");
        box->GetControl().EndCapture();
    }
    EXPECT_EQ(0, inputSettings.GetAt(0).GetChannel());
    // The output pane's lowest channel is 1, so the 0 ends up as 1 there, while the input pane
    // accepts 0 as it is.
    EXPECT_EQ(1, outputSettings.GetAt(0).GetChannel());
}

TEST_F(SettingsDialog, AutomationAllParametersThenOneRowOff)
{
    // Both rows start off so that the click on "All Parameters" has a visible effect on each.
    automation.GetAt(0).Enable(false);
    automation.GetAt(1).Enable(false);
    auto dialog = Make(false);
    std::vector<CheckBox*> boxes = Controls<CheckBox>(dialog->GetAutomationPane());
    // One box for "All Parameters" and one for each of the two rows, so box 1 is row 0.
    ASSERT_EQ(3u, boxes.size());
    // Tabs count from 0 in the order Skin, MIDI Input, MIDI Output, Automation Output.
    SelectTab(*dialog, 3);
    ClickOn(*boxes[0]);
    EXPECT_TRUE(automation.GetAt(0).IsEnabled());
    EXPECT_TRUE(automation.GetAt(1).IsEnabled());
    ClickOn(*boxes[1]);
    EXPECT_FALSE(automation.GetAt(0).IsEnabled());
    EXPECT_TRUE(automation.GetAt(1).IsEnabled());
}

TEST_F(SettingsDialog, OkReturnsTrueAndCancelOrClosingReturnFalse)
{
    const struct
    {
        const char* how;
        bool result;
    } cases[] = {{"ok", true}, {"cancel", false}, {"close", false}};
    for (const auto& c : cases) {
        auto dialog = Make(true);
        const std::string how = c.how;
        // RunModal does not return until the dialog closes, so the closing action is set up
        // beforehand and runs from inside the modal loop.
        Platform::Kit::SetModalHook([&](Platform::ObjC::id) {
            if (how == "ok")
                ClickOn(dialog->GetOkButton());
            else if (how == "cancel")
                ClickOn(dialog->GetCancelButton());
            else
                dialog->DestroyNativeWindow();
        });
        EXPECT_EQ(c.result, dialog->RunModal()) << c.how;
        // The hook refers to this pass's dialog and name, so it is cleared before they go out of
        // scope.
        Platform::Kit::SetModalHook(nullptr);
        // However the dialog was closed, its native window must be gone once RunModal has
        // returned.
        EXPECT_EQ(nullptr, dialog->GetContentWidget()) << c.how;
    }
}

// Ok is the dialog's default button: Return (or Enter) presses it wherever the focus is, and a channel typed in a
// field before it is kept.
TEST_F(SettingsDialog, ReturnPressesOkWhereverTheFocusIs)
{
    const struct
    {
        const char* where;
        const char* key;
        int tab;
        bool checkBox; // else a field of the tab's, with a channel typed in, or nothing when the tab has none
    } cases[] = {{"nowhere", "Return", 0, false}, {"a channel field", "Return", 1, false},
        {"a channel field, with Enter", "Enter", 1, false}, {"a check box", "Return", 3, true}};
    for (const auto& c : cases) {
        // Two cases type a 7 into this row. Putting it back to 1 keeps the second from passing on
        // the value left by the first.
        inputSettings.GetAt(0).SetChannel(1);
        auto dialog = Make(false);
        Platform::Kit::SetModalHook([&](Platform::ObjC::id) {
            // Key presses go to the window in front, so the dialog has to be raised before any are
            // sent.
            dialog->BringToFront();
            SelectTab(*dialog, c.tab);
            if (c.checkBox) {
                ClickOn(*Controls<CheckBox>(dialog->GetAutomationPane())[0]);
            } else if (c.tab == 1) {
                ClickOn(*Controls<DataModel::GUIWidgets::CGUISysParamTextEditBox>(dialog->GetMIDIInputPane())[1]);
                // Command-A selects the field's whole text, so typing 7 replaces the old 1 instead
                // of being added to it.
                D::Desktop::Get().SetModifiers(D::kModifierCommand);
                D::Desktop::Get().Type("a");
                D::Desktop::Get().SetModifiers(0);
                D::Desktop::Get().Type("7");
            }
            // Nothing ends the text edit first, so this one key press must both store the typed
            // channel and press Ok.
            D::Desktop::Get().PressKey(c.key);
        });
        EXPECT_TRUE(dialog->RunModal()) << c.where;
        Platform::Kit::SetModalHook(nullptr);
        if (c.tab == 1 && !c.checkBox) {
            EXPECT_EQ(7, inputSettings.GetAt(0).GetChannel()) << c.where;
        }
    }
}

TEST_F(SettingsDialog, ReopeningTheWindowAddsNoSecondListener)
{
    auto dialog = Make(true);
    // Closing and creating again runs the window's construction twice on one dialog object.
    // Listeners from the first round must not be left to answer the Ok click a second time.
    dialog->DestroyNativeWindow();
    ASSERT_TRUE(dialog->Create(*parent.GetContentWidget()));
    Platform::Kit::SetModalHook([&](Platform::ObjC::id) { ClickOn(dialog->GetOkButton()); });
    EXPECT_TRUE(dialog->RunModal());
}

TEST_F(SettingsDialog, EscapeClosesLikeCancel)
{
    auto dialog = Make(true);
    Platform::Kit::SetModalHook([&](Platform::ObjC::id) {
        // As with Return, the dialog must be in front to receive the key.
        dialog->BringToFront();
        D::Desktop::Get().KeyDown(D::kKeyCodeEscape, u'\x1b');
    });
    EXPECT_FALSE(dialog->RunModal());
    EXPECT_EQ(nullptr, dialog->GetContentWidget());
}

TEST_F(SettingsDialog, MIDIInputPaneDrawsItsRows)
{
    auto dialog = Make(true);
    SelectTab(*dialog, 1);
    D::Window* window = Platform::Kit::DesktopWindowOf(dialog->GetWindow());
    ASSERT_NE(nullptr, window);
    // Draws at once, so the saved picture holds the finished pane.
    window->DisplayAll();
    // Header, two spacers, "All Parameters" and three rows.
    const GUI::IWidget* background = dialog->GetMIDIInputPane().GetContent();
    ASSERT_NE(nullptr, background);
    EXPECT_GT(background->GetSize().cy, 150);
    EXPECT_GT(background->GetSize().cx, 500);
    EXPECT_GE(dialog->GetContentWidget()->GetSize().cy, 540 + 25);
    const CTempFolder snapshots("settings-snapshot");
    // Only the saving is checked here, not the picture's content; the size checks above cover the
    // layout.
    EXPECT_TRUE(window->SaveToPNG(snapshots.Path("settings-midi-input.png")));
}

TEST_F(SettingsDialog, TheBrowseButtonShowsItsTitle)
{
    auto dialog = Make(true);
    using Platform::Kit::Selector;
    // Reads the title from the native button itself, so the check covers what the platform control
    // holds and not just what the widget was told.
    const Platform::ObjC::id button
        = static_cast<Platform::ObjC::id>(dialog->GetSkinPane().GetBrowseButton().GetNativeHandle());
    const Platform::ObjC::id title = Platform::ObjC::objc_msgSend<Platform::ObjC::id>(button, Selector("title"));
    EXPECT_STREQ("Browse...", Platform::ObjC::objc_msgSend<const char*>(title, Selector("UTF8String")));
}

TEST_F(SettingsDialog, ResponseListsOfferEveryCurve)
{
    auto dialog = Make(true);
    const auto lists = Controls<DataModel::GUIWidgets::CGUISysParamDropDownList>(dialog->GetMIDIInputPane());
    ASSERT_FALSE(lists.empty());
    // Every list is compared with the shared count, so a curve added there but not offered by the
    // "All Parameters" list or a row's list fails here.
    for (auto* list : lists)
        EXPECT_EQ(DataModel::Objects::kResponseCurveCount, list->GetItemCount());
}

TEST_F(SettingsDialog, BuildingTheWindowPutsTheCursorBack)
{
    GUI::INativeLayer& layer = GUI::GetNativeLayer();
    // Taken before Make, since the point is that building the dialog leaves the cursor as it found
    // it.
    const NativeCursorRef before = layer.GetCurrentCursor();
    auto dialog = Make(true);
    EXPECT_EQ(before, layer.GetCurrentCursor());
}

TEST_F(SettingsDialog, LearnWithNothingReceivedKeepsTheRowUntilAMessageArrives)
{
    // Values other than the defaults, so that a Learn click that wrote an empty message into the
    // row would show. The proxy's timer has not run yet, so there is nothing to learn.
    inputSettings.GetAt(0).SetChannel(2);
    inputSettings.GetAt(0).SetNumber(9);
    auto dialog = Make(false);
    SelectTab(*dialog, 1);
    std::vector<CheckBox*> boxes = Controls<CheckBox>(dialog->GetMIDIInputPane());
    ASSERT_EQ(7u, boxes.size());
    CheckBox* learn0 = boxes[2];
    ClickOn(*learn0);
    // Without this check a click that missed the button would also leave 2 and 9 in place, and the
    // next two checks would pass for the wrong reason.
    ASSERT_EQ(1, learn0->IsChecked()) << "the click reached the Learn button";
    EXPECT_EQ(2, inputSettings.GetAt(0).GetChannel());
    EXPECT_EQ(9, inputSettings.GetAt(0).GetNumber());
    message.SetChannel(5);
    message.SetNumber(40);
    // The row is still learning, so the first message to arrive is written to it without another
    // click.
    proxy->OnTimer();
    EXPECT_EQ(5, inputSettings.GetAt(0).GetChannel());
    EXPECT_EQ(40, inputSettings.GetAt(0).GetNumber());
}

// As drawn: the MIDI Input pane is one background to its edges, and its Min and Max values grey out with
// the rest of its controls while "Use global setting" is on.
TEST_F(SettingsDialog, MIDIInputPaneFillsItsTabAndGreysItsRangesWithTheOtherControls)
{
    // Removing the outputs leaves just the Skin and MIDI Input tabs, which fixes where the label
    // clicked below lies.
    Resize(outputSettings, 0);
    useGlobalInput.SetValue(true);
    auto dialog = Make(true);
    D::Window* window = Platform::Kit::DesktopWindowOf(dialog->GetWindow());
    ASSERT_NE(nullptr, window);
    // "MIDI Input" is the right one of the two tabs centred over the tab view.
    const Core::C2DPoint tabs = dialog->GetTabs().GetScreenPosition();
    // 30 to the right of the middle falls on the right-hand label, and 11 down is within the row
    // of labels.
    D::Desktop::Get().Click(D::Point{tabs.x + dialog->GetTabs().GetSize().cx / 2 + 30, tabs.y + 11});
    const auto draw = [&] {
        // Pending work runs before drawing, so changes caused by a click are in the picture.
        D::RunLoop::Current()->RunPending();
        window->DisplayAll();
    };
    draw();
    const D::Rect content = window->GetContentRect();
    // Callers pass screen positions while the window is read from its own corner, so the content
    // origin is subtracted: a point 3 inside the content on both axes reads pixel (3, 3).
    const auto pixel = [&](int x, int y) { return window->GetPixel(D::Point{x - content.x, y - content.y}); };
    CMIDICCSettingsPane& pane = dialog->GetMIDIInputPane();
    const Core::C2DPoint at = pane.GetScreenPosition();
    const Core::C2DSize size = pane.GetSize();
    // Taken just inside the top left corner and used as the reference for the other corners, which
    // must match it exactly.
    const uint32_t background = pixel(at.x + 3, at.y + 3);
    EXPECT_EQ(0xFFFFFFFFu, background);
    // Below, beside and at the far corner of the three rows.
    EXPECT_EQ(background, pixel(at.x + 10, at.y + size.cy - 10));
    EXPECT_EQ(background, pixel(at.x + size.cx - 10, at.y + 10));
    EXPECT_EQ(background, pixel(at.x + size.cx - 10, at.y + size.cy - 10));

    // The darkest green of each Min and Max value's pixels.
    const Core::C2DPoint origin = pane.GetContent()->GetScreenPosition();
    // Reads the pixels of the last drawing, so draw must be called after a state change and before
    // this.
    const auto inks = [&] {
        std::vector<int> darkest;
        for (const auto& light : pane.GetLightWidgets()) {
            if (!dynamic_cast<DataModel::GUIWidgets::CGUIParamTextControl*>(light.get()))
                continue;
            const Core::C2DPoint p = light->GetNativePosition();
            const Core::C2DSize s = light->GetGraphics().GetSize();
            // Starts at the brightest value and only goes down. The text is darker than its white
            // background, so the minimum is the colour of the strokes; an area without text would
            // give 255.
            int ink = 255;
            // The light widget's position is relative to the pane's content, so the content's
            // screen origin is added before reading each pixel.
            for (int y = 0; y < s.cy; ++y)
                for (int x = 0; x < s.cx; ++x)
                    ink = std::min(ink, int((pixel(origin.x + p.x + x, origin.y + p.y + y) >> 8) & 0xFF));
            darkest.push_back(ink);
        }
        return darkest;
    };
    const std::vector<int> disabled = inks();
    // Three rows with a Min and a Max value each.
    ASSERT_EQ(6u, disabled.size());
    // Disabled text must stay at 120 or above and enabled text below 80. The gap between the
    // limits keeps the two states clearly apart.
    for (int ink : disabled)
        EXPECT_GE(ink, 120) << "black while disabled";
    ClickOn(*pane.GetUseGlobalCheckBox());
    draw();
    // Makes sure the click really turned the flag off before the colours are judged as those of
    // enabled controls.
    ASSERT_FALSE(useGlobalInput.GetValue());
    for (int ink : inks())
        EXPECT_LT(ink, 80) << "grey while enabled";
}
