#include "../WidgetsTestSupport.h"
#include "../graphics/ImageTestSupport.h"

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"
#include "framework/datamodel/guiwidgets/CParamKnobKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobMouseControl.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CScratchPadKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CScratchPadMouseControl.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"
#include "framework/graphics/CSharedImage.h"
#include "testsupport/gui/LightTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

using Morvik::Core::C2DPoint;
using Morvik::Graphics::CSharedImage;
using Platform::Desktop::Desktop;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CTestParam;

namespace {

// A strip of two 40 x 40 frames, stacked.
CSharedImage* Strip()
{
    std::vector<uint32_t> words(40 * 80, 0xFF204060u);
    return new CSharedImage(NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), 40, 80, 160, 32));
}

// A knob at (50, 50) in a window of the offscreen desktop, driven by the
// desktop's input injection.
struct HostedKnob : ::testing::Test
{
    HostedKnob() : strip(Strip())
    {
        knob = new CGUIImageParamKnob(param);
        knob->GetControl().SetPositionsCount(-1);
        knob->GetKnobGraphics().SetImage(PushableWidget::kNormal, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kHover, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kFocus, *strip, nullptr);
        knob->GetKnobGraphics().SetImage(PushableWidget::kPushed, *strip, nullptr);
        knob->GetKnobGraphics().UpdateSizeFromImage();
        knob->SetPosition(C2DPoint(50, 50));
        tree.root->AddChild(knob, true);
    }
    static Platform::Desktop::Point At(int x, int y) { return GuiTest::CHostedTree::Screen(x, y); }

    CTestParam param{2, 0.0f, 1.0f, 0.25f, 0.0f};
    std::unique_ptr<CSharedImage> strip;
    GuiTest::CHostedTree tree;
    CGUIImageParamKnob* knob;
};

} // namespace

TEST_F(HostedKnob, InjectedDragTurnsTheKnobInOneEdit)
{
    Desktop& desktop = Desktop::Get();
    desktop.MouseMove(At(60, 80));
    desktop.MouseDown(0);
    desktop.MouseMove(At(60, 65));
    desktop.MouseMove(At(60, 50));
    EXPECT_FLOAT_EQ(0.5f, param.GetValue());
    EXPECT_TRUE(param.IsCapturing());
    desktop.MouseUp(0);
    EXPECT_EQ(1, param.begins.count);
    EXPECT_TRUE(param.Balanced());
}

TEST_F(HostedKnob, InjectedKeysStepTheFocusedKnob)
{
    Desktop& desktop = Desktop::Get();
    knob->GetControl().SetPositionsCount(11);
    desktop.Click(At(60, 60));
    desktop.KeyDown(0, u'+');
    desktop.KeyUp(0, u'+');
    EXPECT_NEAR(0.1f, param.GetValue(), 1e-6);
    desktop.KeyDown(0, u'd');
    desktop.KeyUp(0, u'd');
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    EXPECT_TRUE(param.Balanced());
}

TEST_F(HostedKnob, InjectedOptionClickResetsWithoutADrag)
{
    Desktop& desktop = Desktop::Get();
    param.SetValue(0.8f);
    desktop.SetModifiers(Platform::Desktop::kModifierOption);
    desktop.Click(At(60, 60));
    desktop.SetModifiers(0);
    EXPECT_FLOAT_EQ(0.25f, param.GetValue());
    EXPECT_FALSE(knob->GetMouseControl().IsDragging());
    EXPECT_TRUE(param.Balanced());
}

TEST_F(HostedKnob, AWheelTurnOfLessThanALineOpensNoEdit)
{
    Desktop& desktop = Desktop::Get();
    desktop.Click(At(60, 60));
    const int begins = param.begins.count;
    desktop.Wheel(0.4f);
    desktop.Wheel(-0.9f);
    EXPECT_EQ(begins, param.begins.count);
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    desktop.Wheel(1.0f);
    EXPECT_EQ(begins + 1, param.begins.count);
    EXPECT_TRUE(param.Balanced());
}

namespace {

// A light widget at (50, 50) of a window of the offscreen desktop.
struct HostedWidget : ::testing::Test
{
    void Host(Morvik::GUI::ILightWidget* widget)
    {
        widget->SetPosition(C2DPoint(50, 50));
        tree.root->AddChild(widget, true);
    }
    static Platform::Desktop::Point At(int x, int y) { return GuiTest::CHostedTree::Screen(50 + x, 50 + y); }

    // Parameters of the widgets, which outlive them.
    CTestParam x{2, 0.0f, 1.0f, 0.0f, 0.3f}, y{2, 0.0f, 1.0f, 0.0f, 0.3f};
    CTestParam xZoom{2, 1, 10, 1, 1}, xOffset{2, 0, 1, 0, 0}, yZoom{2, 1, 10, 1, 1}, yOffset{2, 0, 1, 0, 0};
    GuiTest::CHostedTree tree;
};

} // namespace

