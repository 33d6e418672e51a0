/*
 * Checks Kit objects by sending them messages: UTF-16 counting in strings, retain counts in
 * arrays, replacement of an object's attached state, and selectors performed on a thread. The
 * thread tests share one receiver class whose method bumps a global counter, so each resets that
 * counter before sending. A call that is queued rather than run at once shows up only when the
 * test turns its own thread's run loop, and the counter and retain counts tell whether it ran, is
 * still held or was dropped.
 */
#include "platform/kit/Kit.h"
#include "platform/kit/KitSupport.h"

#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace Platform::Kit;
using namespace Platform::ObjC;

namespace {

// Turns the current thread's run loop once.
size_t RunLoopRunPending()
{
    return size_t(Platform::Desktop::RunLoop::Current()->RunPending());
}

// Waits for a posted task (bounded) and turns the loop.
size_t RunLoopWaitAndRun()
{
    return size_t(Platform::Desktop::RunLoop::Current()->WaitAndRun(10000));
}

// Atomic because the cross-thread test reads it on one thread after the call has raised it on
// another.
std::atomic<int> g_calls{0};

void CountCall(id, SEL, id)
{
    ++g_calls;
}

// A receiver class for performed calls.
Class ReceiverClass()
{
    // The static initialiser runs once, so the tests share one registered class instead of
    // registering the same name again. The method is added before the pair is registered.
    static const Class cls = [] {
        NSApplicationLoad();
        const Class c = objc_allocateClassPair(RootClass(), "KitTestReceiver", 0);
        AddMethod(c, Selector("countCall:"), CountCall);
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

TEST(KitString, LengthAndCharactersCountUtf16Units)
{
    struct Case
    {
        const char* text;
        uint32_t length;
        unsigned short first;
    };
    // Length is in UTF-16 units, not bytes or code points: the second text is 5 bytes but 3 units,
    // and the last non-empty one is a single code point of 4 bytes that needs a surrogate pair, so
    // its length is 2 and its first unit is the high surrogate 0xD83C.
    const Case cases[] = {{"a", 1, 'a'}, {"\xC3\xA9t\xC3\xA9", 3, 0xE9}, {"\xEF\x9C\x80", 1, 0xF700},
        {"\xF0\x9F\x8E\xB5", 2, 0xD83C}, {"", 0, 0}};
    for (const Case& c : cases) {
        const id string = NewString(c.text);
        EXPECT_EQ(objc_msgSend<uint32_t>(string, Selector("length")), c.length) << c.text;
        // The empty string has no unit at index 0 to ask for.
        if (c.length) {
            EXPECT_EQ(objc_msgSend<unsigned short>(string, Selector("characterAtIndex:"), 0u), c.first) << c.text;
        }
        EXPECT_STREQ(objc_msgSend<const char*>(string, Selector("UTF8String")), c.text);
        objc_msgSend(string, Selector("release"));
    }
}

TEST(KitString, NullTextGivesTheEmptyString)
{
    const id string = NewString(nullptr);
    EXPECT_STREQ(objc_msgSend<const char*>(string, Selector("UTF8String")), "");
    objc_msgSend(string, Selector("release"));
}

TEST(KitArray, HoldsRetainedObjectsInOrder)
{
    void* pool = objc_autoreleasePoolPush();
    const id array = objc_msgSend<id>(
        objc_msgSendClass<id>(KitClass("NSMutableArray"), Selector("alloc")), Selector("initWithCapacity:"), 3u);
    const id a = NewString("a");
    const id b = NewString("b");
    objc_msgSend(array, Selector("addObject:"), a);
    objc_msgSend(array, Selector("addObject:"), b);
    // One count from NewString and one taken by the array.
    EXPECT_EQ(objc_retainCount(a), 2);
    EXPECT_EQ(objc_msgSend<uint32_t>(array, Selector("count")), 2u);
    EXPECT_EQ(objc_msgSend<id>(array, Selector("objectAtIndex:"), 1u), b);
    EXPECT_EQ(objc_msgSend<uint32_t>(array, Selector("indexOfObject:"), a), 0u);
    objc_msgSend(array, Selector("release"));
    // Releasing the array gave back its count, leaving the test's own, which the releases below
    // give up.
    EXPECT_EQ(objc_retainCount(a), 1);
    objc_msgSend(a, Selector("release"));
    objc_msgSend(b, Selector("release"));
    objc_autoreleasePoolPop(pool);
}

// State asked of an object that holds state of another kind is said on stderr, not swapped in silently.
struct SOtherKitData : Platform::Kit::Detail::CKitData
{
    int value = 7;
};

TEST(KitData, StateOfAnotherKindIsReportedWhenReplaced)
{
    void* pool = objc_autoreleasePoolPush();
    const id array = objc_msgSend<id>(
        objc_msgSendClass<id>(KitClass("NSMutableArray"), Selector("alloc")), Selector("initWithCapacity:"), 1u);
    // Capture has to begin before the first EnsureData call, since that is the one that replaces
    // the array's state and reports it.
    testing::internal::CaptureStderr();
    EXPECT_EQ(7, Platform::Kit::Detail::EnsureData<SOtherKitData>(array).value);
    EXPECT_EQ(7, Platform::Kit::Detail::EnsureData<SOtherKitData>(array).value);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("NSMutableArray held state of another kind")) << said;
    // Equal first and last positions mean a single occurrence; the check above rules out both
    // being npos.
    EXPECT_EQ(said.find("another kind"), said.rfind("another kind")) << "once: the second call finds its own";
    objc_msgSend(array, Selector("release"));
    objc_autoreleasePoolPop(pool);
}

TEST(KitThread, WaitingPerformOnTheCurrentThreadRunsAtOnce)
{
    NSApplicationLoad();
    const id receiver = class_createInstance(ReceiverClass(), 0);
    const id thread = objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread"));
    g_calls = 0;
    // Waiting on the calling thread runs the selector inside the send, so the count is 1 before
    // the loop is turned.
    objc_msgSend(receiver, Selector("performSelector:onThread:withObject:waitUntilDone:"), Selector("countCall:"),
        thread, nil, YES);
    EXPECT_EQ(g_calls, 1);
    // Without waiting, the call is queued even though the target is the current thread: the count
    // stays 1 with one call pending, and reaches 2 once the loop runs.
    objc_msgSend(receiver, Selector("performSelector:onThread:withObject:waitUntilDone:"), Selector("countCall:"),
        thread, nil, NO);
    EXPECT_EQ(g_calls, 1);
    EXPECT_EQ(RunLoopPendingCount(thread), 1u);
    EXPECT_EQ(RunLoopRunPending(), 1u);
    EXPECT_EQ(g_calls, 2);
    objc_msgSend(receiver, Selector("release"));
}

TEST(KitThread, WaitingPerformFromAnotherThreadReturnsAfterTheTargetRanIt)
{
    NSApplicationLoad();
    const id receiver = class_createInstance(ReceiverClass(), 0);
    const id thread = objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread"));
    g_calls = 0;
    std::atomic<bool> returned{false};
    std::thread other([&] {
        objc_msgSend(receiver, Selector("performSelector:onThread:withObject:waitUntilDone:"), Selector("countCall:"),
            thread, nil, YES);
        // Evaluated after the send returns, so it is true only if the target thread had already
        // run the selector.
        returned = g_calls == 1;
    });
    // The loop must turn before the join: the other thread is blocked until this one runs its
    // call, so joining first would leave each waiting for the other.
    EXPECT_EQ(RunLoopWaitAndRun(), 1u);
    other.join();
    EXPECT_TRUE(returned);
    objc_msgSend(receiver, Selector("release"));
}

TEST(KitThread, CallsLeftForAThreadThatEndedReleaseTheirWaiters)
{
    NSApplicationLoad();
    const id receiver = class_createInstance(ReceiverClass(), 0);
    g_calls = 0;
    id ended = nil;
    std::thread owner([&] {
        // The retain keeps the thread object usable after its thread has ended; the join below
        // makes the write to the captured variable visible here.
        ended = objc_msgSend<id>(
            objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread")), Selector("retain"));
    });
    owner.join();
    objc_msgSend(receiver, Selector("performSelector:onThread:withObject:waitUntilDone:"), Selector("countCall:"),
        ended, nil, NO);
    // The queued call holds a retain on its receiver beside the test's own, 1 + 1 = 2, and no loop
    // is left to run it.
    EXPECT_EQ(objc_retainCount(receiver), 2);
    // Giving up the thread object discards its queued call without running it, which returns the
    // receiver's count to 1 and leaves the counter at 0.
    objc_msgSend(ended, Selector("release"));
    EXPECT_EQ(objc_retainCount(receiver), 1);
    EXPECT_EQ(g_calls, 0);
    objc_msgSend(receiver, Selector("release"));
}

} // namespace
