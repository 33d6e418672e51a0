#include "../WidgetsTestSupport.h"

#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUISysParamCheckBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUISysParamFineEditDialog.h"
#include "framework/datamodel/guiwidgets/CGUISysStringFineEditDialog.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysStringEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTooltip.h"
#include "framework/datamodel/guiwidgets/CGUISysStringTooltip.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace Morvik::DataModel::GUIWidgets;
using Morvik::DataModel::Objects::CCaptureString;
using WidgetsTest::CTestParam;
namespace D = Platform::Desktop;

namespace {

// A native window whose content starts at (100, 100) on the offscreen desktop.
class SystemControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NativeTest::CDesktopFixture::Open(
            window, Morvik::Core::C2DPoint(100, 78), Morvik::Core::C2DSize(400, 322)));
        window.BringToFront();
        content = window.GetContentWidget();
    }
    void TearDown() override { window.DestroyNativeWindow(); }

    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
    Morvik::GUI::IWidget* content = nullptr;
};

} // namespace

TEST_F(SystemControls, CheckBoxShowsTheValueAndAClickIsOneEdit)
{
    CTestParam param(0, 0.0f, 1.0f, 0.0f, 1.0f);
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.Create(*content));
    box.Invalidate();
    EXPECT_TRUE(box.IsChecked());
    D::Desktop::Get().Click(D::Point{105, 105});
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    EXPECT_FALSE(box.IsChecked());
    EXPECT_EQ(1, param.begins.count);
    EXPECT_TRUE(param.Balanced());
    param.SetValue(1.0f);
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(SystemControls, CheckBoxMiddleShowsClear)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.5f);
    CGUISysParamCheckBox box(param);
    ASSERT_TRUE(box.Create(*content));
    box.Invalidate();
    EXPECT_FALSE(box.IsChecked());
    param.SetValue(0.5001f);
    EXPECT_TRUE(box.IsChecked());
}

TEST_F(SystemControls, DropDownSelectsTheValuesItemAndAChoiceIsOneEdit)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.5f);
    CGUISysParamDropDownList list(param);
    ASSERT_TRUE(list.Create(*content));
    for (const char* title : {"a", "b", "c", "d", "e"})
        list.AddItem(title);
    Platform::Kit::PushMenuAnswer({3});
    D::Desktop::Get().Click(D::Point{110, 110});
    EXPECT_FLOAT_EQ(0.75f, param.GetValue());
    EXPECT_EQ(1, param.begins.count);
    EXPECT_TRUE(param.Balanced());
}

// The list's view is made again while its menu is open: the same titles, other native items, so the one chosen
// from the open menu is on no list. It sets nothing (not the nearest end of the range), opens no edit, and the list
// goes on showing the value.
TEST_F(SystemControls, DropDownChoiceOffTheListSetsNothing)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.5f);
    CGUISysParamDropDownList list(param);
    const auto make = [&] {
        ASSERT_TRUE(list.Create(*content));
        for (const char* title : {"a", "b", "c", "d", "e"})
            list.AddItem(title);
        list.Invalidate();
    };
    make();
    CScriptedPump pump;
    D::Desktop::Get().SetModalPump(&pump);
    pump.Then([&] {
            list.DestroyNativeView();
            make();
        })
        .Key("Up")
        .Key("Return");
    D::Desktop::Get().Click(D::Point{110, 110});
    D::Desktop::Get().SetModalPump(nullptr);
    EXPECT_TRUE(pump.Finished());
    EXPECT_FLOAT_EQ(0.5f, param.GetValue());
    EXPECT_EQ(0, param.begins.count);
    const Platform::ObjC::id view = static_cast<Platform::ObjC::id>(list.GetNativeHandle());
    EXPECT_EQ(2, Platform::ObjC::objc_msgSend<int>(view, Platform::Kit::Selector("indexOfSelectedItem")));

    // The new view's own items are chosen as before (a click too far off to be a double click's second).
    Platform::Kit::PushMenuAnswer({4});
    D::Desktop::Get().Click(D::Point{110 + D::Desktop::kDoubleClickDistance + 1, 110});
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    EXPECT_EQ(1, param.begins.count);
    EXPECT_TRUE(param.Balanced());

    // A view that goes while its menu is open leaves a list of no items: no edit begins.
    CScriptedPump gone;
    D::Desktop::Get().SetModalPump(&gone);
    gone.Then([&] { list.DestroyNativeView(); }).Key("Up").Key("Return");
    D::Desktop::Get().Click(D::Point{110 + 2 * (D::Desktop::kDoubleClickDistance + 1), 110});
    D::Desktop::Get().SetModalPump(nullptr);
    EXPECT_TRUE(gone.Finished());
    EXPECT_EQ(1, param.begins.count);
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
}

