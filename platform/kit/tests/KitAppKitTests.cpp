/*
 * Drives the kit with Objective-C messages and simulated desktop input, then checks desktop views,
 * returned values and what the receivers recorded. LoggingViewClass supplies a view class whose
 * methods append to g_log or g_noted, and the tests compare those lists with the expected order.
 * The fixture empties g_log before each test, while the notification test manages g_noted and
 * g_drop itself. Kit coordinates have their origin at the bottom left and desktop ones at the top
 * left, so many expected numbers are one system's value flipped into the other.
 */
#include "KitTestSupport.h"
#include "platform/kit/KitNotificationCenter.h"

#include <string>
#include <vector>

namespace {

using namespace KitTest;

std::vector<std::string> g_log;

// Serves every event selector, since the entry starts with the selector it was called for. A nil
// view in convertPoint:fromView: means window coordinates, so the logged point is in the
// receiver's own system, with fractions cut off: "mouseDown: 10,89 x1".
void LogEvent(id self, SEL op, id event)
{
    const NSPoint p = objc_msgSend<NSPoint>(event, Selector("locationInWindow"));
    const NSPoint local = objc_msgSend<NSPoint>(self, Selector("convertPoint:fromView:"), p, static_cast<id>(nil));
    g_log.push_back(std::string(sel_getName(op)) + " " + std::to_string(int(local.x)) + ","
        + std::to_string(int(local.y)) + " x" + std::to_string(objc_msgSend<int>(event, Selector("clickCount"))));
}

void LogMessage(id, SEL op)
{
    g_log.push_back(sel_getName(op));
}

// Logs the notification's name instead of the selector, so one method can observe several
// notifications and the log still tells them apart.
void LogNotification(id, SEL, id notification)
{
    const id name = objc_msgSend<id>(notification, Selector("name"));
    g_log.push_back(objc_msgSend<const char*>(name, Selector("UTF8String")));
}

// The observers called, in order, and the one the next call of noteAndDrop: removes.
std::vector<id> g_noted;
id g_drop = nil;

void NoteSelf(id self, SEL, id)
{
    g_noted.push_back(self);
}

// Removes the observer while the centre is still delivering the post, which is the case the
// ordering test needs.
void NoteAndDrop(id self, SEL, id)
{
    g_noted.push_back(self);
    const id center = objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
    objc_msgSend(center, Selector("removeObserver:"), g_drop);
}

// A view class that logs its mouse and key messages.
Class LoggingViewClass()
{
    // The static runs its initialiser once, as a class name can be registered only once with the
    // runtime. Later calls return the same class.
    static const Class cls = [] {
        NSApplicationLoad();
        const Class c = objc_allocateClassPair(KitClass("NSView"), "KitTestLoggingView", 0);
        for (const char* name : {"mouseDown:", "mouseUp:", "mouseDragged:", "rightMouseDown:", "keyDown:",
                 "mouseEntered:", "mouseMoved:", "mouseExited:", "scrollWheel:"})
            AddMethod(c, Selector(name), LogEvent);
        AddMethod(c, Selector("acceptsFirstResponder"), AnswerYes);
        AddMethod(c, Selector("windowNote:"), LogNotification);
        AddMethod(c, Selector("noteSelf:"), NoteSelf);
        AddMethod(c, Selector("noteAndDrop:"), NoteAndDrop);
        AddMethod(c, Selector("becomeKeyWindow"), LogMessage);
        AddMethod(c, Selector("resignKeyWindow"), LogMessage);
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A titled window whose 200 x 100 content's top-left is at (100, 50) on the screen.
class KitAppKitTest : public KitWindowTest
{
protected:
    // The content's top is at 450 + 100 = 550 in kit coordinates. With the desktop top at 50, that
    // means a screen 600 high: 600 - 550 = 50.
    KitAppKitTest() : KitWindowTest(NSMakeRect(100, 450, 200, 100)) { }

    void SetUp() override
    {
        // The log is a global and outlives each test, so entries of the previous one must go
        // first.
        g_log.clear();
        KitWindowTest::SetUp();
    }
};

TEST_F(KitAppKitTest, WindowFrameAndContentFollowTheScreenFlip)
{
    const NSRect frame = objc_msgSend<NSRect>(m_window, Selector("frame"));
    EXPECT_EQ(frame.origin.x, 100);
    EXPECT_EQ(frame.origin.y, 450);
    // The title bar adds height above the content only, so the frame keeps the content's
    // bottom-left origin.
    EXPECT_EQ(frame.size.height, 100 + D::Window::kTitleBarHeight);
    const D::Window* desktop = DesktopWindowOf(m_window);
    EXPECT_EQ(desktop->GetContentRect().y, 50);
    const NSRect content = objc_msgSend<NSRect>(m_content, Selector("frame"));
    EXPECT_EQ(content.size.width, 200);
    EXPECT_EQ(content.size.height, 100);
}

// What draws on top and takes the pointer on the desktop follows the kit's order of subviews, however
// a view was placed among its siblings.
TEST_F(KitAppKitTest, SubviewsPlacedAboveOrBelowASiblingTakeThatPlaceOnTheDesktop)
{
    id views[5];
    for (id& view : views)
        view = NewKitView(KitClass("NSView"), NSMakeRect(0, 0, 20, 10));
    const SEL positioned = Selector("addSubview:positioned:relativeTo:");
    // Lists desktop views from the bottom-most to the top-most, the order in which GetSubviews
    // returns them.
    auto order = [&views](std::initializer_list<int> indexes) {
        std::vector<D::View*> result;
        for (int index : indexes)
            result.push_back(DesktopViewOf(views[index]));
        return result;
    };
    objc_msgSend(m_content, Selector("addSubview:"), views[0]);
    objc_msgSend(m_content, Selector("addSubview:"), views[1]);
    objc_msgSend(m_content, Selector("addSubview:"), views[2]);
    objc_msgSend(m_content, positioned, views[3], -1, views[1]); // below the second
    EXPECT_EQ(order({0, 3, 1, 2}), DesktopViewOf(m_content)->GetSubviews());
    objc_msgSend(m_content, positioned, views[4], 1, views[0]); // above the first
    EXPECT_EQ(order({0, 4, 3, 1, 2}), DesktopViewOf(m_content)->GetSubviews());
    // This view is already a subview, so the message must move it and not add it twice. With nil
    // as the sibling, the place is relative to all the others.
    objc_msgSend(m_content, positioned, views[2], -1, nil); // the third to the bottom
    EXPECT_EQ(order({2, 0, 4, 3, 1}), DesktopViewOf(m_content)->GetSubviews());
    // Taking a view out drops the parent's reference; the release drops the one from NewKitView.
    for (id view : views) {
        objc_msgSend(view, Selector("removeFromSuperview"));
        objc_msgSend(view, Selector("release"));
    }
}

TEST_F(KitAppKitTest, SubviewsKeepTheirCocoaOriginWhenTheParentGrows)
{
    const id parent = NewKitView(KitClass("NSView"), NSMakeRect(0, 0, 100, 50));
    const id child = NewKitView(KitClass("NSView"), NSMakeRect(10, 5, 20, 10));
    objc_msgSend(m_content, Selector("addSubview:"), parent);
    objc_msgSend(parent, Selector("addSubview:"), child);
    // One reference is the test's own and one is the parent's; the count falls to 1 once the child
    // is removed.
    EXPECT_EQ(objc_retainCount(child), 2);
    // Bottom-left origin: 50 - (5 + 10) = 35 from the top.
    EXPECT_EQ(DesktopViewOf(child)->GetFrame().y, 35);
    // The child's kit origin stays at 5 from the bottom, so its distance from the top becomes 60 -
    // (5 + 10) = 45. The parent, at the bottom of the 100-high content, now starts at 100 - 60 =
    // 40.
    objc_msgSend(parent, Selector("setFrameSize:"), NSSize{100, 60});
    EXPECT_EQ(DesktopViewOf(child)->GetFrame().y, 45);
    EXPECT_EQ(DesktopViewOf(parent)->GetFrame().y, 40);
    objc_msgSend(child, Selector("removeFromSuperview"));
    EXPECT_EQ(objc_retainCount(child), 1);
    EXPECT_EQ(objc_msgSend<uint32_t>(objc_msgSend<id>(parent, Selector("subviews")), Selector("count")), 0u);
    objc_msgSend(child, Selector("release"));
    objc_msgSend(parent, Selector("release"));
}

TEST_F(KitAppKitTest, ClicksReachTheViewUnderThePointerWithClickCounts)
{
    Add(LoggingViewClass(), NSMakeRect(0, 0, 200, 100));
    // Screen (110, 60) is content pixel (10, 10), as the content starts at (100, 50). Clicking the
    // same point again is what raises the count to 2.
    D::Desktop::Get().Click(D::Point{110, 60});
    D::Desktop::Get().Click(D::Point{110, 60});
    // Pixel row 10 of a 100-high unflipped view is y = 89.
    const std::vector<std::string> expected{
        "mouseDown: 10,89 x1", "mouseUp: 10,89 x1", "mouseDown: 10,89 x2", "mouseUp: 10,89 x2"};
    EXPECT_EQ(g_log, expected);
}

TEST_F(KitAppKitTest, KeysGoToTheFirstResponderAndTrackingToTheAreaOwner)
{
    const id view = Add(LoggingViewClass(), NSMakeRect(0, 0, 200, 100));
    EXPECT_TRUE(objc_msgSend<BOOL>(m_window, Selector("makeFirstResponder:"), view));
    D::Desktop::Get().KeyDown(0, u'a');
    const id area = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSTrackingArea"), Selector("alloc")),
        Selector("initWithRect:options:owner:userInfo:"), NSRect{}, 0x643u, view, static_cast<id>(nil));
    objc_msgSend(view, Selector("addTrackingArea:"), area);
    // The view must keep the area itself from here on, because the moves below still rely on it.
    objc_msgSend(area, Selector("release"));
    // The first move enters the view and gives both mouseEntered: and mouseMoved:, the second only
    // mouseMoved:, and (10, 10) lies outside the window and gives mouseExited:. With the key press
    // before them that makes five entries.
    D::Desktop::Get().MouseMove(D::Point{120, 70});
    D::Desktop::Get().MouseMove(D::Point{121, 70});
    D::Desktop::Get().MouseMove(D::Point{10, 10});
    // An assertion, not an expectation, because the lines below index the log.
    ASSERT_EQ(g_log.size(), 5u);
    EXPECT_EQ(g_log[0].substr(0, 8), "keyDown:");
    EXPECT_EQ(g_log[1].substr(0, 13), "mouseEntered:");
    EXPECT_EQ(g_log[2].substr(0, 11), "mouseMoved:");
    EXPECT_EQ(g_log[3].substr(0, 11), "mouseMoved:");
    EXPECT_EQ(g_log[4].substr(0, 12), "mouseExited:");
}

// A view holding the keys hears that they went to another window and came back, as a held key's release goes
// there; a view that does not hold them hears nothing.
TEST_F(KitAppKitTest, TheFirstResponderHearsItsWindowResignAndBecomeKey)
{
    const id view = Add(LoggingViewClass(), NSMakeRect(0, 0, 100, 100));
    // This view logs as well but is not the first responder, so a message sent to it by mistake
    // would lengthen the log and fail the comparison.
    Add(LoggingViewClass(), NSMakeRect(100, 0, 100, 100));
    ASSERT_TRUE(objc_msgSend<BOOL>(m_window, Selector("makeFirstResponder:"), view));
    const id other = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSWindow"), Selector("alloc")),
        Selector("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(500, 450, 100, 100), 3u, 2u,
        static_cast<BOOL>(YES));
    objc_msgSend(other, Selector("orderFront:"), static_cast<id>(nil));
    // The other window's content covers screen rows 50 to 149 from column 500, so this click lands
    // in it and takes the keys from the first window.
    D::Desktop::Get().Click(D::Point{550, 100});
    // Content pixel (50, 50) of the first window, in its left view. The window becomes key before
    // the press is delivered, and row 50 is y = 99 - 50 = 49.
    D::Desktop::Get().Click(D::Point{150, 100});
    EXPECT_EQ(g_log,
        (std::vector<std::string>{"resignKeyWindow", "becomeKeyWindow", "mouseDown: 50,49 x1", "mouseUp: 50,49 x1"}));
    objc_msgSend(other, Selector("close"));
}

TEST_F(KitAppKitTest, ClosingPostsWillCloseAndAModalLoopEndsThroughItsHook)
{
    const id observer = NewKitView(LoggingViewClass(), NSRect{});
    const id center = objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
    objc_msgSend(center, Selector("addObserver:selector:name:object:"), observer, Selector("windowNote:"),
        ConstantString("NSWindowWillCloseNotification"), m_window);
    const id app = objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
    // Without a hook nothing could end the loop, so the call returns the abort response instead of
    // waiting.
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), kModalResponseAbort);
    int turns = 0;
    // The hook runs once a turn. Only the third turn closes the window and stops the loop, so
    // turns also proves that the loop ended there.
    SetModalHook([&](id window) {
        if (++turns == 3) {
            objc_msgSend(window, Selector("close"));
            objc_msgSend(app, Selector("stopModal"));
        }
    });
    EXPECT_EQ(objc_msgSend<int>(app, Selector("runModalForWindow:"), m_window), kModalResponseStop);
    EXPECT_EQ(turns, 3);
    EXPECT_EQ(g_log, std::vector<std::string>{"NSWindowWillCloseNotification"});
    EXPECT_FALSE(objc_msgSend<BOOL>(m_window, Selector("isVisible")));
    // The observer leaves the centre before its release, so that no later post can reach a freed
    // view.
    objc_msgSend(center, Selector("removeObserver:"), observer);
    objc_msgSend(observer, Selector("release"));
}

