/*
 * Exercises widgets that draw themselves in a native view: their mouse, key and focus events,
 * painting, refresh, subview order and the adapters for foreign views. The fixture opens a window
 * with one recording widget; tests move the mouse or press keys on the desktop, or send messages
 * to the view, and compare the widget's log with the exact sequence expected. Painting is checked
 * through the window's backing pixels after DisplayAll. The last test lets many views ask for the
 * shared budget of one paint and checks how many of them drew and what was told on stderr.
 */
#include "testsupport/native/NativeTestSupport.h"

#include "framework/foundation/core/CLoadRound.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"
#include "framework/gui/osx/tests/RuntimeClassPrefix.h"

#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

using namespace NativeTest;
using namespace Platform::ObjC;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

// A window with one drawn widget of 100 x 50 at (10, 20) of its content.
class DrawnWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CDesktopFixture::Open(m_window, Core::C2DPoint(100, 78), Core::C2DSize(300, 222)));
        m_window.BringToFront();
        m_content = m_window.GetContentWidget();
        ASSERT_NE(m_content, nullptr);
        m_widget.reset(new CTestWidget);
        // Position and size are set before Create, so the view starts out in place. With the
        // content's corner at (100, 100) of the desktop, the widget covers x from 110 and y from
        // 120, and the desktop point (115, 125) is its own (5, 5).
        m_widget->SetPosition(Core::C2DPoint(10, 20));
        m_widget->SetSize(Core::C2DSize(100, 50));
        ASSERT_TRUE(m_widget->Create(*m_content));
    }
    void TearDown() override
    {
        // The widget goes first, while the window that holds its view still exists.
        m_widget.reset();
        m_window.DestroyNativeWindow();
    }
    D::Desktop& Screen() { return D::Desktop::Get(); }
    // The log belongs to the widget, so it must not be used after the widget is reset.
    std::vector<std::string>& Log() { return m_widget->m_targets.m_log; }

    CDesktopFixture m_fixture;
    CTestWindow m_window;
    IWidget* m_content = nullptr;
    std::unique_ptr<CTestWidget> m_widget;
};

// Two widgets share one run-time class, made from the view class and named with the prefix of the
// running module. The widget is found from its view by GetWidgetBase, and each view must lead to
// its own widget although the class is shared.
TEST_F(DrawnWidgetTest, WidgetsOfOneClassShareOneRunTimeClass)
{
    CTestWidget second;
    second.SetSize(Core::C2DSize(5, 5));
    ASSERT_TRUE(second.Create(*m_content));
    const id first = static_cast<id>(m_widget->GetNativeHandle());
    const id other = static_cast<id>(second.GetNativeHandle());
    EXPECT_EQ(object_getClass(first), object_getClass(other));
    EXPECT_EQ(std::string(object_getClassName(first)), RuntimeClassPrefix() + "CWidget_NSView");
    EXPECT_EQ(GetWidgetBase(first), m_widget.get());
    EXPECT_EQ(m_widget->GetPosition(), Core::C2DPoint(10, 20));
}

TEST_F(DrawnWidgetTest, ClicksGiveDownUpClickThenUpDoubleThenOnlyUp)
{
    Screen().MouseMove(D::Point{100 + 15, 100 + 25});
    // Drops the enter and move entries, so that the clicks alone remain.
    Log().clear();
    for (int i = 0; i < 3; ++i) {
        Screen().MouseDown(0);
        Screen().MouseUp(0);
    }
    // The first press gives focus, down, up and click. The second logs no down, and its release
    // gives up and double in place of a click. The third is neither a click nor another double, so
    // up is all that is left.
    const std::vector<std::string> expected{"focus", "down 5,5", "up", "click", "up", "double", "up"};
    EXPECT_EQ(Log(), expected);
}

