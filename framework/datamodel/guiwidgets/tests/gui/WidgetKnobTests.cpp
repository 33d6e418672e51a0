/*
 * Drives an image knob with simulated mouse, wheel and key input, and checks the parameter's
 * value, the edits opened on it and the picture shown. Gestures go to the knob, the knob writes to
 * its bound parameter, and the tests read the parameter or the knob's drawer. Order matters: a
 * drag is measured from its press, and an edit begun must also be ended.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"

#include <gtest/gtest.h>

using Morvik::DataModel::GUIWidgets::CGUIImageParamKnob;
using Morvik::DataModel::GUIWidgets::PushableWidget::EStateValue;
namespace Keys = Morvik::DataModel::GUIWidgets::Keys;
using namespace WidgetsTest;

namespace {

// A continuous knob over 0..1 at 0.
struct SKnob
{
    // The default of 0.25 differs from the starting 0, so a reset shows. Declared before the knob,
    // the parameter outlives it.
    CTestParam param{2, 0.0f, 1.0f, 0.25f, 0.0f};
    CGUIImageParamKnob knob{param};
    CGestures input{knob};

    SKnob() { knob.GetControl().SetPositionsCount(-1); }
};

} // namespace

TEST(ImageParamKnob, DragUpAnchorsAndShiftReanchors)
{
    SKnob k;
    k.input.Enter(5, 100);
    k.input.Press(5, 100);
    EXPECT_EQ(Morvik::DataModel::GUIWidgets::PushableWidget::kPushed, k.knob.GetPushableState().GetValue());
    // Sixty pixels span the whole range, so 30 pixels up add 0.5.
    k.input.Drag(5, 70);
    EXPECT_FLOAT_EQ(0.5f, k.param.GetValue());
    // Shift at an unchanged point re-anchors at 0.5 without a jump; the next 60 pixels count a
    // tenth, adding 0.1.
    k.input.Drag(5, 70, kShift);
    k.input.Drag(5, 10, kShift);
    EXPECT_NEAR(0.6f, k.param.GetValue(), 1e-6);
    k.input.Release(5, 10);
    EXPECT_EQ(1, k.param.begins.count);
    EXPECT_TRUE(k.param.Balanced());
    EXPECT_EQ(Morvik::DataModel::GUIWidgets::PushableWidget::kHover, k.knob.GetPushableState().GetValue());
}

TEST(ImageParamKnob, HorizontalKnobIgnoresVerticalMotion)
{
    SKnob k;
    k.knob.SetHorizontal(true);
    k.input.Press(0, 50);
    k.input.Drag(0, 0);
    EXPECT_FLOAT_EQ(0.0f, k.param.GetValue());
    k.input.Drag(30, 0);
    EXPECT_FLOAT_EQ(0.5f, k.param.GetValue());
    k.input.Release(30, 0);
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, ZeroPixelRangeLeavesTheValue)
{
    SKnob k;
    // With no pixels to divide by, the drag must leave the value alone and still close its edit.
    k.knob.SetPixelRange(0);
    k.input.Press(0, 50);
    k.input.Drag(0, 0);
    k.input.Release(0, 0);
    EXPECT_FLOAT_EQ(0.0f, k.param.GetValue());
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, OptionClickAndRightClickRestoreTheDefault)
{
    SKnob k;
    k.param.SetValue(0.9f);
    // The reset happens on the press and starts no drag, so the release that follows has nothing
    // to move.
    k.input.Press(3, 3, kOption);
    EXPECT_FLOAT_EQ(0.25f, k.param.GetValue());
    EXPECT_FALSE(k.knob.GetMouseControl().IsDragging());
    EXPECT_NE(Morvik::DataModel::GUIWidgets::PushableWidget::kPushed, k.knob.GetPushableState().GetValue());
    k.input.Release(3, 3, kOption);
    EXPECT_TRUE(k.param.Balanced());
    k.param.SetValue(0.9f);
    k.input.RightPress(3, 3);
    k.input.RightRelease(3, 3);
    EXPECT_FLOAT_EQ(0.25f, k.param.GetValue());
    // One edit for each reset; the direct SetValue calls open none.
    EXPECT_EQ(2, k.param.begins.count);
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, SixtyFourFramesStepOneFramePerNotchOrKey)
{
    SKnob k;
    k.knob.GetKnobGraphics().SetImagesCount(64);
    k.input.Wheel(1);
    // 64 frames have 63 gaps, so a notch is 1/63 and moves exactly one frame.
    EXPECT_NEAR(1.0f / 63.0f, k.param.GetValue(), 1e-6);
    EXPECT_EQ(1, k.knob.GetKnobGraphics().GetDrawer().GetFrameIndex());
    EXPECT_TRUE(k.input.Key(Keys::kUp));
    EXPECT_NEAR(2.0f / 63.0f, k.param.GetValue(), 1e-6);
    EXPECT_TRUE(k.input.Key(Keys::kPageUp));
    // Page Up is five steps: 2/63 becomes 7/63.
    EXPECT_NEAR(7.0f / 63.0f, k.param.GetValue(), 1e-6);
    k.param.SetValue(0.0f);
    k.input.Wheel(1, kShift);
    // Shift makes the notch a tenth of a step, and fine mode ends with the event.
    EXPECT_NEAR(1.0f / 630.0f, k.param.GetValue(), 1e-6);
    EXPECT_FALSE(k.knob.GetControl().IsFineMode());
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, PlusHonoursReversalWhileArrowsDoNot)
{
    SKnob k;
    k.knob.GetControl().SetPositionsCount(11);
    k.param.SetValue(0.5f);
    k.knob.GetControl().SetReverse(true);
    // Eleven positions make a step 0.1. Reversed, "+" lowers 0.5 to 0.4, while Up still raises it.
    EXPECT_TRUE(k.input.Char('+'));
    EXPECT_NEAR(0.4f, k.knob.GetControl().GetNormalizedValue(), 1e-6);
    EXPECT_TRUE(k.input.Key(Keys::kUp));
    EXPECT_NEAR(0.5f, k.knob.GetControl().GetNormalizedValue(), 1e-6);
    EXPECT_TRUE(k.input.Key(Keys::kUp));
    EXPECT_NEAR(0.6f, k.knob.GetControl().GetNormalizedValue(), 1e-6);
    EXPECT_TRUE(k.input.Char('d'));
    // The default is restored exactly, though 0.25 lies between two positions.
    EXPECT_FLOAT_EQ(0.25f, k.param.GetValue());
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, UnacceptedKeysAreLeftAlone)
{
    SKnob k;
    EXPECT_FALSE(k.input.Key(Keys::kReturn));
    EXPECT_FALSE(k.input.Char('x'));
    EXPECT_EQ(0, k.param.begins.count);
}

TEST(ImageParamKnob, FrameShowsTheValueAndDisabledShowsStripZero)
{
    SKnob k;
    k.param.SetValue(0.5f);
    EXPECT_EQ(1, k.knob.GetKnobGraphics().GetDrawer().GetFrameIndex());
    k.param.SetValue(0.0f);
    EXPECT_EQ(0, k.knob.GetKnobGraphics().GetDrawer().GetFrameIndex());
    k.input.Press(0, 0);
    k.knob.SetEnabled(false);
    EXPECT_EQ(0, k.knob.GetKnobGraphics().GetDrawer().GetImageIndex());
    k.knob.SetEnabled(true);
    // The button is still down, so enabling brings back strip 4.
    EXPECT_EQ(4, k.knob.GetKnobGraphics().GetDrawer().GetImageIndex());
    k.input.Release(0, 0);
    EXPECT_TRUE(k.param.Balanced());
}

TEST(ImageParamKnob, DestroyedMidDragEndsTheEdit)
{
    // Outside the block, the parameter survives the knob, whose destructor must end the edit that
    // no release closed.
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.0f);
    {
        CGUIImageParamKnob knob(param);
        CGestures input(knob);
        input.Press(0, 50);
        input.Drag(0, 40);
    }
    EXPECT_TRUE(param.Balanced());
}