// Every view of a skin watches its own frame: a post looks at the observers of its object and of any
// object, not at all of them (a skin of thousands of views paid for each view's frame change with a walk
// and a copy of every observer), and calls them in the order they were added, skipping one that an
// earlier observer removed.
TEST_F(KitAppKitTest, APostLooksOnlyAtItsObjectsObserversAndCallsThemInOrder)
{
    const id center = objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
    const auto add = [&](id observer, const char* selector, const char* name, id object) {
        objc_msgSend(center, Selector("addObserver:selector:name:object:"), observer, Selector(selector),
            name ? ConstantString(name) : static_cast<id>(nil), object);
    };
    const char* frameChanged = "NSViewFrameDidChangeNotification";
    std::vector<id> views;
    // Six views play the parts below; the other 200 each watch only themselves and are there to
    // make a walk over all observers show in the count.
    for (int i = 0; i < 6 + 200; ++i)
        views.push_back(NewKitView(LoggingViewClass(), NSRect{}));
    const id target = views[0];
    // Added first, so it is called first and removes views[4] before that one's turn comes.
    add(views[1], "noteAndDrop:", frameChanged, target);
    // A nil object observes the notification from any object.
    add(views[2], "noteSelf:", frameChanged, nil);
    add(views[3], "noteSelf:", "NSWindowWillCloseNotification", target);
    // A null name observes every notification of the target, so this one would be called if
    // views[1] did not remove it.
    add(views[4], "noteSelf:", nullptr, target);
    add(views[5], "noteSelf:", frameChanged, target);
    for (size_t i = 6; i < views.size(); ++i)
        add(views[i], "noteSelf:", frameChanged, views[i]);

    g_noted.clear();
    g_drop = views[4];
    // The counter runs on from post to post, so only the difference belongs to this one.
    const size_t before = Platform::Kit::Detail::ObserversWeighed();
    objc_msgSend(center, Selector("postNotificationName:object:"), ConstantString(frameChanged), target);
    // Five observers can concern this post: four on the target and one on any object. In all there
    // are 205, so a full walk goes far past the limit.
    EXPECT_LT(Platform::Kit::Detail::ObserversWeighed() - before, 20u) << "a post walked every observer";
    // views[3] is left out because it waits for another name, and views[4] because it was removed
    // during the post.
    EXPECT_EQ(g_noted, (std::vector<id>{views[1], views[2], views[5]}));

    g_noted.clear();
    g_drop = nil;
    // Only the observer of any object and the view's own one match; the target's observers must
    // stay silent.
    objc_msgSend(center, Selector("postNotificationName:object:"), ConstantString(frameChanged), views[9]);
    EXPECT_EQ(g_noted, (std::vector<id>{views[2], views[9]}));
    // The loop also covers views[0], which was never added as an observer, so removing an unknown
    // one must do no harm.
    for (const id view : views) {
        objc_msgSend(center, Selector("removeObserver:"), view);
        objc_msgSend(view, Selector("release"));
    }
    g_noted.clear();
    objc_msgSend(center, Selector("postNotificationName:object:"), ConstantString(frameChanged), target);
    EXPECT_TRUE(g_noted.empty());
}