// The press lands at (50, 300), left of the window, and the release over the widget. After that
// the view is sent a release directly, with a click count of 1: the count alone must not make a
// click when the widget saw no press.
TEST_F(DrawnWidgetTest, ReleaseWithoutPressGivesOnlyUp)
{
    Screen().MouseMove(D::Point{50, 300});
    Screen().MouseDown(0);
    Screen().MouseMove(D::Point{115, 125});
    Screen().MouseUp(0);
    Log().clear();
    const id view = static_cast<id>(m_widget->GetNativeHandle());
    D::Event record;
    record.type = D::kEventLeftMouseUp;
    record.clickCount = 1;
    const id event = Platform::Kit::NewEvent(record, static_cast<id>(m_window.GetNativeHandle()));
    objc_msgSend(view, Selector("mouseUp:"), event);
    // NewEvent returns an event the caller owns, so it is released here once the view has handled
    // it.
    objc_msgSend(event, Selector("release"));
    EXPECT_EQ(Log(), std::vector<std::string>{"up"});
}

TEST_F(DrawnWidgetTest, ShiftAndOptionBecomeKeysAndControlNothing)
{
    ASSERT_TRUE(objc_msgSend<BOOL>(static_cast<id>(m_window.GetNativeHandle()), Selector("makeFirstResponder:"),
        static_cast<id>(m_widget->GetNativeHandle())));
    // Becoming first responder has logged the focus, which isn't part of what is checked.
    Log().clear();
    Screen().SetModifiers(D::kModifierShift);
    Screen().SetModifiers(0);
    Screen().SetModifiers(D::kModifierControl);
    // Control goes and two modifiers come in one change. Control gives no entry either way; Option
    // is reported as 6 before Shift as 5.
    Screen().SetModifiers(D::kModifierOption | D::kModifierShift);
    const std::vector<std::string> expected{"keydown 5", "keyup 5", "keydown 6", "keydown 5"};
    EXPECT_EQ(Log(), expected);
}

// Keys typed on the desktop reach the focused widget with the character of one byte they type, and none for a
// character past it (whose low byte is another key's: "ī" is "+", "ť" is "e", "ı" is "1").
TEST_F(DrawnWidgetTest, TypedKeysGiveTheirCharacterOfOneByteOrNone)
{
    ASSERT_TRUE(objc_msgSend<BOOL>(static_cast<id>(m_window.GetNativeHandle()), Selector("makeFirstResponder:"),
        static_cast<id>(m_widget->GetNativeHandle())));
    // The key code is 0 in each case, so the character alone makes the difference. A character up
    // to 0xFF arrives as a signed byte: 0xE9 is 233, and 233 - 256 = -23. Anything above gives -1
    // for none. The cases 0x012B, 0xF72B and 0xF92B share the low byte 0x2B of "+", which a plain
    // cut to one byte would let through.
    const struct
    {
        char16_t typed;
        int character;
    } cases[] = {
        {u'+', '+'},
        {u'e', 'e'},
        {u'1', '1'},
        {u'\xE9', -23},
        {u'\x012B', -1},
        {u'\x0165', -1},
        {u'\x0131', -1},
        {u'\x20AC', -1},
        {u'\xF72B', -1},
        {u'\xF92B', -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.typed));
        m_widget->m_targets.m_characters.clear();
        Log().clear();
        Screen().KeyDown(0, c.typed);
        Screen().KeyUp(0, c.typed);
        EXPECT_EQ(Log(), (std::vector<std::string>{"keydown 0", "keyup 0"}));
        // One entry for two key events: the character is recorded once for a press and its
        // release.
        EXPECT_EQ(m_widget->m_targets.m_characters, std::vector<int>{c.character});
    }
}

