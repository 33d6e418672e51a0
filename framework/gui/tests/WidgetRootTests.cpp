/*
 * Checks the state a widget keeps by itself while it has no native view: defaults, cached
 * geometry, change events and its cursor. Each test builds its own widget, calls setters and
 * compares getters or counters.
 */
#include <gtest/gtest.h>

#include "framework/gui/tests/CCounter.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/CCursor.h"
#include "testsupport/gui/GuiTestSupport.h"

using namespace GuiTest;

namespace {

} // namespace

TEST(WidgetRoot, StartsEnabledVisibleOpaqueWithoutViewOrCursor)
{
    CTestWidget w;
    EXPECT_TRUE(w.IsEnabled());
    EXPECT_TRUE(w.IsVisible());
    EXPECT_EQ(w.GetOpacity(), 1.0f);
    EXPECT_EQ(w.GetPosition(), Core::C2DPoint(0, 0));
    EXPECT_EQ(w.GetSize(), Core::C2DSize(0, 0));
    EXPECT_TRUE(w.IsMouseSensitive());
    EXPECT_FALSE(w.GetAutoFocus());
    EXPECT_FALSE(w.IsMouseOver());
    EXPECT_EQ(w.GetCursor(), nullptr);
    EXPECT_FALSE(w.HasNativeView());
}

TEST(WidgetRoot, CachesPositionSizeAndMovesWithoutView)
{
    CTestWidget w;
    w.SetPosition(Core::C2DPoint(5, 6));
    w.SetSize(Core::C2DSize(30, 40));
    w.Move(Core::C2DPoint(3, 4));
    w.Move(Core::C2DPoint(3, 4));
    // Moves are relative and add up: 5 + 3 + 3 = 11 and 6 + 4 + 4 = 14.
    EXPECT_EQ(w.GetPosition(), Core::C2DPoint(11, 14));
    EXPECT_EQ(w.GetSize(), Core::C2DSize(30, 40));
    EXPECT_EQ(w.GetClientRect().cx, 30);
}

TEST(WidgetRoot, EnableAndOpacityFireOnlyOnChange)
{
    CTestWidget w;
    CCounter enable, opacity;
    w.GetEnableEventProvider().AddListener(&enable);
    w.GetOpacityEventProvider().AddListener(&opacity);
    // Widgets start enabled, so this changes nothing; only the first of the two calls below
    // counts.
    w.SetEnabled(true);
    w.SetEnabled(false);
    w.SetEnabled(false);
    EXPECT_EQ(enable.count, 1);
    // Limited to 1, which is already the opacity, so no event fires. Below, -2 becomes 0 and fires
    // once, and setting 0 again is silent.
    w.SetOpacity(1.5f);
    EXPECT_EQ(opacity.count, 0);
    w.SetOpacity(-2.0f);
    EXPECT_EQ(w.GetOpacity(), 0.0f);
    w.SetOpacity(0.0f);
    EXPECT_EQ(opacity.count, 1);
}

TEST(WidgetRoot, KeepsAClonedCursor)
{
    CTestWidget w;
    NativeCursorRef handle = NativeCursorCreateSystem(kNativeCursorIBeam);
    {
        CCursor cursor(handle);
        w.SetCursor(&cursor);
    }
    // The cursor passed in died with its block, so the widget must hold an object of its own. It
    // shares the native handle, whose count of 1 shows a single remaining holder.
    ASSERT_NE(w.GetCursor(), nullptr);
    EXPECT_EQ(w.GetCursor()->GetNativeHandle(), handle);
    EXPECT_EQ(NativeCursorGetRetainCount(handle), 1);
    w.SetCursor(nullptr);
    EXPECT_EQ(w.GetCursor(), nullptr);
}

TEST(WidgetRoot, DestroyEventFiresOnceBeforeTheProvidersGo)
{
    // Declared outside the block because the widget calls it while being destroyed.
    CCounter destroyed;
    {
        CTestWidget w;
        w.GetDestroyEventProvider().AddListener(&destroyed);
    }
    EXPECT_EQ(destroyed.count, 1);
}

TEST(WidgetRoot, InvalidatingWithoutViewDoesNothing)
{
    CTestWidget w;
    w.SetSize(Core::C2DSize(10, 10));
    w.Invalidate();
    // The widget has an area, so the missing view is what keeps this record empty.
    EXPECT_TRUE(w.invalidated.empty());
}
