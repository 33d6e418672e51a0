/*
 * Tests framework windows against the simulated desktop, from creation to closing. A test opens a
 * CTestWindow through CDesktopFixture or directly for a parent, then compares the framework's view
 * of it with what the native window reports through messages. Closing is observed in two ways: the
 * native handle turns nil, and listeners counting with CCounter are told. Tests that add a
 * listener remove it again before it goes out of scope.
 */
#include "testsupport/native/NativeTestSupport.h"

#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

using namespace NativeTest;
using namespace Platform::ObjC;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

// Counts how often it runs.
class CCounter : public Core::ICommand
{
public:
    void Execute() override { ++m_count; }
    int m_count = 0;
};

// Gives nil once the native window is gone, which is how the tests recognise a closed window.
id Native(IWindow& window)
{
    return static_cast<id>(window.GetNativeHandle());
}

class NativeWindowTest : public ::testing::Test
{
protected:
    CDesktopFixture m_fixture;
};

TEST_F(NativeWindowTest, FrameIsPlacedWithTheScreenFlip)
{
    D::Desktop::Get().SetScreenSize(D::Size{1000, 900});
    CTestWindow window;
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(40, 100), Core::C2DSize(200, 300)));
    const NSRect frame = objc_msgSend<NSRect>(Native(window), Selector("frame"));
    // Native frames are measured from the bottom of the screen, framework positions from the top:
    // 900 - 100 - 300 = 500. The x value needs no conversion.
    EXPECT_EQ(frame.origin.y, 500);
    EXPECT_EQ(frame.origin.x, 40);
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(40, 100));
    EXPECT_EQ(GetWindowBase(Native(window)), &window);
    EXPECT_TRUE(objc_msgSend<BOOL>(Native(window), Selector("canBecomeKeyWindow")));
    window.DestroyNativeWindow();
}

TEST_F(NativeWindowTest, ParentWindowOfHigherLevelRaisesTheNewOne)
{
    CTestWindow parent;
    ASSERT_TRUE(CDesktopFixture::Open(parent, Core::C2DPoint(0, 0), Core::C2DSize(100, 100)));
    // Set before the child is created, because the child picks up its parent's level during
    // creation.
    objc_msgSend(Native(parent), Selector("setLevel:"), 5);
    CTestWindow child;
    child.SetSize(Core::C2DSize(50, 50));
    ASSERT_TRUE(child.CreateForObject(parent));
    EXPECT_EQ(objc_msgSend<int>(Native(child), Selector("level")), 5);
    EXPECT_EQ(GetNativeParentWindow(Native(child)), Native(parent));
    // A parent that is not a window is ignored.
    CTestWindow orphan;
    // Passes the parent's content view instead of its window, so the new window gets neither a
    // parent nor level 5.
    ASSERT_TRUE(orphan.CreateAsStandardWindow(static_cast<id>(parent.GetContentWidget()->GetNativeHandle())));
    EXPECT_EQ(GetNativeParentWindow(Native(orphan)), nil);
    EXPECT_EQ(objc_msgSend<int>(Native(orphan), Selector("level")), 0);
    orphan.DestroyNativeWindow();
    child.DestroyNativeWindow();
    parent.DestroyNativeWindow();
}

TEST_F(NativeWindowTest, CreatingAgainReplacesTheNativeWindowAndClosingTellsTheObservers)
{
    CTestWindow window;
    CCounter closed;
    window.GetNativeWindowDestroyedEventProvider().AddListener(&closed);
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(0, 0), Core::C2DSize(100, 100)));
    // Creating again first destroys the existing native window, so the listener has already been
    // told once before the explicit destroy makes it two.
    ASSERT_TRUE(window.CreateNativeWindowHook(nullptr));
    EXPECT_NE(Native(window), nil);
    EXPECT_EQ(closed.m_count, 1);
    window.DestroyNativeWindow();
    EXPECT_EQ(closed.m_count, 2);
    EXPECT_EQ(Native(window), nil);
    // The counter is declared after the window and so dies first; it must be removed before then,
    // or the window would keep a dangling listener.
    window.GetNativeWindowDestroyedEventProvider().RemoveListener(&closed);
}

