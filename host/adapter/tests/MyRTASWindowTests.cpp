// The embedded editor window hands key presses to the host's own window: it
// activates the host's document window and posts the key again in front of
// the application's queue, once per time stamp.
#include "host/adapter/CMyRTASWindow.h"

#include "framework/gui/osx/INativeEvent.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"
#include "platform/kit/Kit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using MorvikExt::RTASPlugin::CMyRTASWindow;
using Platform::Kit::PostedEvents;
using Platform::Kit::Selector;
using Platform::ObjC::id;
using Platform::ObjC::objc_msgSend;
namespace D = Platform::Desktop;

namespace {

// Records the events that reach the base window's default handling.
class CRecordingWindow : public CMyRTASWindow
{
public:
    // Notes the event before the base handles it; a key press that the window deals with itself
    // must not show up here.
    void DefaultProcessing(Morvik::GUI::INativeEvent& event) override
    {
        m_default.push_back(event.GetNSEvent());
        CMyRTASWindow::DefaultProcessing(event);
    }
    // Holds plain pointers; the fixture's m_events keeps the events alive until TearDown.
    std::vector<id> m_default;
};

// A host window on the kit side that records the keys it is sent.
class CHostKitWindow : public NativeTest::CTestWindow
{
public:
    void OnKeyDown(Morvik::GUI::INativeEvent& event) override
    {
        // The kit gives time stamps in seconds, so an event made with 2000 ms is recorded as 2.0.
        m_keys.push_back(objc_msgSend<double>(event.GetNSEvent(), Selector("timestamp")));
    }
    std::vector<double> m_keys;
};

// One Carbon window of a case.
struct SWindowSpec
{
    WindowClass windowClass;
    const char* title; // null: never titled
    bool visible;
};

// The window with its native window, the Carbon windows the test makes, and key events.
class MyRTASWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The desktop is shared between tests, so each one starts without a key window.
        D::Desktop::Get().SetKeyWindow(nullptr);
        ASSERT_TRUE(m_window.CreateNativeWindowHook(nullptr));
    }
    void TearDown() override
    {
        // Posted keys are dropped here: no window takes them.
        D::Desktop::Get().SetKeyWindow(nullptr);
        // The key window is cleared first, since a posted key would otherwise be delivered during
        // this loop. The events are released only after the queue has let go of them.
        while (!PostedEvents().empty())
            D::RunLoop::Current()->RunPending();
        for (WindowRef window : m_carbon)
            DisposeWindow(window);
        for (id event : m_events)
            objc_msgSend(event, Selector("release"));
        m_window.DestroyNativeWindow();
    }
    // Made back to front: the last one is in front.
    WindowRef MakeCarbonWindow(const SWindowSpec& spec)
    {
        // Rect takes top, left, bottom, right: this is a window at x 60, y 50, 700 wide and 500
        // high.
        const Rect bounds{50, 60, 550, 760};
        WindowRef window = nullptr;
        EXPECT_EQ(noErr, CreateNewWindow(spec.windowClass, 0, &bounds, &window));
        // Creation order is kept, so an index into a case's window list is also an index here.
        m_carbon.push_back(window);
        if (spec.visible)
            ShowWindow(window);
        if (spec.title) {
            // The create call hands over a reference, which is released once the window has its
            // title.
            CFStringRef title = CFStringCreateWithCString(kCFAllocatorDefault, spec.title, kCFStringEncodingUTF8);
            SetWindowTitleWithCFString(window, title);
            CFRelease(title);
        }
        return window;
    }
    // Each call makes a separate event object addressed to the window under test, even for a
    // repeated time stamp. The fixture owns it and releases it in TearDown.
    id Event(int32_t type, uint64_t ms)
    {
        D::Event event;
        event.type = type;
        event.keyCode = 0;
        event.characters = std::u16string(1, u'a');
        event.timestamp = ms;
        m_events.push_back(Platform::Kit::NewEvent(event, m_window.GetWindow()));
        return m_events.back();
    }
    // The window receives the event as a key message.
    void Send(id event) { objc_msgSend(m_window.GetWindow(), Selector("keyDown:"), event); }
    // Returns every active window rather than the first, so a test also notices when more than one
    // was activated.
    std::vector<WindowRef> ActiveWindows() const
    {
        std::vector<WindowRef> active;
        for (WindowRef window : m_carbon)
            if (IsWindowActive(window))
                active.push_back(window);
        return active;
    }

    // Declared first so that the desktop is there before the window is constructed and outlives
    // it.
    NativeTest::CDesktopFixture m_desktop;
    CRecordingWindow m_window;
    std::vector<WindowRef> m_carbon;
    std::vector<id> m_events;
};

// Carbon windows back to front, and which of them takes the key (-1: none, the key is dropped).
struct SKeyCase
{
    const char* name;
    // An index into this list is what target names, so reordering the windows of a case means
    // changing its target too.
    std::vector<SWindowSpec> windows;
    int target;
};

// GoogleTest finds this by argument type and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const SKeyCase& keyCase, std::ostream* out)
{
    *out << keyCase.name;
}

class MyRTASWindowKeys : public MyRTASWindowTest, public ::testing::WithParamInterface<SKeyCase>
{
};

// Windows carrying this title count as the plug-in's own and are never the target of a key.
const char* const kOwn = CMyRTASWindow::kTitle;

