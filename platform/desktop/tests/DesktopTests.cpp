#include <gtest/gtest.h>
#include <png.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IModalPump.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "testsupport/desktop/CScriptedPump.h"
#include "testsupport/core/CTempFolder.h"

using namespace Platform::Desktop;

namespace {

// Records every event and fills its area with one colour.
class CRecordingDelegate : public IViewDelegate
{
public:
    explicit CRecordingDelegate(uint32_t color = 0xFF0000FF, bool acceptsFocus = true)
        : m_color(color), m_acceptsFocus(acceptsFocus)
    {
    }
    void Draw(View&, const DrawContext& c) override
    {
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x] = m_color;
    }
    bool HandleEvent(View&, const Event& e) override
    {
        events.push_back(e);
        return true;
    }
    bool AcceptsFirstResponder(View&) override { return m_acceptsFocus; }
    void FocusChanged(View&, bool is) override { focus.push_back(is); }

    std::vector<Event> events;
    std::vector<bool> focus;

private:
    uint32_t m_color;
    bool m_acceptsFocus;
};

class CEscapeWindowDelegate : public IWindowDelegate
{
public:
    bool HandleKeyEvent(Window&, const Event& e) override
    {
        keys.push_back(e.keyCode);
        return true;
    }
    std::vector<int32_t> keys;
};

// Records presses outside a modal run and the keys no view took.
class CModalWindowDelegate : public CEscapeWindowDelegate
{
public:
    void PressedOutside(Window&, const Event& e) override { outside.push_back(e.screenLocation); }
    std::vector<Point> outside;
};

struct DesktopTest : ::testing::Test
{
    DesktopTest()
        : window(Rect{100, 100, 200, 100}), root(Rect(), &rootDelegate), child(Rect{10, 10, 50, 40}, &childDelegate)
    {
        Desktop::Get().Reset();
        window.SetContentView(&root);
        root.AddSubview(&child);
        window.MakeKeyAndOrderFront();
    }
    ManualClock clock;
    Window window;
    CRecordingDelegate rootDelegate{0xFF00FF00};
    CRecordingDelegate childDelegate{0xFFFF0000};
    View root;
    View child;
};

std::vector<int32_t> Types(const std::vector<Event>& events)
{
    std::vector<int32_t> types;
    for (const Event& e : events)
        types.push_back(e.type);
    return types;
}

} // namespace

TEST_F(DesktopTest, PressesCountClicksWithinTimeAndDistance)
{
    Desktop& d = Desktop::Get();
    d.Click(Point{120, 120});
    clock.Advance(100);
    d.Click(Point{121, 121});
    clock.Advance(600);
    d.Click(Point{121, 121});
    std::vector<int32_t> counts;
    for (const Event& e : childDelegate.events)
        if (e.type == kEventLeftMouseDown)
            counts.push_back(e.clickCount);
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 1}));
    EXPECT_EQ(childDelegate.events.front().location.x, 10);
}

TEST_F(DesktopTest, DragsAndReleaseGoToTheViewThatGotThePress)
{
    Desktop& d = Desktop::Get();
    d.MouseMove(Point{120, 120});
    d.MouseDown(0);
    d.MouseMove(Point{250, 180});
    d.MouseUp(0);
    EXPECT_EQ(Types(childDelegate.events),
        (std::vector<int32_t>{kEventLeftMouseDown, kEventLeftMouseDragged, kEventLeftMouseUp}));
    EXPECT_EQ(childDelegate.events[1].location.x, 140);
    EXPECT_TRUE(rootDelegate.events.empty());
}

TEST_F(DesktopTest, TrackingRectsGiveEnterMoveAndExit)
{
    child.AddTrackingRect(child.GetBounds());
    Desktop& d = Desktop::Get();
    d.MouseMove(Point{5, 5});
    d.MouseMove(Point{115, 115});
    d.MouseMove(Point{116, 115});
    d.MouseMove(Point{5, 5});
    EXPECT_EQ(Types(childDelegate.events),
        (std::vector<int32_t>{kEventMouseEntered, kEventMouseMoved, kEventMouseMoved, kEventMouseExited}));
}

TEST_F(DesktopTest, KeysGoToTheFirstResponderAndUnhandledOnesToTheWindow)
{
    CEscapeWindowDelegate windowDelegate;
    window.SetDelegate(&windowDelegate);
    Desktop& d = Desktop::Get();
    d.KeyDown(kKeyCodeEscape, 27);
    EXPECT_EQ(windowDelegate.keys, (std::vector<int32_t>{kKeyCodeEscape}));
    ASSERT_TRUE(window.MakeFirstResponder(&child));
    d.KeyDown(0, u'a');
    ASSERT_EQ(childDelegate.events.size(), 1u);
    EXPECT_EQ(childDelegate.events[0].characters, u"a");
    EXPECT_EQ(childDelegate.focus, (std::vector<bool>{true}));
    window.SetDelegate(nullptr);
}

