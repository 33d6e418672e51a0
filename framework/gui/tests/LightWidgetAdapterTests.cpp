/*
 * Drives a hosted tree of light widgets with simulated mouse, wheel and key input and compares
 * what reaches the widgets with what was expected. Input enters through the desktop in screen
 * coordinates, passes the adapter and its input manager, and ends as "name:Event" entries in a log
 * shared by the tree's widgets. Taking the log also empties it, so a test takes it once after its
 * preparations and again after the step it checks. Focus, capture and cursor are read back from
 * the adapter's side, to show that both ends agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "framework/gui/tests/CCounter.h"
#include "framework/graphics/CCursor.h"
#include "testsupport/gui/LightTestSupport.h"

using namespace GuiTest;
using Platform::Desktop::Desktop;
typedef std::vector<std::string> Log;

namespace {

// Two 50 x 50 widgets side by side under the root: a spans x 10 to 60 and b spans x 100 to 150,
// both from y 10 to 60. So (20, 20) is over a, (120, 20) over b and (300, 300) over neither.
struct LightWidgetAdapter : ::testing::Test
{
    LightWidgetAdapter()
    {
        a = tree.Add("a", Core::C2DPoint(10, 10), Core::C2DSize(50, 50));
        b = tree.Add("b", Core::C2DPoint(100, 10), Core::C2DSize(50, 50));
        // Drops whatever building the tree logged, so that a test's first Take holds only its own
        // entries.
        tree.Take();
    }
    Desktop& desktop = Desktop::Get();
    CHostedTree tree;
    // The fixture never deletes a or b. A test that takes one of them out of the tree has to
    // delete it itself.
    CTestLight* a;
    CTestLight* b;
};

// Counts its runs with an argument.
template <class A>
struct CArgCounter : Core::TIArgCommand<A>
{
    void Execute(A) override { ++count; }
    int count = 0;
};

// Leaves its event the first time it runs.
struct CLeaver : Core::ICommand
{
    // Only a reference is kept, so the event has to outlive the leaver.
    explicit CLeaver(Core::IEventProvider& event) : event(event) { }
    void Execute() override
    {
        ++count;
        // Removes the listener from inside the very call the event is making to it, which is the
        // case under test. A leaver added again therefore leaves again after one more run.
        event.RemoveListener(this);
    }
    Core::IEventProvider& event;
    int count = 0;
};

TEST_F(LightWidgetAdapter, AClickWhereNoWidgetTakesThePointDeliversNothing)
{
    // With the root insensitive and (300, 300) outside both children, no widget is left to take
    // the point.
    tree.root->SetMouseSensitive(false);
    EXPECT_FALSE(tree.adapter->HitTestPoint(Core::C2DPoint(300, 300)));
    desktop.Click(CHostedTree::Screen(300, 300));
    EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), nullptr);
    EXPECT_TRUE(tree.Take().empty());
}

// The press captures a, so the drag and the release over b still go to a, and b logs nothing at
// all. The click counts although the pointer has left a by then.
TEST_F(LightWidgetAdapter, PressOnOneReleaseOverAnotherClicksTheFirst)
{
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    desktop.MouseDown(0);
    desktop.MouseMove(CHostedTree::Screen(120, 20));
    desktop.MouseUp(0);
    EXPECT_EQ(tree.Take(),
        (Log{"a:Enter", "a:Move", "a:LeftDown", "a:FocusGained", "a:Drag", "a:Leave", "a:LeftUp", "a:LeftClick"}));
    EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), nullptr);
    // Positions arrive in the coordinates of the receiving widget, even outside it: (120, 20) less
    // a's position (10, 10) is (110, 10).
    EXPECT_EQ(a->input.last, Core::C2DPoint(110, 10));
}

TEST_F(LightWidgetAdapter, TheCaptureLastsWhileAnyButtonIsDown)
{
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    desktop.MouseDown(0);
    desktop.MouseDown(1);
    desktop.MouseUp(0);
    // Button 0 made the capture, but button 1 is still down, so letting go of the first must not
    // end it.
    EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), a);
    desktop.MouseUp(1);
    EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), nullptr);
}

TEST_F(LightWidgetAdapter, EdgesOfAChildAreOutsideIt)
{
    // The child's own position (10, 10) still belongs to the root; one pixel further in on both
    // axes is the first point that finds a.
    EXPECT_EQ(FindLightWidgetAt(*tree.root, Core::C2DPoint(10, 10)), tree.root);
    EXPECT_EQ(FindLightWidgetAt(*tree.root, Core::C2DPoint(11, 11)), a);
}

TEST_F(LightWidgetAdapter, ADisabledChildLetsTheClickThroughToTheWidgetBelow)
{
    CTestLight* over = tree.Add("over", Core::C2DPoint(0, 0), Core::C2DSize(80, 80), a);
    // The position is relative to a, so the child covers (5, 5) to (85, 85) in the root and hides
    // a entirely, including the point clicked.
    over->SetPosition(Core::C2DPoint(-5, -5));
    over->SetEnabled(false);
    tree.Take();
    desktop.Click(CHostedTree::Screen(20, 20));
    Log log = tree.Take();
    // The first entry shows that even the pointer's entering skipped the disabled child, not just
    // the press.
    EXPECT_EQ(log[0], "a:Enter");
    EXPECT_EQ(std::count(log.begin(), log.end(), "over:LeftDown"), 0);
}

TEST_F(LightWidgetAdapter, FocusMovesBetweenLightWidgetsThroughTheView)
{
    a->SetFocus(true);
    // Focus has two levels: a light widget can hold it only while the view that hosts the tree has
    // the window's focus, so focusing a brings it to the view as well.
    EXPECT_TRUE(tree.adapter->HasFocus());
    EXPECT_EQ(tree.Take(), (Log{"a:FocusGained"}));
    b->SetFocus(true);
    EXPECT_EQ(tree.Take(), (Log{"a:FocusLost", "b:FocusGained"}));
    // The pointer is over neither widget here, so the focus shows in the state; a widget under the
    // pointer would report eMouseOver instead.
    EXPECT_EQ(b->GetState().GetValue(), IWidgetBase::eFocused);
    // Takes the focus from the whole view. The widget inside must hear of it and the input manager
    // must forget it, or keys would still have a target.
    tree.window.MakeFirstResponder(nullptr);
    EXPECT_EQ(tree.Take(), (Log{"b:FocusLost"}));
    EXPECT_EQ(tree.adapter->GetInputManager().GetFocus(), nullptr);
}

TEST_F(LightWidgetAdapter, TheWheelGoesToTheFocusedWidget)
{
    desktop.MouseMove(CHostedTree::Screen(120, 20));
    // Turned while no light widget has the focus; whatever it logs is dropped below and not
    // checked.
    desktop.Wheel(-2.5f);
    a->SetFocus(true);
    tree.Take();
    // The pointer still rests over b, yet a gets the wheel, because the focus decides and not the
    // position.
    desktop.Wheel(3.0f);
    EXPECT_EQ(tree.Take(), (Log{"a:Wheel3"}));
}

TEST_F(LightWidgetAdapter, MovingFromOneWidgetToAnotherLeavesEntersAndMoves)
{
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    desktop.MouseMove(CHostedTree::Screen(120, 20));
    desktop.MouseMove(CHostedTree::Screen(121, 20));
    // The order matters: a is left before b is entered, so at no time do both count as being under
    // the pointer.
    EXPECT_EQ(tree.Take(), (Log{"a:Enter", "a:Move", "a:Leave", "b:Enter", "b:Move"}));
    EXPECT_TRUE(b->IsMouseOver());
    EXPECT_EQ(b->GetState().GetValue(), IWidgetBase::eMouseOver);
    EXPECT_FALSE(a->IsMouseOver());
}

TEST_F(LightWidgetAdapter, SizeTravelsBothWays)
{
    // A size set on the adapter must reach the root and one set on the root must reach the
    // adapter, without the two answering each other endlessly. Enabling is checked from the root
    // to the adapter only.
    tree.adapter->SetSize(Core::C2DSize(300, 200));
    EXPECT_EQ(tree.root->GetSize(), Core::C2DSize(300, 200));
    tree.root->SetSize(Core::C2DSize(320, 210));
    EXPECT_EQ(tree.adapter->GetSize(), Core::C2DSize(320, 210));
    tree.root->SetEnabled(false);
    EXPECT_FALSE(tree.adapter->IsEnabled());
}

TEST_F(LightWidgetAdapter, TheCursorIsTheHoveredWidgets)
{
    // Nothing is hovered yet, so there is no cursor to show.
    EXPECT_EQ(tree.adapter->GetCursor(), nullptr);
    CCursor hand(NativeCursorCreateSystem(kNativeCursorPointingHand));
    b->SetCursor(&hand);
    desktop.MouseMove(CHostedTree::Screen(120, 20));
    ASSERT_NE(tree.adapter->GetCursor(), nullptr);
    // Compares the native handles, so the test does not depend on which cursor object the adapter
    // returns.
    EXPECT_EQ(tree.adapter->GetCursor()->GetNativeHandle(), hand.GetNativeHandle());
}

TEST_F(LightWidgetAdapter, ADoubleClickGivesDownUpClickUpDouble)
{
    desktop.Click(CHostedTree::Screen(20, 20));
    desktop.Click(CHostedTree::Screen(20, 20));
    Log log = tree.Take();
    Log clicks;
    // Leaves out the entries for pointer and focus, which come with the first click and say
    // nothing about the order of the buttons.
    for (const std::string& s : log)
        if (s != "a:Enter" && s != "a:Move" && s != "a:FocusGained")
            clicks.push_back(s);
    // The second press is not reported as a LeftDown, and its release gives LeftDouble where the
    // first gave LeftClick.
    EXPECT_EQ(clicks, (Log{"a:LeftDown", "a:LeftUp", "a:LeftClick", "a:LeftUp", "a:LeftDouble"}));
}

TEST_F(LightWidgetAdapter, KeysGoToTheLightFocusOrBackToTheView)
{
    desktop.KeyDown(0, u'x');
    desktop.KeyUp(0, u'x');
    // With no light focus the keys stay with the view, and no widget logs them.
    EXPECT_TRUE(tree.Take().empty());
    a->SetFocus(true);
    tree.Take();
    desktop.KeyDown(0, u'x');
    desktop.KeyUp(0, u'x');
    // The number is the character code: 120 is 'x'.
    EXPECT_EQ(tree.Take(), (Log{"a:KeyDown120", "a:KeyUp120"}));
}

// A key belongs to the widget that took its key down: held while a click moves the focus (elsewhere, or elsewhere
// and back), its repeats and its key up reach no widget; a key pressed afterwards goes to the focus.
TEST_F(LightWidgetAdapter, AKeyHeldWhileTheFocusMovesReachesNoWidgetTillPressedAgain)
{
    // Each case lists the clicks made while the key is held and the widget that should have the
    // focus after them. The second ends on a again, to show that getting the focus back does not
    // bring the held key back.
    const struct
    {
        const char* move;
        std::vector<Core::C2DPoint> clicks;
        const char* focus;
    } cases[] = {
        {"to another widget", {Core::C2DPoint(120, 20)}, "b"},
        {"to another widget and back", {Core::C2DPoint(120, 20), Core::C2DPoint(20, 20)}, "a"},
    };
    // Only what the keys did.
    const auto keys = [this] {
        // Take empties the log, so entries of the clicks are thrown away here along with the wait
        // for keys.
        Log taken = tree.Take(), kept;
        for (const std::string& entry : taken)
            if (entry.find(":Key") != std::string::npos)
                kept.push_back(entry);
        return kept;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        // Puts the focus on a whichever widget the previous case left it on.
        desktop.Click(CHostedTree::Screen(20, 20));
        ASSERT_EQ(tree.adapter->GetInputManager().GetFocus(), a);
        tree.Take();
        desktop.KeyDown(0, u'e');
        EXPECT_EQ(keys(), (Log{"a:KeyDown101"}));
        for (const Core::C2DPoint& at : c.clicks)
            desktop.Click(CHostedTree::Screen(at.x, at.y));
        // Pressing a key that is already down stands for its repeats. The key went down in a, and
        // a has lost the focus since, so neither these nor the release may be delivered.
        desktop.KeyDown(0, u'e');
        desktop.KeyDown(0, u'e');
        desktop.KeyUp(0, u'e');
        EXPECT_EQ(keys(), Log{}) << "the held key reached a widget";
        desktop.KeyDown(0, u'x');
        desktop.KeyUp(0, u'x');
        const std::string focus = c.focus;
        EXPECT_EQ(keys(), (Log{focus + ":KeyDown120", focus + ":KeyUp120"}));
    }
}

TEST_F(LightWidgetAdapter, FocusCaptureAndPointerForgetADestroyedWidget)
{
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    desktop.MouseDown(0);
    ASSERT_EQ(tree.adapter->GetInputManager().GetCapture(), a);
    ASSERT_EQ(tree.adapter->GetInputManager().GetFocus(), a);
    // Removal alone must clear all three links while the button is still down, since a is deleted
    // right after and the input manager would be left with a dangling pointer.
    tree.root->RemoveChild(a);
    EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), nullptr);
    EXPECT_EQ(tree.adapter->GetInputManager().GetFocus(), nullptr);
    EXPECT_EQ(tree.adapter->GetCursor(), nullptr);
    delete a;
    // Finishes the gesture where a used to be. A pointer to a kept anywhere on the way would be
    // used here.
    desktop.MouseMove(CHostedTree::Screen(30, 30));
    desktop.MouseUp(0);

    desktop.MouseMove(CHostedTree::Screen(120, 20));
    b->SetFocus(true);
    // The same for children deleted by their parent, with b both hovered and focused at that
    // moment.
    tree.root->DeleteChildren();
    EXPECT_EQ(tree.adapter->GetInputManager().GetFocus(), nullptr);
    EXPECT_EQ(tree.adapter->GetCursor(), nullptr);
    desktop.MouseMove(CHostedTree::Screen(300, 300));
    desktop.Wheel(1.0f);
}

TEST_F(LightWidgetAdapter, APressedFocusedWidgetMovedWithinTheTreeKeepsFocusCaptureAndPointer)
{
    // Ways to give a another place in the same tree. Some take it from one parent to another,
    // which must not be treated like leaving the tree, where focus and capture are dropped.
    const struct
    {
        const char* name;
        std::function<void(CHostedTree&, CTestLight&, CTestLight&)> move;
    } moves[] = {
        {"brought to front", [](CHostedTree&, CTestLight& w, CTestLight&) { w.BringToFront(); }},
        {"under a sibling", [](CHostedTree&, CTestLight& w, CTestLight& other) { w.SetParent(&other, true); }},
        {"added to a sibling", [](CHostedTree&, CTestLight& w, CTestLight& other) { other.AddChild(&w, true); }},
        {"back under the root",
            [](CHostedTree& t, CTestLight& w, CTestLight& other) {
                other.AddChild(&w, true);
                t.root->AddChild(&w, true);
            }},
    };
    int press = 15;
    for (const auto& m : moves) {
        // Presses apart, so that none counts as a double click.
        press += 10;
        // The presses fall at x 25, 35, 45 and 55, all within a's span of 10 to 60.
        desktop.MouseMove(CHostedTree::Screen(press, 20));
        desktop.MouseDown(0);
        tree.Take();
        m.move(tree, *a, *b);
        EXPECT_EQ(tree.adapter->GetInputManager().GetFocus(), a) << m.name;
        EXPECT_EQ(tree.adapter->GetInputManager().GetCapture(), a) << m.name;
        EXPECT_EQ(a->GetState().GetValue(), IWidgetBase::eMouseOver) << m.name;
        // The drag and the release still reach the pressed widget, then a click elsewhere moves the focus.
        desktop.MouseMove(CHostedTree::Screen(press + 5, 25));
        desktop.MouseUp(0);
        const Log log = tree.Take();
        EXPECT_NE(std::find(log.begin(), log.end(), "a:Drag"), log.end()) << m.name;
        EXPECT_NE(std::find(log.begin(), log.end(), "a:LeftClick"), log.end()) << m.name;
        // The log was emptied before the move, so a focus lost and regained in passing would show
        // here too.
        EXPECT_EQ(std::count(log.begin(), log.end(), "a:FocusLost"), 0) << m.name;
        // Puts a back under the root at its first place, with the pointer away from it, so that
        // the next round starts alike.
        tree.root->AddChild(a, true);
        a->SetPosition(Core::C2DPoint(10, 10));
        desktop.MouseMove(CHostedTree::Screen(300, 300));
        tree.Take();
    }
}

TEST_F(LightWidgetAdapter, AFocusedWidgetThatLeavesTheTreeLosesTheFocusWithItsState)
{
    a->SetFocus(true);
    tree.Take();
    ASSERT_EQ(a->GetState().GetValue(), IWidgetBase::eFocused);
    a->SetParent(nullptr, true);
    EXPECT_EQ(tree.Take(), (Log{"a:FocusLost"}));
    // The state must not stay at eFocused on a widget that no longer has a tree to give it the
    // focus.
    EXPECT_EQ(a->GetState().GetValue(), IWidgetBase::eNormal);
    EXPECT_EQ(tree.adapter->GetInputManager().GetFocus(), nullptr);
    EXPECT_FALSE(tree.adapter->HasFocus());
    // It has no parent left to delete it.
    delete a;
}

TEST_F(LightWidgetAdapter, EventsFirstAskedForAfterTheyFiredReachTheListenersAddedThen)
{
    // The gestures once with nobody listening, so that no event of a is made yet.
    desktop.Click(CHostedTree::Screen(20, 20));
    a->Drawer().Changed();
    // Takes the focus from a and the pointer off it, so that the later click enters and focuses it
    // anew and both events fire again.
    b->SetFocus(true);
    desktop.MouseMove(CHostedTree::Screen(300, 300));

    CCounter over, focus, redraw;
    CArgCounter<const IEvent&> native;
    CArgCounter<const Core::C2DRectangle&> rects, painted;
    a->GetMouseOverEventProvider().AddListener(&over);
    a->GetFocusEventProvider().AddListener(&focus);
    a->GetNativeEventProvider().AddListener(&native);
    a->GetRedrawEventProvider().AddListener(&redraw);
    a->GetRedrawRectEventProvider().AddListener(&rects);
    a->GetRecursiveGraphics().GetRedrawEventProvider().AddListener(&painted);
    // Apart from the first click, so as not to make a double click.
    desktop.Click(CHostedTree::Screen(40, 40));
    a->Drawer().Changed();
    EXPECT_EQ(over.count, 1);
    EXPECT_EQ(focus.count, 1);
    EXPECT_GT(native.count, 0);
    EXPECT_EQ(redraw.count, 1);
    EXPECT_EQ(rects.count, 1);
    EXPECT_EQ(painted.count, 1);
    // The counters are locals and go before the fixture's tree does, so they have to be taken off
    // the events first.
    a->GetMouseOverEventProvider().RemoveListener(&over);
    a->GetFocusEventProvider().RemoveListener(&focus);
    a->GetNativeEventProvider().RemoveListener(&native);
    a->GetRedrawEventProvider().RemoveListener(&redraw);
    a->GetRedrawRectEventProvider().RemoveListener(&rects);
    a->GetRecursiveGraphics().GetRedrawEventProvider().RemoveListener(&painted);
}

TEST_F(LightWidgetAdapter, TheLastListenerLeavingDuringItsEventLeavesTheEventWorking)
{
    Core::IEventProvider& over = a->GetMouseOverEventProvider();
    CLeaver leaver(over);
    over.AddListener(&leaver);
    // The first move runs the leaver, which takes itself off; the second finds no listener, so the
    // count stays at one.
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    desktop.MouseMove(CHostedTree::Screen(300, 300));
    EXPECT_EQ(leaver.count, 1);
    // The event held since is the widget's still.
    over.AddListener(&leaver);
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    EXPECT_EQ(leaver.count, 2);
}

TEST_F(LightWidgetAdapter, AWidgetShowsTheArrowUntilItsCursorIsSetOrCleared)
{
    desktop.MouseMove(CHostedTree::Screen(20, 20));
    ASSERT_NE(tree.adapter->GetCursor(), nullptr);
    EXPECT_EQ(NativeCursorGetKind(tree.adapter->GetCursor()->GetNativeHandle()), kNativeCursorArrow);
    CCursor hand(NativeCursorCreateSystem(kNativeCursorPointingHand));
    // After each change the pointer moves by one pixel within a before the cursor is read again.
    a->SetCursor(&hand);
    desktop.MouseMove(CHostedTree::Screen(21, 20));
    ASSERT_NE(tree.adapter->GetCursor(), nullptr);
    EXPECT_EQ(NativeCursorGetKind(tree.adapter->GetCursor()->GetNativeHandle()), kNativeCursorPointingHand);
    a->SetCursor(nullptr);
    desktop.MouseMove(CHostedTree::Screen(22, 20));
    // A cleared cursor means none at all, not a return to the arrow.
    EXPECT_EQ(tree.adapter->GetCursor(), nullptr);
    // The other widget keeps the arrow.
    desktop.MouseMove(CHostedTree::Screen(120, 20));
    ASSERT_NE(tree.adapter->GetCursor(), nullptr);
    EXPECT_EQ(NativeCursorGetKind(tree.adapter->GetCursor()->GetNativeHandle()), kNativeCursorArrow);
}

} // namespace
