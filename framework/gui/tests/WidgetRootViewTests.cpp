/*
 * Checks a widget whose state lives in a real native view inside a window. The fixture creates the
 * view from geometry set beforehand and makes the window key; the tests then change the widget and
 * compare the view's frame, hidden flag and focus with it.
 */
#include <gtest/gtest.h>

#include "testsupport/gui/LightTestSupport.h"

using namespace GuiTest;
namespace D = Platform::Desktop;

namespace {

// A plain drawn widget that takes the focus, in a window on the desktop.
struct WidgetRootWithView : ::testing::Test
{
    WidgetRootWithView() : window(D::Rect{100, 100, 300, 200})
    {
        D::Desktop::Get().Reset();
        window.SetContentView(&content);
        widget.SetPosition(Core::C2DPoint(10, 20));
        widget.SetSize(Core::C2DSize(50, 40));
        widget.SetCanTakeFocus(true);
        widget.CreateIn(content);
        window.MakeKeyAndOrderFront();
    }
    // The content view is destroyed before the window, so it has to be detached first.
    ~WidgetRootWithView() override { window.SetContentView(nullptr); }

    CDesktopNativeLayer layer;
    D::Window window;
    D::View content;
    CDesktopHostWidget widget;
};

TEST_F(WidgetRootWithView, PositionAndSizeGoToTheView)
{
    EXPECT_EQ(widget.GetPosition(), Core::C2DPoint(10, 20));
    widget.Move(Core::C2DPoint(5, 5));
    EXPECT_EQ(widget.GetView()->GetFrame().x, 15);
    widget.SetSize(Core::C2DSize(70, 30));
    EXPECT_EQ(widget.GetView()->GetFrame().width, 70);
    EXPECT_EQ(widget.GetClientRect().cy, 30);
    // Window origin plus the moved position: 100 + 15 and 100 + 25.
    EXPECT_EQ(widget.GetScreenPosition(), Core::C2DPoint(115, 125));
    EXPECT_EQ(GetWidgetOfNativeView(widget.GetNativeHandle()), &widget);
}

TEST_F(WidgetRootWithView, AHiddenViewIsNotInvalidated)
{
    widget.SetVisible(false);
    EXPECT_TRUE(widget.GetView()->IsHidden());
    EXPECT_FALSE(widget.IsShown());
    // Drops whatever was recorded during creation and hiding, so that the check sees this one call
    // only.
    widget.invalidated.clear();
    widget.Invalidate();
    EXPECT_TRUE(widget.invalidated.empty());
    widget.SetVisible(true);
    widget.Invalidate();
    // The record was not cleared again, so showing the widget adds no entry of its own here.
    EXPECT_EQ(widget.invalidated.size(), 1u);
}

TEST_F(WidgetRootWithView, FocusIsTheViewsFirstResponderStatus)
{
    struct CCount : Core::ICommand
    {
        void Execute() override { ++count; }
        int count = 0;
    } focus;
    widget.GetFocusEventProvider().AddListener(&focus);
    widget.SetFocus(true);
    EXPECT_TRUE(widget.HasFocus());
    widget.SetFocus(false);
    EXPECT_FALSE(widget.HasFocus());
    // One provider reports both gaining and losing the focus.
    EXPECT_EQ(focus.count, 2);
}

} // namespace