namespace {

// Records the events it gets, runs a step on each and takes none.
class CPassingDelegate : public CRecordingDelegate
{
public:
    bool HandleEvent(View& view, const Event& e) override
    {
        CRecordingDelegate::HandleEvent(view, e);
        if (step)
            step();
        return false;
    }
    std::function<void()> step;
};

} // namespace

// A handler may free its own view or window (a field whose Return removed what it sits in) and leave the key to
// the rest of the chain: the walk goes on past what went, never through it.
TEST_F(DesktopTest, AKeyWalksOnPastTheViewOrWindowItsHandlerFreed)
{
    CPassingDelegate passing;
    auto* going = new View(Rect{10, 10, 20, 20}, &passing);
    root.AddSubview(going);
    ASSERT_TRUE(window.MakeFirstResponder(going));
    passing.step = [&going] {
        delete going;
        going = nullptr;
    };
    Desktop::Get().KeyDown(0, u'a');
    EXPECT_EQ(nullptr, going);
    EXPECT_EQ(1u, passing.events.size());
    ASSERT_EQ(1u, rootDelegate.events.size());
    EXPECT_EQ(u"a", rootDelegate.events[0].characters);

    CEscapeWindowDelegate keys;
    auto* closing = new Window(Rect{300, 300, 100, 100});
    closing->SetDelegate(&keys);
    CPassingDelegate content;
    View contentView(Rect(), &content);
    closing->SetContentView(&contentView);
    closing->MakeKeyAndOrderFront();
    ASSERT_TRUE(closing->MakeFirstResponder(&contentView));
    content.step = [&closing] {
        delete closing;
        closing = nullptr;
    };
    Desktop::Get().KeyDown(kKeyCodeEscape, 27);
    EXPECT_EQ(nullptr, closing);
    EXPECT_EQ(1u, content.events.size());
    EXPECT_TRUE(keys.keys.empty());
}

// A handler may free a view further up the chain than its own (a field whose Return replaces the page it sits
// on), by itself or in a walk of its own under way inside the first: the walk skips what went and goes on to the
// rest. The page's replacement is made where the page lay, as an allocator may make it, so a walk that kept the
// page's address would hand it the event.
TEST_F(DesktopTest, AWalkSkipsAViewFreedAheadOfIt)
{
    const struct
    {
        const char* what;
        bool wheel;
        // Whether the field's handler turns the wheel over another view, whose handler frees the page.
        bool nested;
        // What reaches the root.
        std::vector<int32_t> root;
    } cases[] = {
        {"a key", false, false, {kEventKeyDown}},
        {"the wheel", true, false, {kEventScrollWheel}},
        {"a key whose handler turns the wheel", false, true, {kEventScrollWheel, kEventKeyDown}},
    };
    Desktop& d = Desktop::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rootDelegate.events.clear();
        CRecordingDelegate pageDelegate, replacementDelegate;
        CPassingDelegate fieldDelegate, otherDelegate;
        std::optional<View> page(std::in_place, Rect{60, 10, 120, 80}, &pageDelegate);
        root.AddSubview(&*page);
        View field(Rect{10, 10, 40, 40}, &fieldDelegate);
        page->AddSubview(&field);
        View other(Rect{10, 60, 40, 30}, &otherDelegate);
        root.AddSubview(&other);
        const auto replacePage = [&page, &replacementDelegate] {
            page.reset();
            page.emplace(Rect{60, 10, 120, 80}, &replacementDelegate);
        };
        (c.nested ? otherDelegate : fieldDelegate).step = replacePage;
        if (c.nested)
            fieldDelegate.step = [&d] { d.Wheel(1.0f); };
        // Over the field, or over the other view for the wheel turned inside the key's walk.
        d.MouseMove(c.nested ? Point{115, 170} : Point{175, 125});
        if (c.wheel) {
            d.Wheel(1.0f);
        } else {
            ASSERT_TRUE(window.MakeFirstResponder(&field));
            d.KeyDown(0, u'a');
        }
        EXPECT_EQ(1u, fieldDelegate.events.size());
        EXPECT_TRUE(pageDelegate.events.empty());
        EXPECT_TRUE(replacementDelegate.events.empty());
        EXPECT_EQ(c.root, Types(rootDelegate.events));
    }
}

namespace {

// Takes the focus when asked, after a step (which may free its own view).
class CFocusStepDelegate : public CRecordingDelegate
{
public:
    bool AcceptsFirstResponder(View& view) override
    {
        if (step)
            step();
        return CRecordingDelegate::AcceptsFirstResponder(view);
    }
    std::function<void()> step;
};

} // namespace