// The view accepts both messages, but the widget already has the focus at the second, so the event
// must not fire again.
TEST_F(DrawnWidgetTest, FocusEventFiresOnceForTwoBecomeMessages)
{
    int fired = 0;
    struct CCount : Core::ICommand
    {
        int& n;
        explicit CCount(int& c) : n(c) { }
        void Execute() override { ++n; }
    } count(fired);
    m_widget->GetFocusEventProvider().AddListener(&count);
    const id view = static_cast<id>(m_widget->GetNativeHandle());
    EXPECT_TRUE(objc_msgSend<BOOL>(view, Selector("becomeFirstResponder")));
    EXPECT_TRUE(objc_msgSend<BOOL>(view, Selector("becomeFirstResponder")));
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(m_widget->HasFocus());
    EXPECT_TRUE(objc_msgSend<BOOL>(view, Selector("acceptsFirstResponder")));
    // The widget outlives this test body, so the listener must be taken off before it goes out of
    // scope.
    m_widget->GetFocusEventProvider().RemoveListener(&count);
}

// Targets whose focus handlers ask their widget for the change once more, as
// a light-widget tree does when the view gains or loses the focus.
class CFocusEchoTargets : public CRecordingTargets
{
public:
    // Stores the reference and nothing more, as the widget is still being constructed when it is
    // passed in.
    explicit CFocusEchoTargets(IWidget& widget) : m_widget(widget) { }
    void OnFocusGained(const IEvent& e) override
    {
        // Logs before asking again, so that a repeated change would show up as a second entry.
        CRecordingTargets::OnFocusGained(e);
        m_widget.SetFocus(true);
    }
    void OnFocusLost(const IEvent& e) override
    {
        CRecordingTargets::OnFocusLost(e);
        m_widget.SetFocus(false);
    }

private:
    IWidget& m_widget;
};

class CFocusEchoWidget : public CTestWidget
{
public:
    // Initialised with the widget that contains it, so both have the same lifetime.
    CFocusEchoTargets m_echo{*this};
    // Replaces the keyboard target alone. Mouse events don't go to these targets, which is why
    // their log holds nothing but focus and blur although the test clicks.
    IKeyboardTarget* GetKeyboardTarget() override { return &m_echo; }
};

// The first click, at (260, 125), lands in the echo widget, which starts at x 250 on the desktop;
// the second lands in the fixture's widget and takes the focus away. SetFocus called from inside
// each handler has to find the change already made, or the two would call each other again and
// again.
TEST_F(DrawnWidgetTest, FocusHandlersAskingForTheChangeAgainEndInOneChange)
{
    CFocusEchoWidget echo;
    echo.SetPosition(Core::C2DPoint(150, 20));
    echo.SetSize(Core::C2DSize(100, 50));
    ASSERT_TRUE(echo.Create(*m_content));
    Screen().Click(D::Point{100 + 160, 100 + 25});
    EXPECT_TRUE(echo.HasFocus());
    Screen().Click(D::Point{100 + 15, 100 + 25});
    EXPECT_FALSE(echo.HasFocus());
    EXPECT_TRUE(m_widget->HasFocus());
    EXPECT_EQ(echo.m_echo.m_log, (std::vector<std::string>{"focus", "blur"}));
}

// The first move into the widget gives both enter and move, the next one move alone. The point
// (300, 250) is (200, 150) of the content, outside the widget, and gives leave without a move.
TEST_F(DrawnWidgetTest, HoverEntersMovesAndLeaves)
{
    Screen().MouseMove(D::Point{115, 125});
    Screen().MouseMove(D::Point{116, 125});
    Screen().MouseMove(D::Point{300, 250});
    const std::vector<std::string> expected{"enter", "move 5,5", "move 6,5", "leave"};
    EXPECT_EQ(Log(), expected);
    EXPECT_FALSE(m_widget->IsMouseOver());
}

TEST_F(DrawnWidgetTest, TransparentGraphicsThatMissLetClicksThrough)
{
    const id view = static_cast<id>(m_widget->GetNativeHandle());
    const id content = static_cast<id>(m_content->GetNativeHandle());
    // hitTest: takes a point in the superview's coordinates, so the view's own (5, 5) is converted
    // to the content first.
    const NSPoint inside = objc_msgSend<NSPoint>(view, Selector("convertPoint:toView:"), NSPoint{5, 5}, content);
    // A miss alone doesn't let the click through: opaque graphics still claim the whole view. Once
    // they are transparent as well, the hit test gives nil and the click can reach what lies
    // behind.
    m_widget->m_graphics.m_hits = false;
    EXPECT_EQ(objc_msgSend<id>(view, Selector("hitTest:"), inside), view);
    m_widget->m_graphics.m_transparent = true;
    EXPECT_EQ(objc_msgSend<id>(view, Selector("hitTest:"), inside), nil);
    EXPECT_EQ(objc_msgSend<BOOL>(view, Selector("isOpaque")), NO);
}

