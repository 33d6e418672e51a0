/*
 * Checks widgets that show a parameter or a string as text and follow its changes without being
 * told to refresh. Two are display only; the text control also drags like a knob, and the editable
 * viewer resets its string on a right press. The tests change the value or send a gesture, then
 * read the shown text, the colour or the edit events.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/datamodel/guiwidgets/CGUIStringEditableViewer.h"
#include "framework/datamodel/guiwidgets/CGUIStringViewer.h"

#include <gtest/gtest.h>

using Morvik::DataModel::Objects::CCaptureString;
using Morvik::Graphics::CColor;
using namespace Morvik::DataModel::GUIWidgets;
using namespace WidgetsTest;

TEST(ParamTextWidget, ShowsTheFormattedValueAndLetsTheMouseThrough)
{
    CTestParam param(2, 0.0f, 10.0f, 0.0f, 2.5f);
    param.GetParamInfo().SetUnit("ms");
    CGUIParamTextWidget widget(param);
    EXPECT_STREQ("2.50 ms", widget.GetViewer().GetValue());
    // Not being sensitive, the label leaves clicks to whatever lies beneath it.
    EXPECT_FALSE(widget.IsMouseSensitive());
    param.SetValue(3.0f);
    EXPECT_STREQ("3.00 ms", widget.GetViewer().GetValue());
}

TEST(ParamTextControl, DragsLikeAKnobInThePushedColour)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CGUIParamTextControl control(param, true);
    control.GetControl().SetPositionsCount(-1);
    // A distinct pushed colour lets the test see the state change on press and its end on release.
    control.GetTextGraphics().SetStateTextColor(PushableWidget::kPushed, 255, 0, 0);
    CGestures input(control);
    input.Press(0, 60);
    EXPECT_EQ(CColor(255, 0, 0), control.GetTextGraphics().GetTextDrawer().GetTextColor());
    input.Drag(0, 0);
    // Sixty pixels cover the whole range, as on the knob.
    EXPECT_FLOAT_EQ(1.0f, param.GetValue());
    input.Release(0, 0);
    EXPECT_NE(CColor(255, 0, 0), control.GetTextGraphics().GetTextDrawer().GetTextColor());
    EXPECT_TRUE(param.Balanced());
}

TEST(StringViewer, FollowsTheString)
{
    CCaptureString text;
    text.SetValue("abc");
    CGUIStringViewer viewer(text, true);
    EXPECT_STREQ("abc", viewer.GetViewer().GetValue());
    text.SetValue("abcd");
    EXPECT_STREQ("abcd", viewer.GetViewer().GetValue());
}

TEST(StringEditableViewer, RightButtonRestoresTheDefaultInOneEdit)
{
    CCaptureString text;
    text.GetStringInfo().SetDefault("default");
    text.SetValue("typed");
    // Attached after the string is set up, so only the edit made by the press is counted.
    CCounter begins(text.GetBeginCaptureEvent());
    CCounter ends(text.GetEndCaptureEvent());
    CGUIStringEditableViewer viewer(text, true);
    CGestures input(viewer);
    input.RightPress(1, 1);
    EXPECT_STREQ("default", text.GetValue());
    EXPECT_EQ(1, begins.count);
    // The edit has already ended here, before any button is released.
    EXPECT_EQ(1, ends.count);
    input.Release(1, 1);
    EXPECT_FALSE(text.IsCapturing());
}