// The focus a press offers, or the pointer entering views, may free a view the press or the entry was still to reach
// (the old focus's edit ends with a value that removes items, the pressed box among them): nothing reaches it. Each
// view that goes is made again where it lay, as an allocator may make it, so a press or entry that kept its address
// would reach the new one.
TEST_F(DesktopTest, APressOrAnEntryReachesNoViewTheFocusOrAnotherEntryFreed)
{
    Desktop& d = Desktop::Get();
    {
        SCOPED_TRACE("a press whose offered focus frees the pressed view");
        CFocusStepDelegate pressedDelegate;
        CRecordingDelegate replacementDelegate;
        std::optional<View> pressed(std::in_place, Rect{70, 10, 40, 40}, &pressedDelegate);
        root.AddSubview(&*pressed);
        pressedDelegate.step = [&pressed, &replacementDelegate] {
            pressed.reset();
            pressed.emplace(Rect{70, 10, 40, 40}, &replacementDelegate);
        };
        d.Click(Point{185, 125});
        EXPECT_TRUE(pressedDelegate.events.empty());
        EXPECT_TRUE(replacementDelegate.events.empty());
        EXPECT_EQ(nullptr, window.GetFirstResponder());
    }
    {
        SCOPED_TRACE("an entry that frees another view entered with it");
        CPassingDelegate outerDelegate;
        CRecordingDelegate innerDelegate, replacementDelegate;
        View outer(Rect{120, 10, 60, 60}, &outerDelegate);
        root.AddSubview(&outer);
        outer.AddTrackingRect(outer.GetBounds());
        std::optional<View> inner(std::in_place, Rect{10, 10, 40, 40}, &innerDelegate);
        outer.AddSubview(&*inner);
        inner->AddTrackingRect(inner->GetBounds());
        outerDelegate.step = [&inner, &replacementDelegate] {
            if (!inner->GetSuperview())
                return;
            inner.reset();
            inner.emplace(Rect{10, 10, 40, 40}, &replacementDelegate);
        };
        d.MouseMove(Point{5, 5});
        d.MouseMove(Point{245, 135});
        ASSERT_FALSE(outerDelegate.events.empty());
        EXPECT_EQ(kEventMouseEntered, outerDelegate.events[0].type);
        EXPECT_TRUE(innerDelegate.events.empty());
        EXPECT_TRUE(replacementDelegate.events.empty());
    }
}

TEST_F(DesktopTest, PressingAKeyOrTypingSendsADownAndAnUpPerCharacter)
{
    ASSERT_TRUE(window.MakeFirstResponder(&child));
    Desktop& d = Desktop::Get();
    d.PressKey("Left");
    d.Type("ab");
    EXPECT_EQ(Types(childDelegate.events),
        (std::vector<int32_t>{kEventKeyDown, kEventKeyUp, kEventKeyDown, kEventKeyUp, kEventKeyDown, kEventKeyUp}));
    EXPECT_EQ(childDelegate.events[1].keyCode, kKeyCodeLeft);
    EXPECT_EQ(childDelegate.events[1].characters, u"\xf702");
    EXPECT_EQ(childDelegate.events[2].keyCode, 0);
    EXPECT_EQ(childDelegate.events[5].characters, u"b");
    EXPECT_THROW(d.PressKey("Clear"), std::invalid_argument);
}

// A key pressed again before its release repeats, as a held key does; another key, or the key released and pressed
// again, does not.
TEST_F(DesktopTest, AKeyPressedAgainBeforeItsReleaseRepeats)
{
    ASSERT_TRUE(window.MakeFirstResponder(&child));
    Desktop& d = Desktop::Get();
    d.KeyDown(0, u'e');
    d.KeyDown(0, u'e');
    d.KeyDown(kKeyCodeUp, u'\xf700');
    d.KeyDown(0, u'f');
    d.KeyUp(0, u'e');
    d.KeyDown(0, u'e');
    std::vector<bool> repeats;
    for (const Event& e : childDelegate.events)
        if (e.type == kEventKeyDown)
            repeats.push_back(e.isRepeat);
    EXPECT_EQ((std::vector<bool>{false, true, false, false, false}), repeats);
}

TEST_F(DesktopTest, DisplayPaintsDirtyViewsAndComposesAlpha)
{
    window.DisplayAll();
    EXPECT_EQ(window.GetPixel(Point{5, 5}), 0xFF00FF00u);
    EXPECT_EQ(window.GetPixel(Point{20, 20}), 0xFFFF0000u);
    child.SetAlpha(0.5f);
    EXPECT_TRUE(child.NeedsDisplay());
    EXPECT_TRUE(window.Display());
    EXPECT_EQ(window.GetPixel(Point{20, 20}), 0xFF807F00u);
    EXPECT_FALSE(window.Display());
    const CTempFolder folder("desktop-window");
    EXPECT_TRUE(window.SaveToPNG(folder.Path("desktop_window.png")));
}