TEST_F(HostedWidget, PadFollowsThePointerMovingWithoutButton)
{
    auto* pad = new CGUIParamMouseCoordinates(x, y);
    pad->SetSize(Morvik::Core::C2DSize(101, 51));
    Host(pad);
    Desktop& desktop = Desktop::Get();
    // The host finds no widget on its left and top edges: the pixels next to them.
    const int cases[][4] = {{1, 50, 1, 0}, {100, 1, 100, 98}, {50, 25, 50, 50}};
    for (const auto& c : cases) {
        desktop.MouseMove(At(c[0], c[1]));
        EXPECT_FLOAT_EQ(c[2] / 100.0f, x.GetValue());
        EXPECT_FLOAT_EQ(c[3] / 100.0f, y.GetValue());
    }
    // A drag is not a move; leaving keeps the last values.
    desktop.MouseDown(0);
    desktop.MouseMove(At(10, 10));
    desktop.MouseUp(0);
    desktop.MouseMove(At(300, 300));
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_FLOAT_EQ(0.5f, y.GetValue());
    EXPECT_EQ(0, x.begins.count);
}

TEST_F(HostedWidget, ZoomSelectorTracksThePointerMovingAndDragging)
{
    auto* pad = new CGUIXYZoomSelector(x, y, xZoom, xOffset, yZoom, yOffset);
    pad->GetSelectorGraphics().SetSize(Morvik::Core::C2DSize(201, 101));
    Host(pad);
    Desktop& desktop = Desktop::Get();
    desktop.MouseMove(At(200, 0));
    desktop.MouseMove(At(100, 50));
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_FLOAT_EQ(0.5f, y.GetValue());
    desktop.MouseDown(0);
    desktop.MouseMove(At(150, 75));
    EXPECT_FLOAT_EQ(0.75f, x.GetValue());
    EXPECT_FLOAT_EQ(0.25f, y.GetValue());
    desktop.MouseUp(0);
    EXPECT_FLOAT_EQ(4.02f, xZoom.GetValue());
    EXPECT_TRUE(xZoom.Balanced());
}

TEST_F(HostedWidget, AVerticalSliderWithUnevenMarginsKeepsItsThumbInside)
{
    // A 50-pixel bar with 10 pixels of margin at the top and none at the bottom, a 20-pixel thumb.
    std::unique_ptr<CSharedImage> bar = WidgetsTest::Solid(10, 50);
    std::unique_ptr<CSharedImage> thumb = WidgetsTest::Solid(10, 20);
    auto* slider = new CSkinLinearParamSlider(x);
    WidgetsTest::DressSlider(*slider, *bar, *thumb, 0, 10);
    CSkinParamLinearSliderGraphics& g = slider->GetSliderGraphics();
    Host(slider);
    // Dragged down to the bottom of its travel.
    Desktop& desktop = Desktop::Get();
    desktop.MouseMove(At(5, 5 + g.GetThumbPosition().y));
    desktop.MouseDown(0);
    desktop.MouseMove(At(5, 300));
    desktop.MouseUp(0);
    EXPECT_FLOAT_EQ(0.0f, x.GetValue());
    EXPECT_LE(g.GetThumbPosition().y + 20, g.GetSize().cy);
    EXPECT_GE(g.GetThumbPosition().y, 0);
}

namespace {

// A parameter control that keeps every normalized value it is asked to set.
class CRecordingControl : public Morvik::DataModel::Controls::CParamControl
{
public:
    using CParamControl::CParamControl;
    void SetNormalizedValue(float normalized) override
    {
        asked.push_back(normalized);
        CParamControl::SetNormalizedValue(normalized);
    }
    std::vector<float> asked;
};

// A 40 x 40 light widget with a knob's mouse and keys over a recording control.
class CKnobProbe : public Morvik::GUI::CLightWidget
{
public:
    explicit CKnobProbe(CTestParam& param)
        : control(param), state(*this), mouse(nullptr, *this, control, state), keys(nullptr, control, *this)
    {
        graphics.SetSize(Morvik::Core::C2DSize(40, 40));
        SetUserControls(*this, &mouse, &keys);
        ConnectGraphics();
    }
    ~CKnobProbe() override
    {
        DisconnectGraphics();
        SetUserControls(*this, nullptr, nullptr);
    }
    Morvik::Graphics::I2DGraphics& GetGraphics() override { return graphics; }
    using Morvik::GUI::CLightWidget::GetGraphics;