TEST_F(DrawnWidgetTest, DirectAndBufferedDrawingGiveTheSamePixels)
{
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    ASSERT_NE(desktop, nullptr);
    desktop->DisplayAll();
    const std::vector<uint32_t> direct = desktop->GetBacking();
    // The mask drops the top byte, so the two points are compared by colour without alpha.
    EXPECT_EQ(desktop->GetPixel(D::Point{12, 22}) & 0xFFFFFF, 0x0A5ADCu);
    EXPECT_EQ(desktop->GetPixel(D::Point{100, 60}) & 0xFFFFFF, 0xC8280Au);
    // Mode 2 paints through a back buffer that the widget keeps. The whole backing is compared
    // with the direct paint, so a shift or a colour error anywhere in the window would show.
    m_widget->SetOffscreenMode(2);
    desktop->DisplayAll();
    EXPECT_NE(m_widget->GetBackBuffer(), nullptr);
    EXPECT_EQ(desktop->GetBacking(), direct);
    m_widget->SetOffscreenMode(1);
    EXPECT_EQ(m_widget->GetOffscreenMode(), 1);
}

// Past what all kept bitmaps may hold, a buffered view paints through a bitmap of that paint alone: the
// same pixels, nothing kept; once there is room again it keeps its back buffer.
TEST_F(DrawnWidgetTest, ABufferedViewPastWhatKeptBitmapsHoldPaintsTheSamePixels)
{
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    ASSERT_NE(desktop, nullptr);
    desktop->DisplayAll();
    const std::vector<uint32_t> direct = desktop->GetBacking();
    // Bitmaps never drawn into (their pages are never touched) leave less room than the view's 100 x 50.
    std::vector<std::unique_ptr<Graphics::CKeptBitmap>> fillers;
    // Fills the room in two passes: first bitmaps of 4096 x 4096 x 4 bytes, as many as fit, then
    // single rows of 4096 x 4 = 16384 bytes. What remains is less than one row, and so less than
    // the 100 x 50 x 4 = 20000 bytes the view needs.
    for (const int32_t rows : {4096, 1}) {
        const int64_t bytes = 4096LL * rows * 4;
        // The number of bitmaps is worked out once, before the pass adds any, from the room left
        // at that moment.
        for (int64_t n = (Graphics::CKeptBitmap::kMaxHeldBytes - Graphics::CKeptBitmap::GetHeldBytes()) / bytes; n > 0;
             --n) {
            bool made = false;
            fillers.emplace_back(new Graphics::CKeptBitmap);
            ASSERT_NE(fillers.back()->Keep(Core::C2DSize(4096, rows), made), nullptr);
        }
    }
    // Without this condition the widget could keep its buffer after all, and the checks below
    // would mean nothing.
    ASSERT_LT(Graphics::CKeptBitmap::kMaxHeldBytes - Graphics::CKeptBitmap::GetHeldBytes(), 100 * 50 * 4);
    m_widget->SetOffscreenMode(2);
    desktop->DisplayAll();
    EXPECT_EQ(m_widget->GetBackBuffer(), nullptr);
    EXPECT_EQ(desktop->GetBacking(), direct);
    // Frees the room again. The widget must try anew at its next paint and not remember the
    // earlier refusal.
    fillers.clear();
    m_widget->Invalidate();
    desktop->DisplayAll();
    EXPECT_NE(m_widget->GetBackBuffer(), nullptr);
    EXPECT_EQ(desktop->GetBacking(), direct);
}

