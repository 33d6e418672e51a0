// The application's event queue: posted events wait for the run loop, which
// hands them to the key window in queue order.
#include "KitTestSupport.h"
#include "platform/kit/Kit.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Platform::Kit;
using namespace Platform::ObjC;
using KitTest::AnswerYes;
namespace D = Platform::Desktop;

namespace {

std::vector<std::string> g_keys;
// While true, LogKey puts each event it receives back at the start of the queue, from inside the
// delivery.
bool g_postAgain = false;

id App()
{
    return objc_msgSendClass<id>(KitClass("NSApplication"), Selector("sharedApplication"));
}

void Post(id event, bool atStart)
{
    objc_msgSend(App(), Selector("postEvent:atStart:"), event, static_cast<BOOL>(atStart ? YES : NO));
}

// Serves as the body of keyDown:, so the unnamed parameters are the receiver and the selector.
void LogKey(id, SEL, id event)
{
    const id characters = objc_msgSend<id>(event, Selector("characters"));
    g_keys.push_back(objc_msgSend<const char*>(characters, Selector("UTF8String")));
    if (g_postAgain)
        Post(event, true);
}

// A view that logs the characters of its key-downs.
Class KeyViewClass()
{
    // The class is built on the first call only and then reused by each test, since the runtime
    // refuses a second class of the same name.
    static const Class cls = [] {
        NSApplicationLoad();
        const Class c = objc_allocateClassPair(KitClass("NSView"), "KitQueueKeyView", 0);
        AddMethod(c, Selector("keyDown:"), LogKey);
        // A plain NSView declines first responder status, and without that status the view would
        // not get the keys.
        AddMethod(c, Selector("acceptsFirstResponder"), AnswerYes);
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A key window whose first responder logs keys.
class KitEventQueue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        NSApplicationLoad();
        // The desktop and the two globals outlive a test, so each one starts by clearing them.
        D::Desktop::Get().Reset();
        g_keys.clear();
        g_postAgain = false;
        m_window = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSWindow"), Selector("alloc")),
            Selector("initWithContentRect:styleMask:backing:defer:"), NSMakeRect(100, 100, 200, 100), 3u, 2u,
            static_cast<BOOL>(YES));
        // Closing must not release the window, because TearDown closes it and then gives up the
        // reference from alloc itself.
        objc_msgSend(m_window, Selector("setReleasedWhenClosed:"), static_cast<BOOL>(NO));
        objc_msgSend(m_window, Selector("makeKeyAndOrderFront:"), static_cast<id>(nil));
        const id view = objc_msgSend<id>(objc_msgSendClass<id>(KeyViewClass(), Selector("alloc")),
            Selector("initWithFrame:"), NSMakeRect(0, 0, 200, 100));
        objc_msgSend(objc_msgSend<id>(m_window, Selector("contentView")), Selector("addSubview:"), view);
        objc_msgSend(m_window, Selector("makeFirstResponder:"), view);
        // The content view retains its subview, so the reference from alloc can go.
        objc_msgSend(view, Selector("release"));
    }
    void TearDown() override
    {
        // Reposting has to stop before the queue is drained: with it on, each delivered key would
        // come back and the loop would never end. Draining happens while the window still exists,
        // and leaves nothing queued for the next test.
        g_postAgain = false;
        while (!PostedEvents().empty())
            D::RunLoop::Current()->RunPending();
        objc_msgSend(m_window, Selector("close"));
        objc_msgSend(m_window, Selector("release"));
    }
    // A key-down typing one character, released by the test.
    static id Key(char16_t character, int32_t type = D::kEventKeyDown, uint64_t ms = 1500)
    {
        D::Event event;
        event.type = type;
        event.characters = std::u16string(1, character);
        event.timestamp = ms;
        // The caller owns the one reference returned here, whatever the queue retains on top.
        return NewEvent(event, nil);
    }

    id m_window = nil;
};

TEST_F(KitEventQueue, PostedEventsWaitForTheRunLoopAndAStartPostGoesFirst)
{
    const id a = Key(u'a');
    const id b = Key(u'b');
    Post(a, false);
    Post(b, true);
    // a is queued first, then b goes in front of it, giving b, a.
    EXPECT_EQ((std::vector<id>{b, a}), PostedEvents());
    EXPECT_TRUE(g_keys.empty());
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ((std::vector<std::string>{"b", "a"}), g_keys);
    EXPECT_TRUE(PostedEvents().empty());
    objc_msgSend(a, Selector("release"));
    objc_msgSend(b, Selector("release"));
}

TEST_F(KitEventQueue, TheQueueKeepsItsEventsAlive)
{
    const id a = Key(u'a');
    Post(a, true);
    // One reference is the test's and one the queue's; delivery drops the queue's, leaving 1.
    EXPECT_EQ(2, objc_retainCount(a));
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1, objc_retainCount(a));
    objc_msgSend(a, Selector("release"));
}

TEST_F(KitEventQueue, AnEventPostedWhileDeliveringWaitsForTheNextTurn)
{
    const id a = Key(u'a');
    g_postAgain = true;
    // Posting at the start is the demanding case: the repeated event sits at the very front, yet
    // the same turn must not take it again.
    Post(a, true);
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(1u, g_keys.size());
    EXPECT_EQ(1u, PostedEvents().size());
    // The second delivery then logs the key without posting it again.
    g_postAgain = false;
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(2u, g_keys.size());
    objc_msgSend(a, Selector("release"));
}

TEST_F(KitEventQueue, WithoutAKeyWindowOrForNonKeyEventsNothingIsDelivered)
{
    const id click = Key(u'c', D::kEventLeftMouseDown);
    Post(click, false);
    D::RunLoop::Current()->RunPending();
    // The click above was handled with a key window present, so its type alone kept it from the
    // view. From here on it is the window that is lacking. In both cases the event is dropped from
    // the queue, not kept for later.
    D::Desktop::Get().SetKeyWindow(nullptr);
    const id a = Key(u'a');
    Post(a, false);
    D::RunLoop::Current()->RunPending();
    EXPECT_TRUE(g_keys.empty());
    EXPECT_TRUE(PostedEvents().empty());
    objc_msgSend(click, Selector("release"));
    objc_msgSend(a, Selector("release"));
}

TEST_F(KitEventQueue, AnEventsTimeStampIsInSeconds)
{
    // Desktop events count milliseconds: 2250 becomes 2.25 seconds.
    const id a = Key(u'a', D::kEventKeyDown, 2250);
    EXPECT_DOUBLE_EQ(2.25, objc_msgSend<double>(a, Selector("timestamp")));
    objc_msgSend(a, Selector("release"));
}

} // namespace