// A translucent view composes its subtree in a scratch of just the area repainted: a translucent grandchild lands
// where it is, and what lies outside the repainted area stays as it was.
TEST_F(DesktopTest, TranslucentViewsComposeOnlyTheirRepaintedAreaInPlace)
{
    CRecordingDelegate grandchildDelegate{0xFF0000FFu};
    View grandchild(Rect{5, 5, 10, 10}, &grandchildDelegate);
    child.AddSubview(&grandchild);
    child.SetAlpha(0.5f);
    grandchild.SetAlpha(0.5f);
    window.DisplayAll();
    const uint32_t halfRed = window.GetPixel(Point{11, 11});
    const uint32_t quarterBlue = window.GetPixel(Point{16, 16});
    EXPECT_EQ(0xFF807F00u, halfRed);
    EXPECT_EQ(0xFF407F40u, quarterBlue);
    EXPECT_EQ(0xFF00FF00u, window.GetPixel(Point{9, 9}));
    // Only the lower right part is repainted, with the views in new colours.
    rootDelegate = CRecordingDelegate{0xFFFFFFFFu};
    childDelegate = CRecordingDelegate{0xFF000000u};
    window.Invalidate(Rect{18, 18, 40, 40});
    EXPECT_TRUE(window.Display());
    EXPECT_EQ(halfRed, window.GetPixel(Point{11, 11}));
    EXPECT_EQ(quarterBlue, window.GetPixel(Point{17, 17}));
    EXPECT_EQ(0xFF7F7FBFu, window.GetPixel(Point{19, 19}));
    EXPECT_EQ(0xFF7F7F7Fu, window.GetPixel(Point{40, 40}));
    EXPECT_EQ(0xFFFFFFFFu, window.GetPixel(Point{55, 52}));
    EXPECT_EQ(0xFF00FF00u, window.GetPixel(Point{70, 70}));
    grandchild.RemoveFromSuperview();
}

// Draws premultiplied words given column by column.
class CColumnsDelegate : public IViewDelegate
{
public:
    explicit CColumnsDelegate(std::vector<uint32_t> columns) : m_columns(std::move(columns)) { }
    void Draw(View&, const DrawContext& c) override
    {
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x] = m_columns[size_t(x) % m_columns.size()];
    }

private:
    std::vector<uint32_t> m_columns;
};

// The snapshot holds straight colours: opaque words as they are, translucent ones divided by their alpha.
TEST(DesktopSnapshot, HoldsTheStraightColoursOfTheBacking)
{
    Desktop::Get().Reset();
    CColumnsDelegate delegate({0xFF336699u, 0x80402010u, 0x01010000u, 0x00000000u});
    Window window(Rect{0, 0, 4, 3});
    View root(Rect(), &delegate);
    window.SetContentView(&root);
    window.DisplayAll();
    const CTempFolder folder("desktop-snapshot");
    const std::string path = folder.Path("snapshot.png");
    ASSERT_TRUE(window.SaveToPNG(path));
    window.SetContentView(nullptr);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    ASSERT_EQ(4u, image.width);
    ASSERT_EQ(3u, image.height);
    const std::vector<uint8_t> row
        = {0x33, 0x66, 0x99, 0xFF, 0x80, 0x40, 0x20, 0x80, 0xFF, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00};
    for (size_t y = 0; y < 3; ++y)
        EXPECT_EQ(row, std::vector<uint8_t>(rgba.begin() + y * 16, rgba.begin() + (y + 1) * 16)) << "row " << y;
}

TEST_F(DesktopTest, AlertsAreRecordedAndAnsweredWithoutBlocking)
{
    Desktop& d = Desktop::Get();
    d.SetAlertAnswer(1);
    EXPECT_EQ(d.RunAlert(2, "Save Preset Error", "Could not save preset file."), 1);
    ASSERT_EQ(d.GetAlerts().size(), 1u);
    EXPECT_EQ(d.GetAlerts()[0].style, 2);
}

TEST_F(DesktopTest, TheCurrentCursorIsRetainedByTheDesktop)
{
    NativeCursorRef hand = NativeCursorCreateSystem(kNativeCursorPointingHand);
    Desktop::Get().SetCurrentCursor(hand);
    EXPECT_EQ(NativeCursorGetRetainCount(hand), 2);
    EXPECT_EQ(Desktop::Get().GetCurrentCursor(), hand);
    Desktop::Get().Reset();
    EXPECT_EQ(NativeCursorGetRetainCount(hand), 1);
    NativeCursorRelease(hand);
}

