/*
 * Drives clickable widgets with scripted mouse and key input, without a window, and checks the
 * parameter values, the edits opened and closed, the pushed state and the runs of an action. A
 * test builds a parameter or an action, then a widget over it, then a CGestures over the widget;
 * each refers to the one before, so they are declared in that order. The stepping button changes
 * its value on release, the toggle holds the maximum between press and release, and the action
 * button runs its command on release over the widget.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/CAction.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"

#include <gtest/gtest.h>

#include <vector>

using Morvik::DataModel::Objects::CAction;
using namespace Morvik::DataModel::GUIWidgets;
using namespace WidgetsTest;

namespace {

// A three-position button over 0..1.
struct SButton
{
    CTestParam param{2, 0.0f, 1.0f, 0.5f, 0.0f};
    CGUIImageParamButton button{param};
    CGestures input{button};

    SButton() { button.GetKnobGraphics().SetImagesCount(3); }
    void Click()
    {
        input.Enter(1, 1);
        input.Press(1, 1);
        input.Release(1, 1);
    }
};

} // namespace

// With looping on, the third click wraps from 1.0 to 0.0. With it off the value stays at 1.0, yet
// that click still opens and closes an edit, so three begins are expected either way.
TEST(ImageParamButton, ClicksStepThroughThePositionsAndLoop)
{
    for (bool loop : {true, false}) {
        SButton b;
        b.button.SetLoop(loop);
        std::vector<float> values;
        for (int i = 0; i < 3; ++i) {
            b.Click();
            values.push_back(b.param.GetValue());
        }
        EXPECT_EQ((std::vector<float>{0.5f, 1.0f, loop ? 0.0f : 1.0f}), values);
        EXPECT_EQ(3, b.param.begins.count);
        EXPECT_TRUE(b.param.Balanced());
        // The three frames match the positions 0, 0.5 and 1, so twice the value is the frame
        // index: 0.0 gives frame 0 when looping, 1.0 gives frame 2 when not.
        EXPECT_EQ(static_cast<int>(values.back() * 2), b.button.GetKnobGraphics().GetDrawer().GetFrameIndex());
    }
}

TEST(ImageParamButton, StepsFromTheNearestPosition)
{
    SButton b;
    b.button.GetControl().SetPositionsCount(-1);
    b.button.GetControl().SetPositionsCount(3);
    // 0.3 is nearest to position 0.5, so one step up lands on 1.0. Stepping from position 0 would
    // give 0.5, and adding half to the raw value 0.8.
    b.param.SetValue(0.3f);
    b.Click();
    EXPECT_FLOAT_EQ(1.0f, b.param.GetValue());
}

TEST(ImageParamButton, ReleaseOutsideDoesNotStepButOutAndBackDoes)
{
    SButton b;
    b.input.Enter(1, 1);
    b.input.Press(1, 1);
    b.input.Leave();
    // Checked before the release arrives: leaving in the middle of a press must not keep an edit
    // open.
    EXPECT_TRUE(b.param.Balanced());
    b.input.Release(50, 50);
    EXPECT_FLOAT_EQ(0.0f, b.param.GetValue());
    b.input.Enter(1, 1);
    b.input.Press(1, 1);
    b.input.Leave();
    // Enter reports no held button, so the widget has to remember the press itself to look pushed
    // again and to step on the release.
    b.input.Enter(1, 1);
    EXPECT_EQ(PushableWidget::kPushed, b.button.GetPushableState().GetValue());
    b.input.Release(1, 1);
    EXPECT_FLOAT_EQ(0.5f, b.param.GetValue());
    EXPECT_TRUE(b.param.Balanced());
}

TEST(ImageParamButton, SinglePositionNeverChangesAndKeysStep)
{
    SButton b;
    b.button.GetControl().SetPositionsCount(1);
    b.Click();
    EXPECT_FLOAT_EQ(0.0f, b.param.GetValue());
    b.button.GetControl().SetPositionsCount(3);
    EXPECT_TRUE(b.input.Key(Keys::kReturn));
    EXPECT_TRUE(b.input.Key(Keys::kRight));
    EXPECT_FLOAT_EQ(1.0f, b.param.GetValue());
    // Case matters: D is refused and Key then sends nothing, so the value is still 1.0 when d
    // returns it to the parameter's default, 0.5.
    EXPECT_FALSE(b.input.Char('D'));
    EXPECT_TRUE(b.input.Char('d'));
    EXPECT_FLOAT_EQ(0.5f, b.param.GetValue());
    EXPECT_TRUE(b.param.Balanced());
}

TEST(ImageParamButton, DisabledMidPressStillEndsTheEdit)
{
    SButton b;
    b.input.Enter(1, 1);
    b.input.Press(1, 1);
    // The release reaches a widget that is already disabled. The edit must be closed by then, and
    // enabling the widget again must not bring the pushed look back.
    b.button.SetEnabled(false);
    b.input.Release(1, 1);
    EXPECT_TRUE(b.param.Balanced());
    b.button.SetEnabled(true);
    EXPECT_NE(PushableWidget::kPushed, b.button.GetPushableState().GetValue());
}

TEST(ImageParamToggleSwitch, HeldAtTheMaximumWhilePressed)
{
    CTestParam param(0, 0.0f, 1.0f, 0.0f, 1.0f);
    CGUIImageParamToggleSwitch toggle(param);
    CGestures input(toggle);
    input.Enter(1, 1);
    input.Press(1, 1);
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    EXPECT_EQ(PushableWidget::kPushed, toggle.GetPushableState().GetValue());
    // Leaving drops the value to the minimum, and coming back with the press still held raises it
    // again in a second edit; hence two begins for one press.
    input.Leave();
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    input.Enter(1, 1);
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    input.Release(1, 1);
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    EXPECT_EQ(2, param.begins.count);
    EXPECT_TRUE(param.Balanced());
    input.DoubleClick(1, 1);
    EXPECT_EQ(3, param.begins.count);
    input.KeyDown(Keys::kUp);
    // CKeyEvent does not report repeats, so the toggle has to know that the key is already down:
    // two downs and one up make a single edit, the fourth.
    input.KeyDown(Keys::kUp);
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    input.KeyUp(Keys::kUp);
    EXPECT_EQ(4, param.begins.count);
    EXPECT_TRUE(param.Balanced());
}

TEST(InvisibleParamToggleSwitch, TwoPositionsAndTheSamePresses)
{
    CTestParam param(2, 0.0f, 10.0f, 0.0f, 3.0f);
    CGUIInvisibleParamToggleSwitch toggle(param);
    EXPECT_EQ(2, toggle.GetControl().GetPositionsCount());
    CGestures input(toggle);
    // The press comes without an Enter, and the release goes to the minimum 0, not back to the 3
    // the parameter started with.
    input.Press(1, 1);
    EXPECT_FLOAT_EQ(10.0f, param.GetValue());
    input.Release(1, 1);
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    EXPECT_TRUE(param.Balanced());
}

namespace {

// Counts the runs of an action.
struct SRuns
{
    int count = 0;
    void Run() { ++count; }
};

} // namespace

TEST(ImageActionButton, RunsOnReleaseOverTheWidgetOnly)
{
    SRuns runs;
    CAction action(new Morvik::Core::TCommand<SRuns>(&runs, &SRuns::Run), true);
    CGUIImageActionButton button(&action);
    CGestures input(button);
    input.Enter(1, 1);
    input.Press(1, 1);
    input.Leave();
    // CGestures sends the click wherever the pointer is, so the button itself must refuse to run
    // after the leave.
    input.Release(40, 40);
    EXPECT_EQ(0, runs.count);
    input.Enter(1, 1);
    input.Press(1, 1);
    input.Leave();
    input.Enter(1, 1);
    input.Release(1, 1);
    EXPECT_EQ(1, runs.count);
    // The pointer is still over the button, so no new Enter is needed. This press makes the second
    // run, and the double click, sent without a press before it, the third.
    input.Press(1, 1);
    input.Release(1, 1);
    input.DoubleClick(1, 1);
    EXPECT_EQ(3, runs.count);
    input.Leave();
    EXPECT_TRUE(input.Key(Keys::kReturn));
    EXPECT_EQ(4, runs.count);
}

TEST(ImageActionButton, FollowsTheEnabledStateOfTheActionHeld)
{
    SRuns runs;
    CAction first(new Morvik::Core::TCommand<SRuns>(&runs, &SRuns::Run), true);
    CAction second(nullptr, false);
    CGUIImageActionButton button(&first);
    CGestures input(button);
    first.Enable(false);
    EXPECT_FALSE(button.IsEnabled());
    EXPECT_EQ(0, button.GetImageGraphics().GetDrawer().GetImageIndex());
    // A press on the disabled button must neither run the action nor leave the button pushed once
    // the action is enabled again.
    input.Enter(1, 1);
    input.Press(1, 1);
    input.Release(1, 1);
    EXPECT_EQ(0, runs.count);
    first.Enable(true);
    EXPECT_NE(PushableWidget::kPushed, button.GetPushableState().GetValue());
    // From here the button follows the second action, so disabling the first must no longer reach
    // it.
    button.GetActionHolder().Connect(&second);
    first.Enable(false);
    EXPECT_TRUE(button.IsEnabled());
}

TEST(InvisibleActionButton, HitInsideItsSizeOnly)
{
    CAction action(nullptr, false);
    CGUIInvisibleActionButton button(&action);
    button.SetSize(Morvik::Core::C2DSize(40, 20));
    // The far edges lie outside: a width of 40 covers x from 0 to 39, which makes (39, 19) the
    // last pixel hit.
    EXPECT_TRUE(button.GetGraphics().HitTest(Morvik::Core::C2DPoint(39, 19)));
    EXPECT_FALSE(button.GetGraphics().HitTest(Morvik::Core::C2DPoint(40, 0)));
}

TEST(ImageParamToggleSwitch, AKeyPressIsNotPressedAgainByTheMouse)
{
    CTestParam param(0, 0.0f, 1.0f, 0.0f, 0.0f);
    CGUIImageParamToggleSwitch toggle(param);
    CGestures input(toggle);
    input.Enter(1, 1);
    input.KeyDown(Keys::kReturn);
    // The key holds the toggle here, not the mouse. If leaving were remembered as an interrupted
    // mouse press, the last Enter would press again, raising the value to 1.0 with an edit left
    // open.
    input.Leave();
    input.KeyUp(Keys::kReturn);
    input.Enter(1, 1);
    EXPECT_FLOAT_EQ(0.0f, param.GetValue());
    EXPECT_TRUE(param.Balanced());
}

TEST(ImageParamButton, AKeyPressIsNotPressedAgainByTheMouse)
{
    SButton b;
    b.input.Enter(1, 1);
    b.input.KeyDown(Keys::kReturn);
    b.input.Leave();
    b.input.KeyUp(Keys::kReturn);
    b.input.Enter(1, 1);
    EXPECT_TRUE(b.param.Balanced());
    // The Return key may step the value of this button, so the pushed state is checked instead of
    // the value.
    EXPECT_NE(PushableWidget::kPushed, b.button.GetPushableState().GetValue());
}