TEST_F(KitAppKitTest, AlertsAreRecordedAndNeverBlock)
{
    const id alert = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSAlert"), Selector("alloc")), Selector("init"));
    objc_msgSend(alert, Selector("setMessageText:"), ConstantString("Save Preset Error"));
    objc_msgSend(alert, Selector("setInformativeText:"), ConstantString("Could not save preset file."));
    objc_msgSend(alert, Selector("setAlertStyle:"), 2);
    EXPECT_EQ(objc_msgSend<int>(alert, Selector("runModal")), 1000);
    // The alert goes before the checks, so the desktop's record must hold its own copy of the
    // style and texts.
    objc_msgSend(alert, Selector("release"));
    ASSERT_EQ(D::Desktop::Get().GetAlerts().size(), 1u);
    EXPECT_EQ(D::Desktop::Get().GetAlerts()[0].style, 2);
    EXPECT_EQ(D::Desktop::Get().GetAlerts()[0].message, "Save Preset Error");
    EXPECT_EQ(D::Desktop::Get().GetAlerts()[0].informative, "Could not save preset file.");
}

using KitAppKitDeathTest = KitAppKitTest;

// A button's method sent to a plain view (a method of another class) finds no state of its kind: the
// runtime's error in every build, never a write through null.
TEST_F(KitAppKitDeathTest, AMethodOfAnotherClassStopsWithTheRuntimesError)
{
    const id view = NewKitView("NSView", NSMakeRect(0, 0, 20, 20));
    const SEL selector = Selector("setButtonType:");
    // The implementation is fetched and called directly, because an ordinary message send looks
    // the selector up in the view's own class and would not reach NSButton's method.
    const auto setType = reinterpret_cast<void (*)(id, SEL, int)>(
        method_getImplementation(class_getInstanceMethod(KitClass("NSButton"), selector)));
    ASSERT_TRUE(setType);
    // The call dies in a child process, so the view is still alive here and has to be released.
    // The pattern's .* lets a namespace stand before the type name.
    EXPECT_DEATH(setType(view, selector, 1), "objc runtime: an object of class NSView has no .*CButtonData state");
    objc_msgSend(view, Selector("release"));
}

} // namespace