TEST(RunLoop, TimersFireAtTheirDueTimesOnTheDrivenClock)
{
    ManualClock clock;
    RunLoop* loop = RunLoop::Current();
    std::vector<uint64_t> fired;
    uint64_t start = RunLoop::Now();
    RunLoop::TimerId id = loop->AddTimer(40, true, [&] { fired.push_back(RunLoop::Now() - start); });
    loop->AddTimer(100, false, [&] { fired.push_back(1000); });
    loop->AdvanceAndRun(130);
    EXPECT_EQ(fired, (std::vector<uint64_t>{40, 80, 1000, 120}));
    EXPECT_TRUE(loop->RemoveTimer(id));
    EXPECT_EQ(loop->GetTimerCount(), 0u);
}

// A host sleeps until the loop's next work: the earliest timer's due time, at once with a task posted.
TEST(RunLoop, TheNextWorkIsTheEarliestTimerOrAPostedTask)
{
    ManualClock clock;
    RunLoop* loop = RunLoop::Current();
    EXPECT_EQ(loop->GetMsToNextWork(), -1);
    const RunLoop::TimerId slow = loop->AddTimer(50, true, [] {});
    const RunLoop::TimerId fast = loop->AddTimer(30, false, [] {});
    EXPECT_EQ(loop->GetMsToNextWork(), 30);
    loop->AdvanceAndRun(20);
    EXPECT_EQ(loop->GetMsToNextWork(), 10);
    loop->AdvanceAndRun(10);
    EXPECT_EQ(loop->GetMsToNextWork(), 20);
    loop->Post([] {});
    EXPECT_EQ(loop->GetMsToNextWork(), 0);
    loop->RunPending();
    ManualClock::Advance(70);
    EXPECT_EQ(loop->GetMsToNextWork(), 0);
    EXPECT_TRUE(loop->RemoveTimer(slow));
    EXPECT_FALSE(loop->RemoveTimer(fast));
    EXPECT_EQ(loop->GetMsToNextWork(), -1);
}

TEST(RunLoop, ATimerSetBeforeTheDrivenClockCameKeepsItsInterval)
{
    RunLoop* loop = RunLoop::Current();
    int fired = 0;
    RunLoop::TimerId id = loop->AddTimer(1000, true, [&] { ++fired; });
    {
        ManualClock clock;
        loop->AdvanceAndRun(0);
        EXPECT_EQ(fired, 0);
        loop->AdvanceAndRun(1000);
        EXPECT_EQ(fired, 1);
        loop->AdvanceAndRun(1000);
        EXPECT_EQ(fired, 2);
    }
    EXPECT_TRUE(loop->RemoveTimer(id));
}

// Timers that fell behind a long paint while the session is ending: they stop firing as soon as the host's check
// says so, both in the driven clock's steps and among those due at once. The check is asked afresh each time (its
// answer is the host's to keep); without one, the timers catch up.
TEST(RunLoop, TimersStopFiringWhileTheHostsCheckSaysTheSessionEnds)
{
    ManualClock clock;
    RunLoop* loop = RunLoop::Current();
    int fired = 0;
    int asked = 0;
    struct SCheck
    {
        int* fired;
        int* asked;
    } state{&fired, &asked};
    loop->SetStopCheck(
        [](void* context) {
            const SCheck& check = *static_cast<SCheck*>(context);
            ++*check.asked;
            return *check.fired >= 5;
        },
        &state);
    const RunLoop::TimerId id = loop->AddTimer(1, true, [&] { ++fired; });
    loop->AdvanceAndRun(100000);
    EXPECT_EQ(5, fired);
    EXPECT_TRUE(loop->IsStopPending());
    const int askedBefore = asked;
    clock.Advance(1000);
    loop->RunPending();
    EXPECT_EQ(5, fired);
    EXPECT_GT(asked, askedBefore);

    loop->SetStopCheck([](void*) { return false; }, nullptr);
    EXPECT_FALSE(loop->IsStopPending());
    loop->SetStopCheck(nullptr, nullptr);
    loop->AdvanceAndRun(100);
    EXPECT_GE(fired, 100);
    EXPECT_TRUE(loop->RemoveTimer(id));
}

// The check is the loop's that it was set on: a loop of another thread (a plug-in's own worker) neither asks it nor
// stops its timers for it.
TEST(RunLoop, OnlyTheLoopTheCheckWasSetOnAsksIt)
{
    int asked = 0;
    RunLoop::Current()->SetStopCheck(
        [](void* context) {
            ++*static_cast<int*>(context);
            return true;
        },
        &asked);
    bool pendingElsewhere = true;
    int firedElsewhere = 0;
    std::thread([&] {
        RunLoop* other = RunLoop::Current();
        pendingElsewhere = other->IsStopPending();
        other->AddTimer(0, false, [&] { ++firedElsewhere; });
        other->RunPending();
    }).join();
    EXPECT_FALSE(pendingElsewhere);
    EXPECT_EQ(1, firedElsewhere);
    EXPECT_EQ(0, asked);
    EXPECT_TRUE(RunLoop::Current()->IsStopPending());
    EXPECT_EQ(1, asked);
    RunLoop::Current()->SetStopCheck(nullptr, nullptr);
    EXPECT_FALSE(RunLoop::Current()->IsStopPending());
}