    CRecordingControl control;
    Morvik::Graphics::C2DEmptyGraphics graphics;
    CPushableWidgetState state;
    CParamKnobMouseControl mouse;
    CParamKnobKeyboardControl keys;
};

// A 40 x 40 light widget with a scratch pad's mouse and keys over recording controls.
class CPadProbe : public Morvik::GUI::CLightWidget
{
public:
    CPadProbe(CTestParam& x, CTestParam& y, CTestParam& z)
        : x(x)
        , y(y)
        , z(z)
        , mouse(nullptr, *this, this->x, this->y, this->z)
        , keys(nullptr, *this, this->x, this->y, this->z)
    {
        graphics.SetSize(Morvik::Core::C2DSize(40, 40));
        SetUserControls(*this, &mouse, &keys);
        ConnectGraphics();
    }
    ~CPadProbe() override
    {
        DisconnectGraphics();
        SetUserControls(*this, nullptr, nullptr);
    }
    Morvik::Graphics::I2DGraphics& GetGraphics() override { return graphics; }
    using Morvik::GUI::CLightWidget::GetGraphics;

    CRecordingControl x, y, z;
    Morvik::Graphics::C2DEmptyGraphics graphics;
    CScratchPadMouseControl mouse;
    CScratchPadKeyboardControl keys;
};

// Input on a control with nothing to step over: a single position, or a pixel range of 0.
struct SDegenerateStep
{
    const char* name;
    // Whether the pad takes the input (else the knob) and whether its parameters have one position each (else
    // they are continuous and its pixel ranges 0).
    bool pad;
    bool onePosition;
    // What the user does, after a click that gives the control the focus; the argument is its centre on the screen.
    std::function<void(Platform::Desktop::Point)> act;
};

void PrintTo(const SDegenerateStep& step, std::ostream* out)
{
    *out << step.name;
}

void WheelUp(Platform::Desktop::Point)
{
    Desktop::Get().Wheel(1.0f);
}

void PressPlus(Platform::Desktop::Point)
{
    Desktop::Get().PressKey(0, u'+');
}

void PressMinus(Platform::Desktop::Point)
{
    Desktop::Get().PressKey(0, u'-');
}

void DragUpRight(Platform::Desktop::Point at)
{
    Desktop& desktop = Desktop::Get();
    desktop.MouseDown(0);
    desktop.MouseMove(Platform::Desktop::Point{at.x + 10, at.y - 10});
    desktop.MouseMove(Platform::Desktop::Point{at.x + 10, at.y - 10});
    desktop.MouseUp(0);
}

const SDegenerateStep kDegenerateSteps[] = {
    {"OnePositionKnobWheel", false, true, WheelUp},
    {"OnePositionKnobPlus", false, true, PressPlus},
    {"OnePositionKnobMinus", false, true, PressMinus},
    {"OnePositionPadWheel", true, true, WheelUp},
    {"OnePositionPadPlus", true, true, PressPlus},
    {"PadOfNoPixelsDrag", true, false, DragUpRight},
    {"PadOfNoPixelsWheel", true, false, WheelUp},
    {"PadOfNoPixelsPlus", true, false, PressPlus},
};

// The pad's z is xOffset: the parameters outlive the tree.
class DegenerateStep : public HostedWidget, public ::testing::WithParamInterface<SDegenerateStep>
{
};

} // namespace

// Nothing to step over leaves the values where they are, and no control is asked for an infinite or NaN position.
TEST_P(DegenerateStep, LeavesTheValuesAndAsksForFinitePositions)
{
    const SDegenerateStep& step = GetParam();
    CTestParam& z = xOffset;
    CTestParam* params[] = {&x, &y, &z};
    std::vector<CRecordingControl*> controls;
    if (step.pad) {
        auto* pad = new CPadProbe(x, y, z);
        controls.insert(controls.end(), {&pad->x, &pad->y, &pad->z});
        if (!step.onePosition) {
            pad->mouse.SetXPixelRange(0);
            pad->mouse.SetYPixelRange(0);
            pad->mouse.SetZWheelRange(0);
            pad->keys.SetZPixelRange(0);
        }
        Host(pad);
    } else {
        auto* knob = new CKnobProbe(x);
        controls.push_back(&knob->control);
        Host(knob);
    }
    // The single position is the minimum: the values start there.
    for (CRecordingControl* control : controls)
        control->SetPositionsCount(step.onePosition ? 1 : -1);
    for (CTestParam* param : params)
        param->SetValue(step.onePosition ? 0.0f : 0.3f);
    const Platform::Desktop::Point centre = At(20, 20);
    Desktop::Get().Click(centre);
    // What follows is no second click.
    Platform::Desktop::ManualClock::Advance(1000);
    step.act(centre);
    for (CTestParam* param : params)
        EXPECT_EQ(step.onePosition ? 0.0f : 0.3f, param->GetValue());
    for (CRecordingControl* control : controls)
        EXPECT_TRUE(
            std::all_of(control->asked.begin(), control->asked.end(), [](float v) { return std::isfinite(v); }));
    EXPECT_TRUE(x.Balanced() && y.Balanced() && z.Balanced());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, DegenerateStep, ::testing::ValuesIn(kDegenerateSteps),
    [](const ::testing::TestParamInfo<SDegenerateStep>& info) { return std::string(info.param.name); });