// Both requests, one for the whole widget and one for a rectangle, are served by a single queued
// command. Running it clears the pending mark, after which a new request queues again; if the mark
// stayed set, the widget would never refresh again. The last command is still queued when the
// fixture destroys the widget.
TEST_F(DrawnWidgetTest, AsynchronousRefreshQueuesOneCommandAtATime)
{
    m_widget->SetAsynchronousRefresh(true);
    m_widget->Invalidate();
    m_widget->Invalidate(Core::C2DRectangle(1, 1, 2, 2));
    EXPECT_EQ(m_widget->GetOSXThreadInvoker().GetPendingCount(), 1);
    EXPECT_TRUE(m_widget->IsRefreshPending());
    D::RunLoop::Current()->RunPending();
    EXPECT_FALSE(m_widget->IsRefreshPending());
    m_widget->Invalidate();
    EXPECT_EQ(m_widget->GetOSXThreadInvoker().GetPendingCount(), 1);
}

// The parent passed in is the native window, which is not a view. Creation has to fail before
// OnCreate, so that a widget's create step can rely on having a proper parent.
TEST_F(DrawnWidgetTest, ViewCreationUnderANonViewFailsWithoutRunningTheCreateStep)
{
    struct CCountingWidget : CCustomWidget
    {
        int m_creates = 0;
        bool OnCreate(Private::COSXOpenEvent& event) override
        {
            ++m_creates;
            return CCustomWidget::OnCreate(event);
        }
    } orphan;
    EXPECT_FALSE(orphan.CreateView(static_cast<id>(m_window.GetNativeHandle())));
    EXPECT_FALSE(orphan.HasNativeView());
    EXPECT_EQ(orphan.m_creates, 0);
}

// In a plain view y counts from the bottom, so a subview at 30 with height 5 ends 15 below the top
// of a view 50 high. Growing to 60 must move it to 40, where the distance is again 15. A change of
// width alone leaves it there.
TEST_F(DrawnWidgetTest, GrowingAPlainViewKeepsSubviewsAtTheTopEdge)
{
    const id view = static_cast<id>(m_widget->GetNativeHandle());
    const id sub = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSView"), Selector("alloc")),
        Selector("initWithFrame:"), NSRect{{1, 30}, {5, 5}});
    objc_msgSend(view, Selector("addSubview:"), sub);
    // The superview holds its own reference after addSubview:, so the one from alloc is given up.
    objc_msgSend(sub, Selector("release"));
    m_widget->SetSize(Core::C2DSize(100, 60));
    EXPECT_EQ(objc_msgSend<NSRect>(sub, Selector("frame")).origin.y, 40);
    m_widget->SetSize(Core::C2DSize(120, 60));
    EXPECT_EQ(objc_msgSend<NSRect>(sub, Selector("frame")).origin.y, 40);
}

// Adopting a view swaps its class for a run-time subclass of the original, and asking a second
// time returns the same adapter rather than wrapping it twice. Detach puts the original class
// back.
TEST_F(DrawnWidgetTest, ForeignViewsAreAdoptedOnceAndGetTheirClassBack)
{
    const Class viewClass = Platform::Kit::KitClass("NSView");
    const id foreign = objc_msgSend<id>(
        objc_msgSendClass<id>(viewClass, Selector("alloc")), Selector("initWithFrame:"), NSRect{{0, 0}, {10, 10}});
    objc_msgSend(static_cast<id>(m_content->GetNativeHandle()), Selector("addSubview:"), foreign);
    objc_msgSend(foreign, Selector("release"));
    IWidget* adapter = CWidgetAdapter::FromView(foreign);
    EXPECT_EQ(CWidgetAdapter::FromView(foreign), adapter);
    EXPECT_EQ(std::string(object_getClassName(foreign)), RuntimeClassPrefix() + "GUIWidgetAdapter_NSView");
    EXPECT_EQ(class_getSuperclass(object_getClass(foreign)), viewClass);
    dynamic_cast<CWidgetAdapter*>(adapter)->Detach();
    EXPECT_EQ(object_getClass(foreign), viewClass);
    // A detached adapter is no longer tied to the view, so the test deletes it itself. The next
    // one is left attached and goes with its view.
    delete adapter;
    IWidget* again = CWidgetAdapter::FromView(foreign);
    EXPECT_NE(again, nullptr);
    // Deallocation gives the class back and deletes the adapter.
    objc_msgSend(foreign, Selector("removeFromSuperview"));
    // The view is gone here, and its pointer serves as nothing but a key for the lookup.
    EXPECT_EQ(FindAdapterOfView(foreign), nullptr);
}

