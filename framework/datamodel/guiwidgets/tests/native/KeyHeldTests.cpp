// Keys on data-bound widgets in a window of the offscreen desktop, driven through the desktop's input injection: a
// knob takes its own keys and no others; a key held belongs to the widget that took its key down, and whatever takes
// the keys before it goes up, the edit its key down began ends.
#include "../WidgetsTestSupport.h"
#include "../graphics/ImageTestSupport.h"

#include "framework/datamodel/CAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DSize;
using Morvik::Graphics::CSharedImage;
using Morvik::GUI::CLightWidget;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CTestParam;
namespace D = Platform::Desktop;

namespace {

// The parameters a widget edits, each of 0 to 1 at 0.
struct SParams
{
    bool Balanced() const { return x.Balanced() && y.Balanced() && z.Balanced(); }
    CTestParam x{2, 0.0f, 1.0f, 0.5f, 0.0f};
    CTestParam y{2, 0.0f, 1.0f, 0.5f, 0.0f};
    CTestParam z{2, 0.0f, 1.0f, 0.5f, 0.0f};
};

// A 40 x 40 widget of one kind over the parameters, with its pictures, and the key that steps or presses it.
struct SKind
{
    const char* name;
    std::function<CLightWidget*(SParams&, CSharedImage&)> make;
    int32_t keyCode;
    char16_t character;
};

template <class TWidget>
void ShowPicture(TWidget& widget, CSharedImage& picture)
{
    for (int state = PushableWidget::kDisabled; state <= PushableWidget::kPushed; ++state)
        widget.SetImage(state, picture, nullptr);
}

const SKind kKinds[] = {
    {"Knob",
        [](SParams& p, CSharedImage& picture) {
            auto* knob = new CGUIImageParamKnob(p.x);
            ShowPicture(knob->GetKnobGraphics(), picture);
            knob->GetKnobGraphics().UpdateSizeFromImage();
            return knob;
        },
        D::kKeyCodeUp, u'\xf700'},
    {"Slider",
        [](SParams& p, CSharedImage& picture) {
            auto* slider = new CSkinLinearParamSlider(p.x);
            WidgetsTest::DressSlider(*slider, picture, picture, 0, 0);
            return slider;
        },
        D::kKeyCodeRight, u'\xf703'},
    {"TextControl", [](SParams& p, CSharedImage&) { return new CGUIParamTextControl(p.x, false); }, D::kKeyCodePageUp,
        u'\xf72c'},
    {"Button",
        [](SParams& p, CSharedImage& picture) {
            auto* button = new CGUIImageParamButton(p.x);
            ShowPicture(button->GetKnobGraphics(), picture);
            button->GetKnobGraphics().UpdateSizeFromImage();
            return button;
        },
        D::kKeyCodeReturn, u'\r'},
    {"InvisibleButton", [](SParams& p, CSharedImage&) { return new CGUIInvisibleParamButton(p.x); }, D::kKeyCodeDown,
        u'\xf701'},
    {"MomentarySwitch",
        [](SParams& p, CSharedImage& picture) {
            auto* toggle = new CGUIImageParamToggleSwitch(p.x);
            ShowPicture(toggle->GetImageGraphics(), picture);
            toggle->GetImageGraphics().SizeToImages();
            return toggle;
        },
        D::kKeyCodeReturn, u'\r'},
    {"InvisibleMomentarySwitch", [](SParams& p, CSharedImage&) { return new CGUIInvisibleParamToggleSwitch(p.x); },
        D::kKeyCodeUp, u'\xf700'},
    {"ScratchPad", [](SParams& p, CSharedImage&) { return new CParamScratchPad(p.x, p.y, p.z); }, D::kKeyCodeLeft,
        u'\xf702'},
    // Margins of half its size hold the thumb over the whole joystick.
    {"Joystick",
        [](SParams& p, CSharedImage& picture) {
            auto* joystick = new CGUIImageParamJoystick(p.x, p.y, p.z);
            for (int state = PushableWidget::kDisabled; state <= PushableWidget::kPushed; ++state)
                joystick->GetJoystickGraphics().SetThumbImage(state, picture, nullptr);
            joystick->GetJoystickGraphics().SetHMargin(20);
            joystick->GetJoystickGraphics().SetVMargin(20);
            return joystick;
        },
        D::kKeyCodeUp, u'\xf700'},
};

// What takes the keys from the widget while its key is held.
struct STaker
{
    const char* name;
    D::Point click;
};

// Another control of the same view (the knob, of two frames 40 x 20), and another window.
const D::Point kOtherControl{320, 130};
const D::Point kOtherWindow{620, 140};
const STaker kTakers[] = {{"AnotherControl", kOtherControl}, {"AnotherWindow", kOtherWindow}};

void PrintTo(const SKind& kind, std::ostream* out)
{
    *out << kind.name;
}

void PrintTo(const STaker& taker, std::ostream* out)
{
    *out << taker.name;
}

// A window whose content (at (100, 100)) shows a light tree: a widget at (20, 20), a knob of 40 x 20 at (200, 20);
// another window beside it.
class KeyHeldWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NativeTest::CDesktopFixture::Open(window, C2DPoint(100, 78), C2DSize(400, 222)));
        ASSERT_TRUE(NativeTest::CDesktopFixture::Open(other, C2DPoint(520, 78), C2DSize(200, 100)));
        other.SetVisible(true);
        window.BringToFront();
        root = new Morvik::GUI::LightWidgets::CGraphicsLightWidget(
            new Morvik::Graphics::CColorDrawer(Morvik::Graphics::CColor(128, 128, 128), true), true);
        root->GetGraphics().SetSize(C2DSize(400, 200));
        auto* knob = new CGUIImageParamKnob(knobParam);
        ShowPicture(knob->GetKnobGraphics(), *picture);
        knob->GetKnobGraphics().UpdateSizeFromImage();
        knob->SetPosition(C2DPoint(200, 20));
        root->AddChild(knob, true);
        host.reset(new Morvik::GUI::CLightWidgetAdapter(root, true));
        ASSERT_TRUE(host->Create(*window.GetContentWidget()));
    }
    void TearDown() override
    {
        host.reset();
        other.DestroyNativeWindow();
        window.DestroyNativeWindow();
    }
    // Shows the 40 x 40 widget at (20, 20), clicks it, which gives it the focus, and moves the pointer off it, as a
    // person who does not touch it again would.
    void ShowAndFocus(CLightWidget* shown)
    {
        widget = shown;
        widget->SetSize(C2DSize(40, 40));
        widget->SetPosition(C2DPoint(20, 20));
        root->AddChild(widget, true);
        D::Desktop::Get().Click(D::Point{125, 125});
        ASSERT_TRUE(widget->HasFocus());
        D::Desktop::Get().MouseMove(D::Point{200, 250});
    }

    NativeTest::CDesktopFixture fixture;
    CTestParam knobParam{2, 0.0f, 1.0f, 0.5f, 0.0f};
    std::unique_ptr<CSharedImage> picture = WidgetsTest::Solid(40, 40);
    NativeTest::CTestWindow window;
    NativeTest::CTestWindow other;
    CLightWidget* root = nullptr;
    std::unique_ptr<Morvik::GUI::CLightWidgetAdapter> host;
    CLightWidget* widget = nullptr;
};