TEST_F(SystemControls, ParamEditBoxCommitsClampedNumbersAtTheEnd)
{
    CTestParam param(2, 0.0f, 10.0f, 0.0f, 2.5f);
    CGUISysParamTextEditBox box(param);
    // An empty template leaves the field empty, so the typing is the whole text.
    box.GetControl().GetFormatter().SetText("");
    ASSERT_TRUE(box.Create(*content));
    const Platform::ObjC::id view = static_cast<Platform::ObjC::id>(box.GetNativeHandle());
    Platform::Kit::TypeText(view, "12");
    EXPECT_FLOAT_EQ(2.5f, param.GetValue());
    Platform::Kit::EndEditing(view);
    EXPECT_FLOAT_EQ(10.0f, param.GetValue());
    EXPECT_TRUE(param.Balanced());
}

namespace {

// The text a field holds.
const char* FieldText(Morvik::GUI::IWidget& field)
{
    using Platform::ObjC::id;
    const id view = static_cast<id>(field.GetNativeHandle());
    return Platform::ObjC::objc_msgSend<const char*>(
        Platform::ObjC::objc_msgSend<id>(view, Platform::Kit::Selector("stringValue")),
        Platform::Kit::Selector("UTF8String"));
}

// What a person does with a parameter's edit box before typing a number: the press that gives it the keys (one
// click or a double click), what they do then, and the key that ends the edit; the value the box shows first, the
// number typed and the value it makes.
struct SBoxTyping
{
    const char* name;
    int clicks;
    // Keys pressed before the number, by name (one character alone is typed); "Click": a click into the box again,
    // no double click's second.
    std::vector<const char*> before;
    const char* end;
    // The parameter's type (2 a float, 1 an integer, as a count is) and value, and the text its box shows for it.
    int type = 2;
    float start = 50.0f;
    const char* shown = "50.00";
    // The number typed, and the value the box that has the keys then takes and shows.
    const char* typed = "77";
    float taken = 77.0f;
    const char* shownAfter = "77.00";
    // The box the number goes into (1: the one beside the first, which Tab gives the keys to), and the value the
    // first box has at the end and the edits it made.
    int into = 0;
    float first = 77.0f;
    int firstEdits = 1;
};

void PrintTo(const SBoxTyping& typing, std::ostream* out)
{
    *out << typing.name;
}

const SBoxTyping kBoxTypings[] = {
    {"ClickThenDigitsReturn", 1, {}, "Return"},
    {"ClickThenDigitsTab", 1, {}, "Tab"},
    {"DoubleClickThenDigitsReturn", 2, {}, "Return"},
    {"DoubleClickThenDigitsTab", 2, {}, "Tab"},
    {"FiveBackspacesThenDigits", 1, {"Backspace", "Backspace", "Backspace", "Backspace", "Backspace"}, "Return"},
    {"ACharacterBackspaceThenDigits", 1, {"x", "Backspace"}, "Return"},
    {"DoubleClickACharacterBackspaceThenDigitsTab", 2, {"x", "Backspace"}, "Tab"},
    // Digits typed at the end of a value without unit, or of a count, join its number.
    {"EndThenDigitsOnAValueWithoutUnit", 1, {"End"}, "Return", 2, 7.0f, "7.00", "5", 7.005f, "7.01", 0, 7.005f},
    {"EndThenDigitsOnACount", 1, {"End"}, "Return", 1, 4.0f, "4", "5", 45.0f, "45", 0, 45.0f},
    // Tab ends the first box's edit and gives the keys to the box beside it, its text selected.
    {"TabToTheNextBoxThenDigits", 1, {"1", "1", "Tab"}, "Return", 2, 50.0f, "50.00", "77", 77.0f, "77.00", 1, 11.0f},
    // Return ends the edit, also with nothing typed; the next click into the box begins a new one, its text selected.
    {"ReturnThenAClickAgainThenDigits", 1, {"1", "1", "Return", "Click"}, "Return", 2, 50.0f, "50.00", "77", 77.0f,
        "77.00", 0, 77.0f, 2},
    {"ReturnAloneThenAClickAgainThenDigits", 1, {"Return", "Click"}, "Return"},
    // Once typing began the new edit, a click puts the caret: the digits join what was typed ("177", clamped).
    {"ReturnThenADigitThenAClickThenDigits", 1, {"Return", "1", "Click"}, "Return", 2, 50.0f, "50.00", "77", 100.0f,
        "100.00", 0, 100.0f},
};

// Two boxes side by side at the top-left of the content (75 x 23 at 100, 100 and 180, 100 on the screen), each on a
// parameter of 0 to 100, in a window that passes on the keys its views leave, as a plug-in's window does.
class ParamEditBoxTyping : public SystemControls, public ::testing::WithParamInterface<SBoxTyping>
{
protected:
    void SetUp() override
    {
        window.m_passesKeysOn = true;
        SystemControls::SetUp();
    }
    // Whether the first box's field shows dark ink (text) on its light ground, on the screen.
    bool ShowsText()
    {
        D::Window* shown = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
        if (!shown)
            return false;
        shown->DisplayAll();
        for (int y = 104; y < 119; ++y) {
            for (int x = 104; x < 171; ++x) {
                const uint32_t pixel = shown->GetPixel(D::Point{x - 100, y - 100});
                if (((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80)
                    return true;
            }
        }
        return false;
    }

    D::ManualClock clock;
};

std::string BoxTypingName(const ::testing::TestParamInfo<SBoxTyping>& info)
{
    return info.param.name;
}

} // namespace

// The box shows its value before anything gives it the keys; a number typed after the press that gives them, whatever
// was deleted first, is the value the parameter takes when the edit ends, in one edit. A number typed after the text
// shown joins it. An edit ended by Return or Tab is over: the keys Tab gives the next box, and the next click into the
// box begin a new edit, as the press that gave the keys does.
TEST_P(ParamEditBoxTyping, TheNumberTypedAfterTheFocusingPressIsTheValue)
{
    const SBoxTyping& typing = GetParam();
    CTestParam param(typing.type, 0.0f, 100.0f, 0.0f, typing.start);
    CTestParam beside(typing.type, 0.0f, 100.0f, 0.0f, typing.start);
    // An integer shows whole numbers, as the skin's counts do.
    if (typing.type != 2)
        for (CTestParam* integer : {&param, &beside})
            integer->GetParamInfo().SetValueToText(
                new Morvik::DataModel::Objects::CParamValueToText("%.0f", false, "{value}"), true);
    CGUISysParamTextEditBox box(param);
    CGUISysParamTextEditBox next(beside);
    ASSERT_TRUE(box.Create(*content));
    ASSERT_TRUE(next.Create(*content));
    next.SetPosition(Morvik::Core::C2DPoint(80, 0));
    EXPECT_STREQ(typing.shown, FieldText(box));
    EXPECT_TRUE(ShowsText()) << "the box shows no text before it has the keys";

    // Near the box's right end, past its text, where a click alone would put the caret after the text.
    D::Desktop& desktop = D::Desktop::Get();
    const D::Point pastTheText{170, 110};
    for (int click = 0; click < typing.clicks; ++click)
        desktop.Click(pastTheText);
    for (const char* key : typing.before) {
        if (std::string(key) == "Click") {
            D::ManualClock::Advance(D::Desktop::kDoubleClickMs + 1);
            desktop.Click(pastTheText);
        } else if (key[1] == 0) {
            desktop.Type(key);
        } else {
            desktop.PressKey(key);
        }
    }
    CTestParam& typedInto = typing.into == 0 ? param : beside;
    const float before = typedInto.GetValue();
    desktop.Type(typing.typed);
    EXPECT_FLOAT_EQ(before, typedInto.GetValue()) << "the number was set before the edit ended";
    desktop.PressKey(typing.end);
    // Chosen by address: the sanitizer's check of a conditional over two objects with a virtual base misreads it.
    CGUISysParamTextEditBox* typedBox = typing.into == 0 ? &box : &next;
    EXPECT_FLOAT_EQ(typing.taken, typedInto.GetValue()) << "the box held \"" << FieldText(*typedBox) << "\"";
    EXPECT_STREQ(typing.shownAfter, FieldText(*typedBox));
    EXPECT_FLOAT_EQ(typing.first, param.GetValue());
    EXPECT_EQ(typing.firstEdits, param.begins.count);
    EXPECT_FLOAT_EQ(typing.into == 0 ? typing.start : typing.taken, beside.GetValue())
        << "the box beside took the number";
    EXPECT_EQ(typing.into, beside.begins.count);
    for (const CTestParam* edited : {&param, &beside})
        EXPECT_TRUE(edited->Balanced());
}

INSTANTIATE_TEST_SUITE_P(PressesAndKeys, ParamEditBoxTyping, ::testing::ValuesIn(kBoxTypings), BoxTypingName);

TEST_F(SystemControls, StringEditBoxWritesEveryKeystroke)
{
    CCaptureString text;
    CGUISysStringEditBox box(text);
    ASSERT_TRUE(box.Create(*content));
    const Platform::ObjC::id view = static_cast<Platform::ObjC::id>(box.GetNativeHandle());
    Platform::Kit::TypeText(view, "ab");
    EXPECT_STREQ("ab", text.GetValue());
    Platform::Kit::EndEditing(view);
    EXPECT_FALSE(text.IsCapturing());
}

TEST_F(SystemControls, TooltipsShowTheCurrentTexts)
{
    NativeTest::CTestWidget widget;
    widget.SetSize(Morvik::Core::C2DSize(100, 20));
    ASSERT_TRUE(widget.Create(*content));
    CTestParam param(2, 0.0f, 10.0f, 0.0f, 2.5f);
    param.GetParamInfo().SetUnit("ms");
    CGUISysParamTooltip tooltip(param, true);
    ASSERT_TRUE(tooltip.Create(widget));
    param.SetValue(3.0f);
    std::string text;
    D::Desktop::Get().MouseMove(D::Point{110, 110});
    ASSERT_TRUE(D::Desktop::Get().ToolTipAt(D::Point{110, 110}, text));
    EXPECT_EQ("3.00 ms", text);

    CCaptureString name;
    name.SetValue("Chorus");
    CGUISysStringTooltip nameTip(name, false);
    tooltip.Detach();
    ASSERT_TRUE(nameTip.Create(widget));
    ASSERT_TRUE(D::Desktop::Get().ToolTipAt(D::Point{110, 110}, text));
    EXPECT_EQ("Chorus", text);
}

namespace {

// A float parameter "Delay" in ms with its control and a fine edit dialog.
struct SDialog
{
    SDialog()
    {
        param.GetParamInfo().SetName("Delay");
        param.GetParamInfo().SetUnit("ms");
    }
    CTestParam param{2, 0.0f, 10.0f, 0.0f, 2.5f};
    Morvik::DataModel::Controls::CParamControl control{param};
    std::unique_ptr<CGUISysParamFineEditDialog> dialog{new CGUISysParamFineEditDialog(control)};
};

} // namespace

TEST_F(SystemControls, FineEditDialogIsOneEditUntilEscapeClosesIt)
{
    SDialog d;
    d.dialog->SetVisible(false);
    ASSERT_TRUE(d.dialog->Create(*content));
    EXPECT_TRUE(d.param.IsCapturing());
    EXPECT_STREQ("Delay", d.dialog->GetTitle());
    EXPECT_STREQ("2.5", FieldText(d.dialog->GetEditBox()));
    EXPECT_STREQ("ms", d.dialog->GetUnitLabel().GetViewer().GetValue());
    d.dialog->BringToTop();
    d.dialog->SetVisible(true);
    D::Desktop::Get().KeyDown(D::kKeyCodeEscape, u'\x1b');
    EXPECT_FALSE(d.dialog->IsOpen());
    EXPECT_EQ(1, d.param.begins.count);
    EXPECT_TRUE(d.param.Balanced());
}

TEST_F(SystemControls, FineEditDialogTakesTheTypedValueAndClosesAfterTheReleaseOfReturn)
{
    SDialog d;
    d.dialog->SetVisible(false);
    ASSERT_TRUE(d.dialog->Create(*content));
    d.dialog->BringToTop();
    d.dialog->SetVisible(true);
    for (char16_t c : u"12") {
        D::Desktop::Get().KeyDown(0, c);
        D::Desktop::Get().KeyUp(0, c);
    }
    D::Desktop::Get().KeyDown(D::kKeyCodeReturn, u'\r');
    EXPECT_FLOAT_EQ(10.0f, d.param.GetValue());
    D::Desktop::Get().KeyUp(D::kKeyCodeReturn, u'\r');
    // The panel's views are still being handed the release: it closes once that is done.
    EXPECT_TRUE(d.dialog->IsOpen());
    D::RunLoop::Current()->RunPending();
    EXPECT_FALSE(d.dialog->IsOpen());
    EXPECT_EQ(1, d.param.begins.count);
    EXPECT_TRUE(d.param.Balanced());
}

namespace {

// A parameter of 0 to 100 with its own number format, the pixels its control's keys step over, the value it starts
// at, the "+" and "-" steps taken before "e", and what the field then shows.
struct SKeySteps
{
    const char* format;
    int pixelRange;
    float start;
    int ups;
    int downs;
    const char* shown;
};

void PrintTo(const SKeySteps& steps, std::ostream* out)
{
    *out << steps.format << " from " << steps.start << ", " << steps.ups << " up " << steps.downs << " down";
}

class FineEditAfterKeySteps : public SystemControls, public ::testing::WithParamInterface<SKeySteps>
{
};

} // namespace

// Key steps leave a float between the values its display rounds to, and a hair off the decimal a person reads; the
// panel that "e" opens shows what the parameter holds to the digits a float keeps, however its display rounds.
TEST_P(FineEditAfterKeySteps, TheFieldShowsTheValueHeldWithoutFloatNoise)
{
    const SKeySteps& steps = GetParam();
    CTestParam param(2, 0.0f, 100.0f, 0.0f, steps.start);
    param.GetParamInfo().SetUnit("%");
    param.GetParamInfo().SetValueToText(
        new Morvik::DataModel::Objects::CParamValueToText(steps.format, false, "{value}"), true);
    auto* control = new CGUIParamTextControl(param, false);
    control->SetSize(Morvik::Core::C2DSize(100, 20));
    control->SetPixelRange(steps.pixelRange);
    Morvik::GUI::CLightWidgetAdapter host(control, true);
    ASSERT_TRUE(host.Create(*content));
    host.SetSize(Morvik::Core::C2DSize(100, 20));
    D::Desktop& desktop = D::Desktop::Get();
    desktop.Click(D::Point{110, 110});
    for (int i = 0; i < steps.ups; ++i)
        desktop.PressKey(0, u'+');
    for (int i = 0; i < steps.downs; ++i)
        desktop.PressKey(0, u'-');
    desktop.PressKey(0, u'e');
    D::RunLoop::Current()->RunPending();
    ASSERT_NE(steps.start, param.GetValue());
    D::Window* panel = desktop.GetKeyWindow();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(panel)) << "no panel took the keys";
    ASSERT_NE(nullptr, panel->GetFirstResponder());
    const Platform::ObjC::id field = static_cast<Platform::ObjC::id>(panel->GetFirstResponder()->GetUserData());
    EXPECT_STREQ(steps.shown,
        Platform::ObjC::objc_msgSend<const char*>(
            Platform::ObjC::objc_msgSend<Platform::ObjC::id>(field, Platform::Kit::Selector("stringValue")),
            Platform::Kit::Selector("UTF8String")));
}

// Depth's half step (its display shows "71"), steps that come back to a round value a hair off it, and thirds that
// a float keeps to six digits.
INSTANTIATE_TEST_SUITE_P(Formats, FineEditAfterKeySteps,
    ::testing::Values(SKeySteps{"%.0f", 200, 70.0f, 1, 0, "70.5"}, SKeySteps{"%.0f", 60, 35.0f, 7, 4, "40"},
        SKeySteps{"%.2f", 60, 35.0f, 3, 1, "38.3333"}, SKeySteps{"%+.1f", 60, 35.0f, 1, 6, "26.6667"},
        SKeySteps{"%.1f", 2000, 0.4f, 3, 0, "0.55"}));

TEST_F(SystemControls, FineEditDialogDeletedWhileOpenEndsItsEdit)
{
    SDialog d;
    ASSERT_TRUE(d.dialog->Create(*content));
    d.dialog.reset();
    EXPECT_TRUE(d.param.Balanced());
}

TEST_F(SystemControls, FineEditDialogFollowsTheControlToAnotherParameter)
{
    // Declared first: the dialog's texts follow it until the dialog goes.
    CTestParam second(1, 0.0f, 10.0f, 0.0f, 7.0f);
    second.GetParamInfo().SetUnit("st");
    SDialog d;
    ASSERT_TRUE(d.dialog->Create(*content));
    d.control.Connect(&second);
    EXPECT_STREQ("st", d.dialog->GetUnitLabel().GetViewer().GetValue());
    EXPECT_TRUE(d.param.Balanced());
    d.dialog->Close();
    EXPECT_TRUE(second.Balanced());
}

TEST_F(SystemControls, StringFineEditDialogWritesEveryKeystrokeInOneEdit)
{
    CCaptureString text;
    text.GetStringInfo().SetName("Label");
    text.SetValue("ab");
    WidgetsTest::CCounter begins(text.GetBeginCaptureEvent());
    {
        CGUISysStringFineEditDialog dialog(text);
        ASSERT_TRUE(dialog.Create(*content));
        EXPECT_STREQ("Label", dialog.GetTitle());
        EXPECT_TRUE(text.IsCapturing());
        const Platform::ObjC::id view = static_cast<Platform::ObjC::id>(dialog.GetEditBox().GetNativeHandle());
        Platform::Kit::TypeText(view, "c");
        EXPECT_STREQ("abc", text.GetValue());
    }
    EXPECT_FALSE(text.IsCapturing());
    EXPECT_EQ(1, begins.count);
}