TEST_F(DrawnWidgetTest, MovingOntoACoveringSubviewCountsAsLeavingOnce)
{
    int fired = 0;
    struct CCount : Core::ICommand
    {
        int& n;
        explicit CCount(int& c) : n(c) { }
        void Execute() override { ++n; }
    } count(fired);
    // Covers the right half of the widget, from x 50 to 100 over its full height. The desktop
    // point (115, 125) is at x 5, beside it; (170, 125) is at x 60, on it but still within the
    // widget's bounds.
    const id cover = objc_msgSend<id>(objc_msgSendClass<id>(Platform::Kit::KitClass("NSView"), Selector("alloc")),
        Selector("initWithFrame:"), NSRect{{50, 0}, {50, 50}});
    objc_msgSend(static_cast<id>(m_widget->GetNativeHandle()), Selector("addSubview:"), cover);
    objc_msgSend(cover, Selector("release"));
    Screen().MouseMove(D::Point{115, 125});
    EXPECT_TRUE(m_widget->IsMouseOver());
    // Added after the mouse has entered, so the count holds the leaving alone.
    m_widget->GetMouseOverEventProvider().AddListener(&count);
    const NativeCursorRef before = Screen().GetCurrentCursor();
    Screen().MouseMove(D::Point{170, 125});
    EXPECT_FALSE(m_widget->IsMouseOver());
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Screen().GetCurrentCursor(), before);
    m_widget->GetMouseOverEventProvider().RemoveListener(&count);
}

// The widget is created in the old content view and then takes its place. The window's client area
// follows the new content's size, 120 x 80.
TEST_F(DrawnWidgetTest, ContentWidgetReplacesTheWindowsContentView)
{
    CTestWidget content;
    content.SetSize(Core::C2DSize(120, 80));
    ASSERT_TRUE(content.Create(*m_content));
    m_window.SetContentWidget(&content, 0);
    EXPECT_EQ(m_window.GetContentWidget(), &content);
    EXPECT_EQ(objc_msgSend<id>(static_cast<id>(m_window.GetNativeHandle()), Selector("contentView")),
        static_cast<id>(content.GetNativeHandle()));
    EXPECT_EQ(m_window.GetClientRect().cx, 120);
    EXPECT_EQ(m_window.GetClientRect().cy, 80);
    // Takes the local widget out of the window before it is destroyed at the end of the test.
    m_window.SetContentWidget(nullptr, 0);
}

TEST_F(DrawnWidgetTest, IteratorWalksSubviewsBothWays)
{
    CTestWidget second;
    ASSERT_TRUE(second.Create(*m_content));
    // The caller owns the iterator that GetChildren returns, hence the unique_ptr. Children come
    // in the order they were created.
    std::unique_ptr<Containers::TIIterator<IWidget>> children(m_content->GetChildren());
    std::vector<IWidget*> seen;
    for (children->First(); !children->IsAtEnd(); children->Next())
        seen.push_back(&children->Get());
    EXPECT_EQ(seen, (std::vector<IWidget*>{m_widget.get(), &second}));
}