class KeyHeld : public KeyHeldWindow, public ::testing::WithParamInterface<std::tuple<SKind, STaker>>
{
protected:
    SParams params;
};

} // namespace

TEST_P(KeyHeld, TheEditItsKeyBeganEndsWhenTheKeysGoElsewhere)
{
    const SKind& kind = std::get<0>(GetParam());
    D::Desktop& desktop = D::Desktop::Get();
    ShowAndFocus(kind.make(params, *picture));
    ASSERT_TRUE(params.Balanced());
    desktop.KeyDown(kind.keyCode, kind.character);
    ASSERT_TRUE(params.x.IsCapturing() || params.y.IsCapturing());
    desktop.Click(std::get<1>(GetParam()).click);
    desktop.KeyUp(kind.keyCode, kind.character);
    EXPECT_TRUE(params.Balanced());
    EXPECT_TRUE(knobParam.Balanced());
}

// The key's repeats and its key up belong to the widget that took its key down: after the click that took the keys,
// they step no other knob.
TEST_P(KeyHeld, ItsRepeatsAndKeyUpActOnNothingElse)
{
    const SKind& kind = std::get<0>(GetParam());
    D::Desktop& desktop = D::Desktop::Get();
    ShowAndFocus(kind.make(params, *picture));
    desktop.KeyDown(kind.keyCode, kind.character);
    desktop.Click(std::get<1>(GetParam()).click);
    const int begins = knobParam.begins.count;
    desktop.KeyDown(kind.keyCode, kind.character);
    desktop.KeyUp(kind.keyCode, kind.character);
    EXPECT_EQ(0.0f, knobParam.GetValue());
    EXPECT_EQ(begins, knobParam.begins.count);
    EXPECT_TRUE(params.Balanced());
    EXPECT_TRUE(knobParam.Balanced());
}