TEST_F(NativeWindowTest, PanelsHideZoomAndMiniaturizeAndHaveNoParent)
{
    CTestWindow parent;
    ASSERT_TRUE(CDesktopFixture::Open(parent, Core::C2DPoint(0, 0), Core::C2DSize(100, 100)));
    CTestWindow panel;
    // Has to be set before creation, which is when the kind of native window is chosen.
    panel.m_asPanel = true;
    ASSERT_TRUE(panel.CreateForObject(parent));
    // In AppKit, button 1 is miniaturize and button 2 is zoom.
    for (int button : {1, 2}) {
        const id native = objc_msgSend<id>(Native(panel), Selector("standardWindowButton:"), button);
        EXPECT_TRUE(objc_msgSend<BOOL>(native, Selector("isHidden")));
    }
    EXPECT_EQ(GetNativeParentWindow(Native(panel)), nil);
    EXPECT_TRUE(objc_msgSend<BOOL>(Native(panel), Selector("isKindOfClass:"), Platform::Kit::KitClass("NSPanel")));
    panel.DestroyNativeWindow();
    parent.DestroyNativeWindow();
}

TEST_F(NativeWindowTest, EscapeClosesOnlyWhenAllowed)
{
    CTestWindow window;
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(0, 0), Core::C2DSize(100, 100)));
    // Key presses are sent to the desktop and not to a window, so this window is brought to the
    // front to receive them.
    window.BringToFront();
    D::Desktop::Get().KeyDown(D::kKeyCodeEscape, u'\x1b');
    EXPECT_NE(Native(window), nil);
    window.SetCloseOnEscape(true);
    // Once closing is allowed, another key must still leave the window open.
    D::Desktop::Get().KeyDown(D::kKeyCodeSpace, u' ');
    EXPECT_NE(Native(window), nil);
    D::Desktop::Get().KeyDown(D::kKeyCodeEscape, u'\x1b');
    EXPECT_EQ(Native(window), nil);
}

TEST_F(NativeWindowTest, ClosingDuringAModalRunEndsIt)
{
    CTestWindow window;
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(0, 0), Core::C2DSize(100, 100)));
    int turns = 0;
    // Called on each turn of the modal loop. The first turn leaves the window alone and the second
    // destroys it from inside the run, after which RunModal must return; the count of 2 shows that
    // no further turn follows.
    Platform::Kit::SetModalHook([&](id) {
        EXPECT_TRUE(window.IsInModalRun());
        if (++turns == 2)
            window.DestroyNativeWindow();
    });
    window.RunModal();
    EXPECT_EQ(turns, 2);
    EXPECT_FALSE(window.IsInModalRun());
    EXPECT_EQ(Native(window), nil);
}

TEST_F(NativeWindowTest, ResizingTellsTheSizeObserversAndKeepsTheTopEdge)
{
    CTestWindow window;
    ASSERT_TRUE(CDesktopFixture::Open(window, Core::C2DPoint(10, 20), Core::C2DSize(100, 100)));
    CCounter resized;
    window.GetSizeEventProvider().AddListener(&resized);
    window.SetSize(Core::C2DSize(150, 130));
    EXPECT_EQ(resized.m_count, 1);
    EXPECT_EQ(window.GetSize(), Core::C2DSize(150, 130));
    // The height grows from 100 to 130, so the native bottom-left origin has to move down by 30
    // for the top edge to stay at 20.
    EXPECT_EQ(window.GetPosition(), Core::C2DPoint(10, 20));
    window.GetSizeEventProvider().RemoveListener(&resized);
    window.DestroyNativeWindow();
}

} // namespace
