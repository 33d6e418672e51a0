// The Carbon window list: order, classes, visibility, titles and activation.
#include "platform/carbonwindows/CarbonWindows.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"
#include "platform/kit/Kit.h"
#include "testsupport/desktop/CPatternDelegate.h"

#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;

// Windows made here go with the test.
class CarbonWindowList : public ::testing::Test
{
protected:
    // These tests expect exact front windows and null results, so a window left over from one
    // would change the next. A test that disposes of a window itself must empty m_made first, or
    // this loop would dispose of it a second time.
    void TearDown() override
    {
        for (WindowRef window : m_made)
            DisposeWindow(window);
    }
    // The tests rely on a new window going in front of the earlier ones, so Make calls read
    // backwards give the front-to-back order.
    WindowRef Make(WindowClass windowClass, bool visible, const char* title = nullptr)
    {
        // The fields run top, left, bottom, right: a window 200 high and 300 wide with its corner
        // at v 40, h 30.
        const Rect bounds{40, 30, 240, 330};
        WindowRef window = nullptr;
        EXPECT_EQ(noErr, CreateNewWindow(windowClass, 0, &bounds, &window));
        m_made.push_back(window);
        if (visible)
            ShowWindow(window);
        if (title) {
            CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, title, kCFStringEncodingUTF8);
            EXPECT_EQ(noErr, SetWindowTitleWithCFString(window, text));
            // Released at once, so the window has to hold the title on its own for the later
            // checks to read it.
            CFRelease(text);
        }
        return window;
    }
    static std::string Title(WindowRef window)
    {
        CFStringRef text = nullptr;
        // A failed copy hands out no string, and the marker keeps an untitled window apart from
        // one whose title is empty.
        if (CopyWindowTitleAsCFString(window, &text) != noErr)
            return "<none>";
        // The pointer leads into the string object, so the bytes are copied before the release.
        std::string result = CFStringGetCStringPtr(text, kCFStringEncodingUTF8);
        CFRelease(text);
        return result;
    }

    std::vector<WindowRef> m_made;
};

TEST_F(CarbonWindowList, ANewWindowIsAPortAtItsPlaceHiddenAndUntitled)
{
    WindowRef window = Make(kDocumentWindowClass, false);
    EXPECT_TRUE(IsValidWindowPtr(window));
    // The port's bounds are local and start at zero: 240 - 40 gives 200 and 330 - 30 gives 300.
    // The place on the screen is kept apart, in globalOffset.
    EXPECT_EQ(200, window->bounds.bottom);
    EXPECT_EQ(300, window->bounds.right);
    EXPECT_EQ(40, window->globalOffset.v);
    EXPECT_EQ(30, window->globalOffset.h);
    EXPECT_EQ(nullptr, FrontNonFloatingWindow());
    EXPECT_EQ("<none>", Title(window));
    WindowRef none = nullptr;
    EXPECT_EQ(paramErr, CreateNewWindow(kDocumentWindowClass, 0, nullptr, &none));
}

TEST_F(CarbonWindowList, TitlesAreCopiedBothWays)
{
    WindowRef window = Make(kDocumentWindowClass, true, "Session 1");
    EXPECT_EQ("Session 1", Title(window));
    CFStringRef text = nullptr;
    EXPECT_EQ(errInvalidWindowPtr, CopyWindowTitleAsCFString(nullptr, &text));
    // The failing call must leave the output alone, so there is nothing to release here.
    EXPECT_EQ(nullptr, text);
}

TEST_F(CarbonWindowList, TheFrontNonFloatingWindowIsTheFrontmostVisibleOne)
{
    // Two windows lie in front of this one, a hidden document and a visible floating window.
    // Ignoring either visibility or class would give a different answer.
    WindowRef back = Make(kDocumentWindowClass, true);
    Make(kDocumentWindowClass, false);
    Make(kFloatingWindowClass, true);
    EXPECT_EQ(back, FrontNonFloatingWindow());
}