INSTANTIATE_TEST_SUITE_P(EveryKeyboardControl, KeyHeld,
    ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kTakers)),
    [](const ::testing::TestParamInfo<KeyHeld::ParamType>& info) {
        return std::string(std::get<0>(info.param).name) + "Then" + std::get<1>(info.param).name;
    });

namespace {

// Counts the runs of an action.
struct SRuns
{
    void Run() { ++count; }
    int count = 0;
};

} // namespace

TEST_F(KeyHeldWindow, ReturnHeldOnAnActionButtonIsLetGoWithoutARunWhenTheKeysGoElsewhere)
{
    for (const STaker& taker : kTakers) {
        SRuns runs;
        Morvik::DataModel::Objects::CAction action(new Morvik::Core::TCommand<SRuns>(&runs, &SRuns::Run), true);
        auto* button = new CGUIImageActionButton(&action);
        ShowPicture(button->GetImageGraphics(), *picture);
        ShowAndFocus(button);
        const int clicked = runs.count;
        D::Desktop& desktop = D::Desktop::Get();
        desktop.KeyDown(D::kKeyCodeReturn, u'\r');
        ASSERT_EQ(PushableWidget::kPushed, button->GetPushableState().GetValue());
        desktop.Click(taker.click);
        desktop.KeyUp(D::kKeyCodeReturn, u'\r');
        EXPECT_NE(PushableWidget::kPushed, button->GetPushableState().GetValue()) << taker.name;
        EXPECT_EQ(clicked, runs.count) << taker.name;
        root->RemoveChild(button);
        delete button;
    }
}

// "e" held on one knob opens its dialog; a click on another knob takes the keys, and the repeats of "e" that follow
// open no dialog of the knob clicked.
TEST_F(KeyHeldWindow, AHeldEOpensNoDialogOfTheKnobClickedWhileItIsHeld)
{
    SParams params;
    auto* knob = new CGUIImageParamKnob(params.x);
    ShowPicture(knob->GetKnobGraphics(), *picture);
    knob->GetKnobGraphics().UpdateSizeFromImage();
    ShowAndFocus(knob);
    D::Desktop& desktop = D::Desktop::Get();
    desktop.KeyDown(0, u'e');
    D::Window* panel = desktop.GetKeyWindow();
    ASSERT_NE(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(panel)) << "no dialog took the keys";
    desktop.Click(kOtherControl);
    ASSERT_EQ(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(desktop.GetKeyWindow()));
    for (int repeat = 0; repeat < 3; ++repeat)
        desktop.KeyDown(0, u'e');
    EXPECT_EQ(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(desktop.GetKeyWindow()));
    desktop.KeyUp(0, u'e');
    // Pressed anew, "e" opens the dialog of the knob clicked.
    desktop.PressKey(0, u'e');
    EXPECT_NE(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(desktop.GetKeyWindow()));
    root->RemoveChild(knob);
    delete knob;
}