// A skin opens each widget above the last native widget closed, which may lie in another parent: the anchor's
// parent keeps its children, and the widget goes on top of its own siblings.
TEST_F(DrawnWidgetTest, PlacedAboveAnAnchorOfAnotherParentAWidgetGoesOnTopOfItsSiblings)
{
    CTestWidget box;
    box.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(box.Create(*m_content));
    CTestWidget a, b, c;
    for (CTestWidget* child : {&a, &b, &c})
        ASSERT_TRUE(child->Create(box));
    // Lists the children from bottom to top, so a widget placed on top comes last.
    const auto children = [](IWidget& parent) {
        std::unique_ptr<Containers::TIIterator<IWidget>> it(parent.GetChildren());
        std::vector<IWidget*> seen;
        for (it->First(); !it->IsAtEnd(); it->Next())
            seen.push_back(&it->Get());
        return seen;
    };
    // From a, b, c this moves a to just above b, giving b, a, c. The second call names an anchor
    // in another parent: b goes to the end of its own siblings, giving a, c, b, and the parents of
    // both stay as they were.
    a.PlaceAbove(b);
    EXPECT_EQ(children(box), (std::vector<IWidget*>{&b, &a, &c}));
    b.PlaceAbove(*m_widget);
    EXPECT_EQ(children(box), (std::vector<IWidget*>{&a, &c, &b}));
    EXPECT_EQ(children(*m_content), (std::vector<IWidget*>{m_widget.get(), &box}));
    EXPECT_EQ(b.GetParent(), &box);
}

// Graphics that ask the frame on each paint for what a picture, a text, a translucent layer or a graph costs
// it, and count the paints that got it.
class CFrameAskGraphics : public CPatternGraphics
{
public:
    enum EAsk
    {
        kGraphWork,
        kPicturePixels,
        kTextBytes,
        kLayerPixels,
    };
    EAsk m_ask = kGraphWork;
    int64_t m_amount = 0;
    // Counts over the whole life of the graphics and is not reset between paints.
    int m_drawn = 0;
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override
    {
        // The amount is asked for before anything is drawn, so a refused view leaves no partial
        // picture and isn't counted.
        if (!Got())
            return;
        ++m_drawn;
        CPatternGraphics::Draw(surface, region);
    }

private:
    bool Got() const
    {
        using Graphics::CFrameDrawBudget;
        switch (m_ask) {
        case kPicturePixels: return CFrameDrawBudget::TakePixels(m_amount);
        case kTextBytes: return CFrameDrawBudget::TakeTextBytes(m_amount);
        // The layer is a temporary that ends with this statement, so the views ask one after
        // another and don't hold their layers at the same time.
        case kLayerPixels: return CFrameDrawBudget::CLayer(m_amount).IsTaken();
        case kGraphWork: break;
        }
        return CFrameDrawBudget::TakeGraphWork(m_amount);
    }
};

class CFrameAskWidget : public CCustomWidget
{
public:
    CFrameAskGraphics m_graphics;
    Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
};