TEST_F(CarbonWindowList, TheNextWindowOfAClassLiesBehindAndMayHaveToBeVisible)
{
    // From front to back the list is front, the floating window, hidden, last. Asking for visible
    // windows only therefore skips two entries, and asking for hidden ones too skips just the
    // floating one.
    WindowRef last = Make(kDocumentWindowClass, true);
    WindowRef hidden = Make(kDocumentWindowClass, false);
    Make(kFloatingWindowClass, true);
    WindowRef front = Make(kDocumentWindowClass, true);
    EXPECT_EQ(last, GetNextWindowOfClass(front, kDocumentWindowClass, true));
    EXPECT_EQ(hidden, GetNextWindowOfClass(front, kDocumentWindowClass, false));
    EXPECT_EQ(nullptr, GetNextWindowOfClass(last, kDocumentWindowClass, true));
    // A null start finds nothing; it does not mean a search from the front of the list.
    EXPECT_EQ(nullptr, GetNextWindowOfClass(nullptr, kDocumentWindowClass, true));
}

TEST_F(CarbonWindowList, ADisposedWindowIsNoLongerValid)
{
    WindowRef window = Make(kDocumentWindowClass, true);
    // The list is emptied so that TearDown leaves this window alone.
    m_made.clear();
    DisposeWindow(window);
    EXPECT_FALSE(IsValidWindowPtr(window));
    EXPECT_FALSE(IsValidWindowPtr(nullptr));
    EXPECT_EQ(nullptr, FrontNonFloatingWindow());
}

TEST_F(CarbonWindowList, ActivatingMakesTheBoundKitWindowTheKeyWindow)
{
    Platform::Kit::NSApplicationLoad();
    // With no key window at the start, the later isKeyWindow answer has to come from
    // ActivateWindow.
    Platform::Desktop::Desktop::Get().SetKeyWindow(nullptr);
    // Borderless: the kit would not make it key by itself.
    const id shown = objc_msgSend<id>(
        Platform::ObjC::objc_msgSendClass<id>(Platform::Kit::KitClass("NSWindow"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), Platform::Kit::NSMakeRect(30, 40, 300, 200), 0u, 2u,
        static_cast<Platform::ObjC::BOOL>(1));
    // Closing must not release the window, because the test gives up its own reference at the end.
    objc_msgSend(shown, Selector("setReleasedWhenClosed:"), static_cast<Platform::ObjC::BOOL>(0));
    WindowRef window = Make(kDocumentWindowClass, true);
    HIBindCarbonWindow(window, shown);
    EXPECT_EQ(noErr, ActivateWindow(window, true));
    EXPECT_TRUE(IsWindowActive(window));
    EXPECT_TRUE(objc_msgSend<Platform::ObjC::BOOL>(shown, Selector("isKeyWindow")));
    EXPECT_EQ(noErr, ActivateWindow(window, false));
    EXPECT_FALSE(IsWindowActive(window));
    EXPECT_EQ(errInvalidWindowPtr, ActivateWindow(nullptr, true));
    // The Carbon window lives on until TearDown, so it is unbound before the kit window goes away.
    HIBindCarbonWindow(window, nullptr);
    Platform::Desktop::Desktop::Get().SetKeyWindow(nullptr);
    objc_msgSend(shown, Selector("close"));
    objc_msgSend(shown, Selector("release"));
}

} // namespace

