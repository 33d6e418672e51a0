/*
 * Checks widgets that turn a pointer position or movement into parameter values: a slider, two
 * meters, a hover pad, a scratch pad and a joystick. The slider jumps to the point pressed and
 * then drags, the scratch pad moves only by the distance dragged, and the hover pad follows the
 * pointer without opening an edit. The meters only display, so input must leave their parameter
 * alone. Expected values follow from the sizes, margins and thumbs set up here, so changing one of
 * those changes the numbers.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamLinearMeter.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeter.h"
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/graphics/CSharedImage.h"
#include "../graphics/ImageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Morvik::Core::C2DSize;
using Morvik::Graphics::CSharedImage;
using namespace Morvik::DataModel::GUIWidgets;
using namespace WidgetsTest;

namespace {

// A horizontal slider with a 200-pixel bar, margins 10 and a 1-pixel thumb.
struct SSlider
{
    CTestParam param{2, 0.0f, 1.0f, 0.75f, 0.0f};
    CSkinLinearParamSlider slider{param};
    CGestures input{slider};
    std::unique_ptr<CSharedImage> bar = Solid(200, 8);
    std::unique_ptr<CSharedImage> thumb = Solid(1, 8);

    SSlider()
    {
        slider.SetHorizontal(true);
        DressSlider(slider, *bar, *thumb, 10, 10);
    }
};

} // namespace

TEST(LinearParamSlider, PressBesideTheThumbJumpsThenDrags)
{
    SSlider s;
    // The 200-pixel bar less its two margins of 10.
    EXPECT_FLOAT_EQ(180.0f, s.slider.GetMouseControl().GetPixelRange());
    s.input.Press(100, 4);
    // (100 - 10) / 180 is 0.5; the 18 pixels dragged next add 0.1.
    EXPECT_FLOAT_EQ(0.5f, s.param.GetValue());
    s.input.Drag(118, 4);
    EXPECT_FLOAT_EQ(0.6f, s.param.GetValue());
    s.input.Release(118, 4);
    EXPECT_EQ(1, s.param.begins.count);
    EXPECT_TRUE(s.param.Balanced());
    // This point lies inside the left margin, so the value is held at the minimum instead of going
    // below it.
    s.input.Press(5, 4);
    s.input.Release(5, 4);
    EXPECT_FLOAT_EQ(0.0f, s.param.GetValue());
    EXPECT_TRUE(s.param.Balanced());
}

TEST(LinearParamSlider, PressOnTheThumbOrWithOptionDoesNotJump)
{
    SSlider s;
    s.param.SetValue(0.5f);
    // Taken from the graphics so that the press lands on the thumb itself, where a jump would
    // shift the value.
    const int thumbX = s.slider.GetSliderGraphics().GetThumbPosition().x;
    s.input.Press(thumbX, 4);
    EXPECT_FLOAT_EQ(0.5f, s.param.GetValue());
    s.input.Release(thumbX, 4);
    s.input.Press(150, 4, kOption);
    // This is the default. A jump to x = 150 would have given 140 / 180, about 0.78.
    EXPECT_FLOAT_EQ(0.75f, s.param.GetValue());
    s.input.Release(150, 4, kOption);
    EXPECT_TRUE(s.param.Balanced());
}

TEST(LinearParamSlider, BarShorterThanItsMarginsSetsZero)
{
    SSlider s;
    s.param.SetValue(0.5f);
    // Margins of 10 and 10 use up the whole 20 pixels, so the range is zero and the press must not
    // divide by it.
    s.slider.GetSliderGraphics().SetSize(C2DSize(20, 8));
    s.input.Press(15, 4);
    s.input.Release(15, 4);
    EXPECT_FLOAT_EQ(0.0f, s.param.GetValue());
    EXPECT_FLOAT_EQ(0.0f, s.slider.GetMouseControl().GetPixelRange());
}

TEST(ImageParamMeter, FramesFollowTheValueAndItIgnoresInput)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CGUIImageParamMeter meter(param);
    meter.GetMeterGraphics().SetImagesCount(10);
    // The frame is the value times 9, rounded: 0.05 gives 0.45 and frame 0, 0.06 gives 0.54 and
    // frame 1.
    const float cases[][2] = {{0.0f, 0}, {0.05f, 0}, {0.06f, 1}, {1.0f, 9}};
    for (const auto& c : cases) {
        param.SetValue(c[0]);
        EXPECT_EQ(static_cast<int>(c[1]), meter.GetMeterGraphics().GetDrawer().GetFrameIndex());
    }
    meter.SetEnabled(false);
    EXPECT_EQ(0, meter.GetMeterGraphics().GetDrawer().GetImageIndex());
    EXPECT_FALSE(meter.IsMouseSensitive());
    // The gestures go straight to the meter, past the sensitivity check above; the value stays at
    // 1 from the last case.
    CGestures input(meter);
    input.Press(1, 1);
    input.Wheel(3);
    input.Release(1, 1);
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    EXPECT_EQ(0, param.begins.count);
}

TEST(ImageParamLinearMeter, DisabledShowsImageZero)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.25f);
    CGUIImageParamLinearMeter meter(param);
    EXPECT_FLOAT_EQ(0.25f, meter.GetMeterGraphics().GetBarDrawer().GetPosition());
    EXPECT_EQ(1, meter.GetMeterGraphics().GetBarDrawer().GetImageIndex());
    meter.SetEnabled(false);
    EXPECT_EQ(0, meter.GetMeterGraphics().GetBarDrawer().GetImageIndex());
}

TEST(ParamMouseCoordinates, HoverMapsThePosition)
{
    CTestParam x(2, 0.0f, 1.0f, 0.0f, 0.3f);
    CTestParam y(2, 0.0f, 1.0f, 0.0f, 0.3f);
    CGUIParamMouseCoordinates pad(x, y);
    // One pixel more than 100 and 50, so the last pixel maps to exactly 1.
    pad.SetSize(C2DSize(101, 51));
    CGestures input(pad);
    // Pointer x and y, then the expected values in percent. The y axis points up: the bottom row,
    // 50, is 0 and the top row is 1.
    const int cases[][4] = {{0, 50, 0, 0}, {100, 0, 100, 100}, {50, 25, 50, 50}};
    for (const auto& c : cases) {
        input.Hover(c[0], c[1]);
        EXPECT_FLOAT_EQ(c[2] / 100.0f, x.GetValue());
        EXPECT_FLOAT_EQ(c[3] / 100.0f, y.GetValue());
    }
    input.Press(10, 10);
    input.Drag(20, 20);
    input.Release(20, 20);
    // Unchanged since the last hover: pressing and dragging set nothing.
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_EQ(0, x.begins.count);
}

TEST(ParamScratchPad, DragsAreRelativeAndShiftReanchors)
{
    CTestParam x(2, 0.0f, 1.0f, 0.1f, 0.0f);
    CTestParam y(2, 0.0f, 1.0f, 0.2f, 0.0f);
    CTestParam z(1, 0.0f, 10.0f, 0.3f, 0.0f);
    CParamScratchPad pad(x, y, z);
    pad.SetSize(C2DSize(100, 100));
    CGestures input(pad);
    input.Press(50, 50);
    // The press itself moves nothing. Twenty pixels right and twenty up add 0.5 to each axis, so
    // 40 pixels span the range.
    input.Drag(70, 30);
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_FLOAT_EQ(0.5f, y.GetValue());
    input.Drag(70, 30, kShift);
    // With Shift, 40 pixels count a tenth of that range, adding 0.1 from the new anchor.
    input.Drag(110, 30, kShift);
    EXPECT_FLOAT_EQ(0.6f, x.GetValue());
    input.Release(110, 30);
    EXPECT_TRUE(x.Balanced() && y.Balanced());
    // The wheel and "+" act on z, whose whole steps over 0 to 10 make each one worth 1.
    input.Wheel(1);
    EXPECT_FLOAT_EQ(1.0f, z.GetValue());
    EXPECT_TRUE(input.Char('+'));
    EXPECT_FLOAT_EQ(2.0f, z.GetValue());
    input.Press(1, 1, kOption);
    input.Release(1, 1, kOption);
    EXPECT_FLOAT_EQ(0.1f, x.GetValue());
    // The default returns as it is, though 0.3 is not a whole step.
    EXPECT_FLOAT_EQ(0.3f, z.GetValue());
    EXPECT_TRUE(x.Balanced() && y.Balanced() && z.Balanced());
    pad.SetXPixelRange(100);
    EXPECT_EQ(100, pad.GetXPixelRange());
}

TEST(ImageParamJoystick, ThumbFollowsTheMouseAndDisabledAxesStay)
{
    CTestParam x(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CTestParam y(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CTestParam z(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CGUIImageParamJoystick joystick(x, y, z);
    std::unique_ptr<CSharedImage> thumb = Solid(20, 16);
    joystick.GetJoystickGraphics().SetThumbImage(PushableWidget::kNormal, *thumb, nullptr);
    joystick.GetJoystickGraphics().SetSize(C2DSize(120, 80));
    joystick.GetJoystickGraphics().SetHMargin(10);
    joystick.SetZEnabled(false);
    // The drag below also moves up 62 pixels, which would change y if its control were enabled.
    joystick.GetYControl().Enable(false);
    CGestures input(joystick);
    input.Press(10, 72);
    input.Drag(60, 10);
    // Between margins of 10 the thumb's centre travels 100 of the 120 pixels, so moving from 10 to
    // 60 gives 0.5.
    EXPECT_FLOAT_EQ(0.5f, x.GetValue());
    EXPECT_FLOAT_EQ(0.0f, y.GetValue());
    // The thumb's left edge: the pointer at 60 less half the thumb's width of 20.
    EXPECT_EQ(50, joystick.GetJoystickGraphics().GetThumbPosition().x);
    input.Release(60, 10);
    input.Wheel(5);
    EXPECT_FLOAT_EQ(0.0f, z.GetValue());
    EXPECT_TRUE(x.Balanced() && y.Balanced() && z.Balanced());
}