// The drawn views of one window paint share one frame's budgets, as 3D views do: views that each fit a frame
// but not together stop at it (the rest are skipped draws, told once on stderr), each paint has the whole of it
// again, and views that fit together, or one asking for all of it alone, are drawn whole without a word.
TEST_F(DrawnWidgetTest, TheViewsOfOnePaintShareOneFramesBudgets)
{
    using Graphics::CFrameDrawBudget;
    using G = CFrameAskGraphics;
    const int64_t graphs = CFrameDrawBudget::kMaxFrameGraphWork;
    const int64_t pictures = CFrameDrawBudget::kMaxFramePixels;
    const int64_t texts = CFrameDrawBudget::kMaxFrameTextBytes;
    const int64_t layers = CFrameDrawBudget::kMaxFrameLayerPixels;
    const int64_t held = CFrameDrawBudget::kMaxHeldLayerPixels;
    // Each row gives the number of views, what each asks for, how many are drawn in a paint and
    // the budget named in the notice, or null for none. With three graphs of 60 %, the first is
    // drawn and the second would bring the total to 120 %, so it and the third are skipped: one
    // drawn, two skipped. Eight graphs of an eighth each reach the limit exactly, which is still
    // allowed.
    const struct
    {
        const char* what;
        G::EAsk ask;
        int views;
        int64_t amount;
        int drawnPerPaint;
        const char* told;
    } cases[] = {
        {"three graphs of 60 % each", G::kGraphWork, 3, graphs * 6 / 10, 1, "graph samples and 3D pixels"},
        {"twenty graphs of a tenth each", G::kGraphWork, 20, graphs / 10, 10, "graph samples and 3D pixels"},
        {"one graph of the whole frame", G::kGraphWork, 1, graphs, 1, nullptr},
        {"eight graphs of an eighth each", G::kGraphWork, 8, graphs / 8, 8, nullptr},
        {"twelve pictures of the largest window", G::kPicturePixels, 12, 4096 * 4096, 8, "picture pixels"},
        {"forty pictures of a tenth each", G::kPicturePixels, 40, pictures / 10, 10, "picture pixels"},
        {"thirty pictures of 300 x 200", G::kPicturePixels, 30, 300 * 200, 30, nullptr},
        {"one picture of the whole frame", G::kPicturePixels, 1, pictures, 1, nullptr},
        {"ten texts of a quarter each", G::kTextBytes, 10, texts / 4, 4, "text"},
        {"sixty texts of 8 KB", G::kTextBytes, 60, 8 * 1024, 32, "text"},
        {"fifty texts of a thousand bytes", G::kTextBytes, 50, 1000, 50, nullptr},
        {"five layers of the most held at once", G::kLayerPixels, 5, held, 4, "translucent layers"},
        {"twelve layers of a sixth each", G::kLayerPixels, 12, layers / 6, 6, "translucent layers"},
        {"twenty layers of 640 x 480", G::kLayerPixels, 20, 640 * 480, 20, nullptr},
    };
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    ASSERT_NE(desktop, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<CFrameAskWidget>> views;
        for (int i = 0; i < c.views; ++i) {
            views.emplace_back(new CFrameAskWidget);
            // Ten views to a row, 20 apart and 16 wide, so none overlap. Rows start at y 80, below
            // the fixture's widget, which ends at 70. The sixty views of the largest case end at
            // 180 + 16 = 196, inside the content's height of 200, so each of them gets painted.
            views.back()->SetPosition(Core::C2DPoint(i % 10 * 20, 80 + i / 10 * 20));
            views.back()->SetSize(Core::C2DSize(16, 16));
            views.back()->m_graphics.m_ask = c.ask;
            views.back()->m_graphics.m_amount = c.amount;
            ASSERT_TRUE(views.back()->Create(*m_content));
        }
        // Each case as a skin of its own: its budget's notice is told again.
        Core::CLoadRound::Begin();
        testing::internal::CaptureStderr();
        // The second paint shows that the budget starts afresh, and that the notice isn't
        // repeated.
        for (int paint = 1; paint <= 2; ++paint) {
            const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
            desktop->DisplayAll();
            int drawn = 0;
            for (const auto& view : views)
                drawn += view->m_graphics.m_drawn;
            // The views' counts add up over the paints, so the expected number is multiplied by
            // the paint's number.
            EXPECT_EQ(paint * c.drawnPerPaint, drawn) << "paint " << paint;
            // The count of skipped draws is a running total, so the value from before the paint is
            // the base for comparison.
            EXPECT_EQ(skipped + c.views - c.drawnPerPaint, CFrameDrawBudget::GetSkippedDraws()) << "paint " << paint;
        }
        const std::string told = c.told ? std::string("drawing: a frame exceeds its budget of ") + c.told + "; " : "";
        const std::string err = testing::internal::GetCapturedStderr();
        if (c.told) {
            // Position 0 means that the notice is the first thing written.
            EXPECT_EQ(0u, err.find(told)) << err;
        }
        // Counting line ends over both paints shows that there is exactly one line where a budget
        // is exceeded, and none where the views fit.
        EXPECT_EQ(c.told ? 1 : 0, std::count(err.begin(), err.end(), '\n')) << err;
    }
}

} // namespace