namespace {

TEST(CarbonWindowServer, NothingThePlugInThrowsReachesTheHost)
{
    const SHIWindowServer& server = HIDesktopWindowServer();
    // The exception leaves the posted task while advance is running it, so advance itself has to
    // stop it.
    Platform::Desktop::RunLoop::Current()->Post([] { throw std::bad_alloc(); });
    EXPECT_NO_THROW(server.advance(0));
    // A second task shows that the run loop still works after the exception and is not merely
    // silent.
    bool ran = false;
    Platform::Desktop::RunLoop::Current()->Post([&ran] { ran = true; });
    EXPECT_NO_THROW(server.advance(0));
    EXPECT_TRUE(ran);
}

// A file that cannot be opened gives an empty string. Two missing files would compare equal, so
// the caller also checks that the bytes are not empty.
std::string FileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A snapshot repaints only what is dirty (a whole repaint of the largest window takes seconds) and shows the window
// as a whole repaint would.
TEST(CarbonWindowServer, ASnapshotRepaintsTheDirtyAreaOnlyAndShowsTheWholeRepaint)
{
    namespace D = Platform::Desktop;
    D::Desktop::Get().Reset();
    CPatternDelegate pattern;
    pattern.changed = D::Rect{37, 21, 51, 33};
    D::View view(D::Rect{0, 0, 300, 200}, &pattern);
    D::Window window(D::Rect{40, 30, 300, 200}, false, nullptr);
    window.SetContentView(&view);
    window.OrderFront();
    // Painting everything once leaves the window with no dirty area, so that only the rectangle
    // invalidated below is due for repainting.
    window.Display();
    pattern.generation = 1;
    // The count restarts after the full paint. The snapshot may then add 51 * 33 = 1683 pixels,
    // against 300 * 200 = 60000 for the whole view.
    pattern.painted = 0;
    window.Invalidate(pattern.changed);
    // The process id keeps test runs going on at the same time from writing to each other's files.
    const std::string snapshot = testing::TempDir() + "carbon-snapshot-" + std::to_string(getpid()) + ".png";
    const std::string whole = testing::TempDir() + "carbon-whole-" + std::to_string(getpid()) + ".png";
    // The point (50, 40) lies inside the window, 10 units in from each side of its corner at (40,
    // 30).
    ASSERT_TRUE(HIDesktopWindowServer().saveSnapshot(50, 40, snapshot.c_str()));
    EXPECT_EQ(51 * 33, pattern.painted);
    // A forced full repaint gives the reference image that the partly repainted snapshot must
    // match byte for byte.
    window.DisplayAll();
    ASSERT_TRUE(window.SaveToPNG(whole));
    const std::string written = FileBytes(snapshot);
    EXPECT_FALSE(written.empty());
    // Compared as a plain truth value, since EXPECT_EQ would print the bytes of both images on a
    // mismatch.
    EXPECT_TRUE(written == FileBytes(whole));
    std::remove(snapshot.c_str());
    std::remove(whole.c_str());
    // The view is a local of this test, so the window lets go of it before either is destroyed.
    window.SetContentView(nullptr);
}

TEST(CarbonWindowServer, PickingATabSelectsTheItemOfThatLabelInTheKeyWindow)
{
    using Platform::ObjC::objc_msgSendClass;
    Platform::Kit::NSApplicationLoad();
    Platform::Desktop::Desktop::Get().Reset();
    const id window = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSWindow"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), Platform::Kit::NSMakeRect(30, 40, 300, 200), 3u, 2u,
        static_cast<Platform::ObjC::BOOL>(1));
    objc_msgSend(window, Selector("setReleasedWhenClosed:"), static_cast<Platform::ObjC::BOOL>(0));
    // A plain view holds the tab view: the search goes through views of other classes.
    const id box = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSView"), Selector("alloc")),
        Selector("initWithFrame:"), Platform::Kit::NSMakeRect(0, 0, 300, 200));
    const id tabs = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSTabView"), Selector("alloc")),
        Selector("initWithFrame:"), Platform::Kit::NSMakeRect(0, 0, 300, 200));
    std::vector<id> items;
    for (const char* label : {"Skin", "MIDI Input"}) {
        const id item
            = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSTabViewItem"), Selector("alloc")),
                Selector("initWithIdentifier:"), static_cast<id>(nullptr));
        objc_msgSend(item, Selector("setLabel:"), Platform::Kit::ConstantString(label));
        objc_msgSend(tabs, Selector("addTabViewItem:"), item);
        items.push_back(item);
    }
    objc_msgSend(objc_msgSend<id>(window, Selector("contentView")), Selector("addSubview:"), box);
    objc_msgSend(box, Selector("addSubview:"), tabs);
    // The window has to be key, because the tab is looked for in the key window.
    objc_msgSend(window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nullptr));
    // Starting from "Skin" means that picking "MIDI Input" must really change the selection.
    objc_msgSend(tabs, Selector("selectTabViewItem:"), items[0]);

    const SHIWindowServer& server = HIDesktopWindowServer();
    EXPECT_TRUE(server.pickTab("MIDI Input"));
    EXPECT_EQ(objc_msgSend<id>(tabs, Selector("selectedTabViewItem")), items[1]);
    // An unknown label is reported as false and leaves the earlier selection in place.
    EXPECT_FALSE(server.pickTab("Nowhere"));
    EXPECT_EQ(objc_msgSend<id>(tabs, Selector("selectedTabViewItem")), items[1]);

    objc_msgSend(window, Selector("close"));
    // One release for each alloc above; closing the window took none of these references.
    for (id object : {items[0], items[1], tabs, box, window})
        objc_msgSend(object, Selector("release"));
}

} // namespace