// The target is the frontmost visible document window that has a title other than the plug-in's
// own. In the hidden and floating case the palette, the own window and the hidden one are passed
// over in turn, which leaves "Edit" at index 0.
const SKeyCase kKeyCases[] = {
    {"HostDocumentBehindThePluginWindow", {{kDocumentWindowClass, "Session", true}, {kDocumentWindowClass, kOwn, true}},
        0},
    {"HostWindowInFront", {{kDocumentWindowClass, kOwn, true}, {kDocumentWindowClass, "Mix", true}}, 1},
    {"UntitledWindowSkipped", {{kDocumentWindowClass, "Edit", true}, {kDocumentWindowClass, nullptr, true}}, 0},
    {"HiddenAndFloatingWindowsPassedOver",
        {{kDocumentWindowClass, "Edit", true}, {kDocumentWindowClass, "Hidden", false},
            {kDocumentWindowClass, kOwn, true}, {kFloatingWindowClass, "Palette", true}},
        0},
    {"OwnWindowsOnlyDropTheKey", {{kDocumentWindowClass, kOwn, true}, {kDocumentWindowClass, kOwn, true}}, -1},
    {"NoDocumentBehindDropsTheKey", {{kFloatingWindowClass, "Palette", false}, {kDocumentWindowClass, kOwn, true}}, -1},
    {"NoWindowsDropTheKey", {}, -1},
};

TEST_P(MyRTASWindowKeys, KeyDownGoesToTheHostsDocumentWindow)
{
    std::vector<WindowRef> made;
    for (const SWindowSpec& spec : GetParam().windows)
        made.push_back(MakeCarbonWindow(spec));
    const id key = Event(D::kEventKeyDown, 1500);
    Send(key);
    const int target = GetParam().target;
    if (target >= 0) {
        // Exactly one window may be active, and the queue must hold the very event that was sent,
        // not a copy.
        EXPECT_EQ(std::vector<WindowRef>{made[size_t(target)]}, ActiveWindows());
        EXPECT_EQ(std::vector<id>{key}, PostedEvents());
    } else {
        EXPECT_TRUE(ActiveWindows().empty());
        EXPECT_TRUE(PostedEvents().empty());
    }
    // Holds for a dropped key as well: finding no target does not hand the key to the default
    // handling.
    EXPECT_TRUE(m_window.m_default.empty());
}

// The case names become part of the test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MyRTASWindowKeys, ::testing::ValuesIn(kKeyCases),
    [](const ::testing::TestParamInfo<SKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MyRTASWindowTest, OtherEventsGoToTheBaseHandler)
{
    // A window that could take a key is present, so the empty results at the end show that none of
    // these events was forwarded.
    MakeCarbonWindow({kDocumentWindowClass, "Session", true});
    for (int32_t type : {D::kEventKeyUp, D::kEventFlagsChanged, D::kEventLeftMouseDown}) {
        SCOPED_TRACE(type);
        const id event = Event(type, 1500);
        m_window.m_default.clear();
        // Send uses the key-down message for each of these, so it is the event's type that
        // decides, not the message it came by. All three share the stamp 1500, and still none is
        // ignored as a repeat.
        Send(event);
        EXPECT_EQ(std::vector<id>{event}, m_window.m_default);
    }
    EXPECT_TRUE(ActiveWindows().empty());
    EXPECT_TRUE(PostedEvents().empty());
}

TEST_F(MyRTASWindowTest, AKeyWithTheLastTimeStampIsIgnored)
{
    MakeCarbonWindow({kDocumentWindowClass, "Session", true});
    const id first = Event(D::kEventKeyDown, 1500);
    Send(first);
    // A different event object with the same stamp: it is neither posted nor passed to the default
    // handling.
    Send(Event(D::kEventKeyDown, 1500));
    EXPECT_EQ(std::vector<id>{first}, PostedEvents());
    EXPECT_TRUE(m_window.m_default.empty());
    const id later = Event(D::kEventKeyDown, 1750);
    Send(later);
    // The later key goes in front of the first one, which is still waiting. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((std::vector<id>{later, first}), PostedEvents());
}

TEST_F(MyRTASWindowTest, ThePostedKeyReachesTheHostsKitWindow)
{
    CHostKitWindow host;
    ASSERT_TRUE(
        NativeTest::CDesktopFixture::Open(host, Morvik::Core::C2DPoint(60, 50), Morvik::Core::C2DSize(700, 500)));
    WindowRef carbon = MakeCarbonWindow({kDocumentWindowClass, "Session", true});
    MakeCarbonWindow({kDocumentWindowClass, kOwn, true});
    // Ties the Carbon window to the kit window, so that activating the one lets the other receive
    // keys.
    HIBindCarbonWindow(carbon, host.GetWindow());
    // The embedded window starts as the key window, so the key reaches the host only if handling
    // it moves that status to the host's window.
    objc_msgSend(m_window.GetWindow(), Selector("makeKeyWindow"));
    Send(Event(D::kEventKeyDown, 2000));
    D::RunLoop::Current()->RunPending();
    EXPECT_EQ(std::vector<double>{2.0}, host.m_keys);
    EXPECT_TRUE(PostedEvents().empty());
    // The Carbon window lives until TearDown but the kit window ends here, so the tie and the key
    // status are undone before it is destroyed.
    HIBindCarbonWindow(carbon, nullptr);
    D::Desktop::Get().SetKeyWindow(nullptr);
    host.DestroyNativeWindow();
}

} // namespace