TEST(RunLoop, PostedTasksRunOnTheNextTurn)
{
    RunLoop* loop = RunLoop::Current();
    int ran = 0;
    loop->Post([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(loop->RunPending(), 1);
    EXPECT_EQ(ran, 1);
}

TEST(RunLoop, TasksPostedFromAnotherThreadRunOnTheLoopsThread)
{
    RunLoop* loop = RunLoop::Current();
    std::thread::id ranOn;
    std::thread poster([&] { loop->Post([&] { ranOn = std::this_thread::get_id(); }); });
    int ran = 0;
    while (ran == 0)
        ran = loop->WaitAndRun(10000);
    poster.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

namespace {

// Whether a read of the descriptor would not block, asked without waiting.
bool Readable(int descriptor)
{
    pollfd ready = {descriptor, POLLIN, 0};
    return poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN) != 0;
}

} // namespace

// A host's loop sleeps on its own input and the desktop's wake descriptor: work another thread brings (a task
// posted, a timer woken) makes the descriptor readable until the loop's next turn, and a woken timer fires at that
// turn without the clock moving, its interval counted from then.
TEST(RunLoop, WorkFromAnotherThreadWakesTheHostsWaitUntilTheNextTurn)
{
    ManualClock clock;
    RunLoop* loop = RunLoop::Current();
    const int wake = loop->GetWakeDescriptor();
    ASSERT_GE(wake, 0);
    EXPECT_EQ(wake, loop->GetWakeDescriptor());
    loop->RunPending();
    EXPECT_FALSE(Readable(wake));

    int ran = 0;
    std::thread([&] { loop->Post([&] { ++ran; }); }).join();
    EXPECT_TRUE(Readable(wake));
    loop->RunPending();
    EXPECT_EQ(1, ran);
    EXPECT_FALSE(Readable(wake));

    int fired = 0;
    const RunLoop::TimerId timer = loop->AddTimer(60000, true, [&] { ++fired; });
    std::thread([&] { loop->WakeTimer(timer); }).join();
    EXPECT_TRUE(Readable(wake));
    EXPECT_EQ(0, loop->GetMsToNextWork());
    loop->RunPending();
    EXPECT_EQ(1, fired);
    EXPECT_FALSE(Readable(wake));
    loop->AdvanceAndRun(59999);
    EXPECT_EQ(1, fired);
    loop->AdvanceAndRun(1);
    EXPECT_EQ(2, fired);

    // A timer gone is not woken.
    EXPECT_TRUE(loop->RemoveTimer(timer));
    std::thread([&] { loop->WakeTimer(timer); }).join();
    EXPECT_FALSE(Readable(wake));
    EXPECT_EQ(-1, loop->GetMsToNextWork());

    // Work that came before a loop's descriptor was made wakes its first wait.
    std::thread([] {
        RunLoop* own = RunLoop::Current();
        std::thread([own] { own->Post([] {}); }).join();
        EXPECT_TRUE(Readable(own->GetWakeDescriptor()));
    }).join();
}

TEST_F(DesktopTest, TooltipTextsAreAskedWhenShown)
{
    std::string text = "first";
    int tag = child.AddToolTipRect(child.GetBounds(), [&text] { return text; });
    std::string shown;
    text = "second";
    ASSERT_TRUE(Desktop::Get().ToolTipAt(Point{120, 120}, shown));
    EXPECT_EQ(shown, "second");
    EXPECT_FALSE(Desktop::Get().ToolTipAt(Point{290, 190}, shown));
    child.RemoveToolTip(tag);
    EXPECT_FALSE(Desktop::Get().ToolTipAt(Point{120, 120}, shown));
}

TEST_F(DesktopTest, ChildWindowsMoveWithTheirParentAndLevelsStack)
{
    Window popup(Rect{150, 150, 20, 20});
    window.AddChildWindow(&popup);
    popup.SetLevel(3);
    popup.OrderFront();
    EXPECT_EQ(Desktop::Get().WindowAt(Point{155, 155}), &popup);
    window.OrderFront();
    EXPECT_EQ(Desktop::Get().WindowAt(Point{155, 155}), &popup);
    window.SetFrame(window.GetFrame().Offset(10, 0));
    EXPECT_EQ(popup.GetFrame().x, 160);
    popup.Close();
    EXPECT_EQ(popup.GetParentWindow(), nullptr);
    EXPECT_FALSE(popup.IsVisible());
}

TEST_F(DesktopTest, AClickOnAParentOutsideItsChildKeepsTheChildInFront)
{
    Window other(Rect{0, 0, 50, 50});
    other.OrderFront();
    Window embedded(Rect{100, 100, 40, 40});
    window.AddChildWindow(&embedded);
    embedded.OrderFront();
    other.MakeKeyAndOrderFront();
    Desktop::Get().Click(Point{295, 130});
    EXPECT_TRUE(window.IsKey());
    EXPECT_EQ(Desktop::Get().WindowAt(Point{110, 110}), &embedded);
    embedded.Close();
}

TEST_F(DesktopTest, AModalRunWithoutAPumpServingItAnswersFalseAtOnce)
{
    CScriptedPump pump;
    pump.m_kinds = ~(1u << kWindowKindMenu);
    const struct
    {
        IModalPump* pump;
        WindowKind kind;
    } cases[] = {{nullptr, kWindowKindDialog}, {&pump, kWindowKindMenu}};
    for (const auto& c : cases) {
        Desktop::Get().SetModalPump(c.pump);
        Window run(Rect{400, 100, 50, 50});
        run.SetKind(c.kind);
        EXPECT_FALSE(Desktop::Get().RunModal(run, [] { return false; }));
        EXPECT_EQ(Desktop::Get().GetModalWindow(), nullptr);
    }
    EXPECT_EQ(0, pump.m_runs) << "the pump turned";
}

TEST_F(DesktopTest, AModalRunKeepsPointerAndKeysToItsWindowsUntilItEnds)
{
    Desktop& d = Desktop::Get();
    CModalWindowDelegate menuDelegate;
    Window menu(Rect{400, 100, 50, 50}, false, &menuDelegate);
    Window submenu(Rect{450, 100, 50, 50});
    CRecordingDelegate menuView{0xFF0000FF, false};
    CRecordingDelegate submenuView{0xFF0000FF, false};
    View menuRoot(Rect(), &menuView);
    View submenuRoot(Rect(), &submenuView);
    menu.SetContentView(&menuRoot);
    submenu.SetContentView(&submenuRoot);
    menu.AddChildWindow(&submenu);
    menu.SetCanBecomeKey(false);
    submenu.SetCanBecomeKey(false);
    menu.OrderFront();
    submenu.OrderFront();

    CScriptedPump pump;
    d.SetModalPump(&pump);
    bool ended = false;
    pump.Then([&] {
        EXPECT_EQ(d.GetModalWindow(), &menu);
        d.Click(Point{120, 120}); // the editor's child: outside the run
        d.Wheel(1.0f);
        d.Click(Point{410, 110}, 1);
        d.Click(Point{460, 110});
        d.KeyDown(kKeyCodeDown, u'\xf701');
        ended = true;
    });
    EXPECT_TRUE(d.RunModal(menu, [&] { return ended; }));
    EXPECT_TRUE(childDelegate.events.empty());
    EXPECT_EQ(menuDelegate.outside.size(), 1u);
    EXPECT_EQ(menuDelegate.outside[0].x, 120);
    EXPECT_EQ(Types(menuView.events), (std::vector<int32_t>{kEventRightMouseDown, kEventRightMouseUp}));
    EXPECT_EQ(Types(submenuView.events), (std::vector<int32_t>{kEventLeftMouseDown, kEventLeftMouseUp}));
    EXPECT_EQ(menuDelegate.keys, (std::vector<int32_t>{kKeyCodeDown}));
    EXPECT_EQ(&window, d.GetKeyWindow());

    // Once the run is over the editor has its input again.
    EXPECT_EQ(d.GetModalWindow(), nullptr);
    d.Click(Point{120, 120});
    EXPECT_EQ(Types(childDelegate.events), (std::vector<int32_t>{kEventLeftMouseDown, kEventLeftMouseUp}));
}

TEST_F(DesktopTest, AModalRunWhosePumpThrowsGivesTheInputBack)
{
    Desktop& d = Desktop::Get();
    Window menu(Rect{400, 100, 50, 50});
    menu.OrderFront();
    CScriptedPump pump;
    d.SetModalPump(&pump);
    pump.Then([] { throw std::runtime_error("the presenter failed"); });
    EXPECT_THROW(d.RunModal(menu, [] { return false; }), std::runtime_error);
    EXPECT_EQ(d.GetModalWindow(), nullptr);
    d.Click(Point{120, 120});
    EXPECT_EQ(Types(childDelegate.events), (std::vector<int32_t>{kEventLeftMouseDown, kEventLeftMouseUp}));
}

TEST_F(DesktopTest, APressHeldWhenAModalRunBeginsDragsAndReleasesOverTheRunsWindow)
{
    Desktop& d = Desktop::Get();
    Window menu(Rect{400, 100, 50, 50});
    CRecordingDelegate menuView;
    View menuRoot(Rect(), &menuView);
    menu.SetContentView(&menuRoot);
    menu.OrderFront();
    d.MouseMove(Point{120, 120});
    d.MouseDown(1);
    CScriptedPump pump;
    d.SetModalPump(&pump);
    bool ended = false;
    pump.Then([&] {
        d.MouseMove(Point{410, 120});
        d.MouseUp(1);
        ended = true;
    });
    d.RunModal(menu, [&] { return ended; });
    EXPECT_EQ(Types(childDelegate.events), (std::vector<int32_t>{kEventRightMouseDown}));
    EXPECT_EQ(Types(menuView.events), (std::vector<int32_t>{kEventRightMouseDragged, kEventRightMouseUp}));
}

TEST_F(DesktopTest, NestedModalRunsHandTheInputBackOutward)
{
    Desktop& d = Desktop::Get();
    CModalWindowDelegate dialogDelegate;
    CModalWindowDelegate menuDelegate;
    Window dialog(Rect{400, 100, 100, 100}, false, &dialogDelegate);
    Window menu(Rect{600, 100, 50, 50}, false, &menuDelegate);
    dialog.MakeKeyAndOrderFront();
    menu.OrderFront();
    CScriptedPump pump;
    d.SetModalPump(&pump);
    int depth = 0;
    bool ended = false;
    pump.Then([&] {
        if (depth++ == 0) {
            bool menuEnded = false;
            d.RunModal(menu, [&] {
                d.Click(Point{410, 110});
                menuEnded = true;
                return menuEnded;
            });
        }
        EXPECT_EQ(d.GetModalWindow(), &dialog);
        d.Click(Point{610, 110});
        ended = true;
    });
    d.RunModal(dialog, [&] { return ended; });
    // The dialog under the menu is outside the menu's run.
    ASSERT_EQ(menuDelegate.outside.size(), 1u);
    EXPECT_EQ(menuDelegate.outside[0].x, 410);
    ASSERT_EQ(dialogDelegate.outside.size(), 1u);
    EXPECT_EQ(dialogDelegate.outside[0].x, 610);
}

TEST_F(DesktopTest, WindowsHaveSerialsKindsAndPaintedAreas)
{
    Window tooltip(Rect{110, 110, 30, 10});
    tooltip.SetKind(kWindowKindTooltip);
    tooltip.SetLevel(5);
    tooltip.OrderFront();
    EXPECT_EQ(Desktop::Get().WindowAt(Point{115, 115}), &window);
    EXPECT_GT(tooltip.GetSerial(), window.GetSerial());
    EXPECT_EQ(window.GetKind(), kWindowKindDocument);

    window.Display();
    Rect painted = window.TakePaintedRect();
    EXPECT_EQ(painted.width, 200);
    EXPECT_TRUE(window.TakePaintedRect().IsEmpty());
    window.Invalidate(Rect{10, 10, 5, 5});
    window.Invalidate(Rect{30, 20, 5, 5});
    window.Display();
    painted = window.TakePaintedRect();
    EXPECT_EQ(painted.x, 10);
    EXPECT_EQ(painted.width, 25);
    EXPECT_EQ(painted.height, 15);
}

// A view placed above or below a sibling lands right next to it; beside a view that is not a sibling it goes on
// top or to the bottom.
TEST(DesktopViewOrder, ViewsPlacedAboveOrBelowASiblingLandNextToIt)
{
    View parent(Rect{0, 0, 100, 100});
    View a(Rect{}), b(Rect{}), c(Rect{}), stranger(Rect{});
    parent.AddSubview(&a);
    parent.AddSubview(&b);
    struct SCase
    {
        const char* name;
        bool above;
        View* other;
        std::vector<View*> order;
    };
    const SCase cases[] = {
        {"below the top one", false, &b, {&a, &c, &b}},
        {"above the bottom one", true, &a, {&a, &c, &b}},
        {"below the bottom one", false, &a, {&c, &a, &b}},
        {"above the top one", true, &b, {&a, &b, &c}},
        {"below a stranger", false, &stranger, {&c, &a, &b}},
        {"above a stranger", true, &stranger, {&a, &b, &c}},
    };
    for (const SCase& each : cases) {
        if (each.above)
            parent.AddSubviewAbove(&c, each.other);
        else
            parent.AddSubviewBelow(&c, each.other);
        EXPECT_EQ(each.order, parent.GetSubviews()) << each.name;
        c.RemoveFromSuperview();
    }
}