// An arrow pressed with Shift on a scratch pad puts its three axes in fine mode; whatever takes the keys before the
// arrow and Shift go up ends it.
TEST_F(KeyHeldWindow, AScratchPadEndsItsFineModeWhenTheKeysGoElsewhere)
{
    for (const STaker& taker : kTakers) {
        SParams params;
        auto* pad = new CParamScratchPad(params.x, params.y, params.z);
        ShowAndFocus(pad);
        D::Desktop& desktop = D::Desktop::Get();
        desktop.SetModifiers(D::kModifierShift);
        desktop.KeyDown(D::kKeyCodeLeft, u'\xf702');
        const bool fine = pad->GetXControl().IsFineMode();
        desktop.Click(taker.click);
        desktop.KeyUp(D::kKeyCodeLeft, u'\xf702');
        desktop.SetModifiers(0);
        EXPECT_TRUE(fine) << taker.name;
        EXPECT_FALSE(pad->GetXControl().IsFineMode()) << taker.name;
        EXPECT_FALSE(pad->GetYControl().IsFineMode()) << taker.name;
        EXPECT_FALSE(pad->GetZControl().IsFineMode()) << taker.name;
        EXPECT_TRUE(params.Balanced()) << taker.name;
        root->RemoveChild(pad);
        delete pad;
    }
}

namespace {

// A key pressed on the focused knob of 11 positions at 0.5, and the value it leaves.
struct SKnobKey
{
    const char* name;
    // A key named for the desktop, else a character.
    const char* named;
    char16_t character;
    float value;
};

void PrintTo(const SKnobKey& key, std::ostream* out)
{
    *out << key.name;
}

const SKnobKey kKnobKeys[] = {
    {"Plus", nullptr, u'+', 0.6f},
    {"Minus", nullptr, u'-', 0.4f},
    {"Up", "Up", 0, 0.6f},
    {"Right", "Right", 0, 0.6f},
    {"Down", "Down", 0, 0.4f},
    {"Left", "Left", 0, 0.4f},
    {"PageUp", "PageUp", 0, 1.0f},
    {"PageDown", "PageDown", 0, 0.0f},
    {"d", nullptr, u'd', 0.25f},
    {"ShiftD", nullptr, u'D', 0.25f},
    // No knob's keys: End's character is no "+" to it, nor Home's a ")".
    {"End", "End", 0, 0.5f},
    {"Home", "Home", 0, 0.5f},
    {"ForwardDelete", "Delete", 0, 0.5f},
    {"Return", "Return", 0, 0.5f},
    {"Space", "Space", 0, 0.5f},
    {"F1", nullptr, u'\xf704', 0.5f},
};

class KnobKey : public KeyHeldWindow, public ::testing::WithParamInterface<SKnobKey>
{
};

} // namespace

TEST_P(KnobKey, StepsTheFocusedKnobAsItsKeyDoesOrNotAtAll)
{
    const SKnobKey& key = GetParam();
    CTestParam param{2, 0.0f, 1.0f, 0.25f, 0.5f};
    auto* knob = new CGUIImageParamKnob(param);
    ShowPicture(knob->GetKnobGraphics(), *picture);
    knob->GetControl().SetPositionsCount(11);
    ShowAndFocus(knob);
    D::Desktop& desktop = D::Desktop::Get();
    if (key.named)
        desktop.PressKey(key.named);
    else
        desktop.PressKey(0, key.character);
    EXPECT_NEAR(key.value, param.GetValue(), 1e-6);
    EXPECT_TRUE(param.Balanced());
    EXPECT_EQ(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(desktop.GetKeyWindow())) << "a dialog opened";
    root->RemoveChild(knob);
    delete knob;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, KnobKey, ::testing::ValuesIn(kKnobKeys),
    [](const ::testing::TestParamInfo<SKnobKey>& info) { return std::string(info.param.name); });
