/*
 * Drives the view classes through a fake drawing port and a scripted mouse, and reads the results
 * from what the views and the port recorded. CProbeView logs its events and drawn areas; the
 * fixture supplies the port, and views reach it through SetPort on their root. The overlay, its
 * pending updates and the shared patterns belong to the classes rather than to one view, so tests
 * that change them put them back. Rectangles are given as top, left, bottom, right and points as
 * vertical, then horizontal.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "framework/foundation/core/Limits.h"
#include "host/library/CCustomView.h"
#include "host/library/CDAEError.h"
#include "host/library/CPlugInView.h"
#include "host/library/PlugInEntryPoints.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

// A view that records what happens to it.
class CProbeView : public CCustomView
{
public:
    CProbeView(const Rect& frame, uint32_t id = CPlugInView::kNoID, bool enabled = true, bool focusable = false)
        : m_focusable(focusable)
    {
        SetFrameRect(&frame);
        SetID(id);
        SetEnabled(enabled);
    }
    bool AcceptsFocus() override { return m_focusable; }
    void BeginEditing() override { events.push_back("begin"); }
    void EndEditing(bool accept) override { events.push_back(accept ? "end+" : "end-"); }
    void Click(EventRecord*) override { events.push_back("click"); }
    // The area is noted before the base class draws, so the port still receives the real drawing
    // calls.
    void Draw(Rect* area) override
    {
        draws.push_back(*area);
        CCustomView::Draw(area);
    }
    bool IsHostHighlighted() override { return hostColour >= 0; }
    void GetHostHighlight(int16_t* colour, int16_t* value, char*) override
    {
        *colour = hostColour;
        *value = 0;
    }

    std::vector<std::string> events;
    std::vector<Rect> draws;
    // Negative means the host highlights nothing; 0 is already a colour.
    int16_t hostColour = -1;

private:
    bool m_focusable;
};

class PlugInView : public ::testing::Test
{
protected:
    void SetUp() override { port = QDNewPort(R(0, 0, 200, 300)); }
    void TearDown() override
    {
        // The overlay is set through static functions, so a test that stops early at a failed
        // ASSERT would otherwise pass it on to the next one.
        CPlugInView::SetOverlayPort(nullptr, nullptr);
        QDDisposePort(port);
    }
    // Opens the pop-up menu's port over covered, in the coordinates of the views' port.
    void OpenOverlay(CGrafPtr menu, Rect covered)
    {
        GrafPtr previous = nullptr;
        GetPort(&previous);
        // The views' port is current during the call so that covered is taken in its coordinates;
        // the previous port is put back afterwards.
        SetPort(port);
        CPlugInView::SetOverlayPort(menu, &covered);
        SetPort(previous);
    }
    EventRecord Key(char c, uint16_t modifiers = 0)
    {
        EventRecord e{};
        // The cast keeps a character above 127 from spreading its sign over the rest of the
        // message.
        e.message = uint8_t(c);
        e.modifiers = modifiers;
        return e;
    }

    CGrafPtr port = nullptr;
};

} // namespace

TEST_F(PlugInView, TreeFindsByIDButNeverNoneOrItself)
{
    CProbeView root(R(0, 0, 200, 300), 0x726F6F74);
    auto* a = new CProbeView(R(0, 0, 100, 100), 0x41414141);
    auto* b = new CProbeView(R(0, 100, 100, 200));
    auto* deep = new CProbeView(R(10, 110, 20, 120), 0x44454550);
    root.AddSubView(a, false);
    root.AddSubView(b, false);
    b->AddSubView(deep, false);
    EXPECT_EQ(root.FindSubViewByID(0x41414141), a);
    EXPECT_EQ(root.FindSubViewByID(0x44454550), deep);
    // b carries kNoID itself, yet asking for that id must not find it.
    EXPECT_EQ(root.FindSubViewByID(CPlugInView::kNoID), nullptr);
    EXPECT_EQ(root.FindSubViewByID(0x726F6F74), nullptr);
    EXPECT_EQ(deep->GetParent(), b);
    EXPECT_EQ(a->GetNextSibling(), b);
    // 15 down and 115 across lies in root, b and deep; the innermost is the answer.
    EXPECT_EQ(root.FindViewAt(Point{15, 115}), deep);
    EXPECT_EQ(root.FindViewAt(Point{150, 250}), &root);
    // 250 down is past the root's bottom edge at 200.
    EXPECT_EQ(root.FindViewAt(Point{250, 10}), nullptr);
}

TEST_F(PlugInView, NestedAddGoesIntoTheFirstEnclosingView)
{
    CProbeView root(R(0, 0, 200, 300));
    auto* first = new CProbeView(R(0, 0, 100, 100));
    auto* second = new CProbeView(R(0, 0, 100, 100));
    root.AddSubView(first, false);
    root.AddSubView(second, false);
    // Both children could hold this frame, so the order of adding decides.
    auto* inner = new CProbeView(R(10, 10, 20, 20));
    root.AddSubView(inner, true);
    EXPECT_EQ(inner->GetParent(), first);
    auto* outside = new CProbeView(R(150, 150, 160, 160));
    root.AddSubView(outside, true);
    EXPECT_EQ(outside->GetParent(), &root);
    // Adding null must neither throw nor crash.
    root.AddSubView(nullptr, true);
}

TEST_F(PlugInView, HideAndShowMoveOnce)
{
    CProbeView view(R(10, 10, 20, 20));
    view.Hide();
    // A second Hide must not add another 16384, nor a second Show take it off again, which would
    // leave the view at -16374.
    view.Hide();
    EXPECT_EQ(view.GetRect().left, 10 + 16384);
    view.Show();
    view.Show();
    EXPECT_EQ(view.GetRect().left, 10);
}

TEST_F(PlugInView, TabMovesFocusAmongFocusableSiblings)
{
    CProbeView root(R(0, 0, 200, 300));
    auto* only = new CProbeView(R(0, 0, 50, 50), CPlugInView::kNoID, true, true);
    root.AddSubView(only, false);
    // This sibling does not accept focus, so Tab has to pass over it below.
    root.AddSubView(new CProbeView(R(0, 60, 50, 100)), false);
    root.SetPort(port);
    root.Activate();
    EventRecord click{};
    click.where = Point{10, 10};
    root.HandleMouseDown(&click);
    ASSERT_EQ(root.GetFocus(), only);

    EventRecord tab = Key(9);
    uint8_t handled = 0;
    root.HandleKey(&tab, &handled);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(root.GetFocus(), only);
    // With one focusable view Tab leaves it and comes back: its edit is accepted, then begun anew.
    // The click itself logged no begin.
    EXPECT_EQ(only->events, (std::vector<std::string>{"click", "end+", "begin"}));

    auto* second = new CProbeView(R(60, 0, 100, 50), CPlugInView::kNoID, true, true);
    root.AddSubView(second, false);
    root.HandleKey(&tab, &handled);
    EXPECT_EQ(root.GetFocus(), second);
    EventRecord backTab = Key(9, shiftKey);
    root.HandleKey(&backTab, &handled);
    EXPECT_EQ(root.GetFocus(), only);

    // Escape drops the focus and ends the edit without accepting it, unlike Tab.
    EventRecord escape = Key(27);
    root.HandleKey(&escape, &handled);
    EXPECT_EQ(root.GetFocus(), nullptr);
    EXPECT_EQ(only->events.back(), "end-");
    // Preset to 5 so that the 0 shows HandleKey writes the flag even when no view has the focus.
    handled = 5;
    root.HandleKey(&tab, &handled);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(root.HandleKey(nullptr, nullptr), 0);
}

TEST_F(PlugInView, ClicksGoToTheNearestEnabledView)
{
    CProbeView root(R(0, 0, 200, 300), CPlugInView::kNoID, false);
    auto* enabled = new CProbeView(R(0, 0, 100, 100));
    auto* disabled = new CProbeView(R(10, 10, 20, 20), CPlugInView::kNoID, false);
    root.AddSubView(enabled, false);
    enabled->AddSubView(disabled, false);
    root.SetPort(port);
    EventRecord click{};
    // The point lies in the disabled view, so the click climbs to its enabled parent.
    click.where = Point{15, 15};
    root.HandleMouseDown(&click);
    EXPECT_EQ(enabled->events, std::vector<std::string>{"click"});
    EXPECT_TRUE(disabled->events.empty());
    // Only the root is here and it is disabled, so the click reaches nobody and the earlier count
    // stays at 1.
    click.where = Point{150, 250};
    root.HandleMouseDown(&click);
    EXPECT_EQ(enabled->events.size(), 1u);
    EXPECT_EQ(root.HandleMouseDown(nullptr), 0);
}

TEST_F(PlugInView, DrawingStateLimits)
{
    CProbeView view(R(0, 0, 50, 50));
    try {
        // There is no port yet, which has its own code; an EndDrawing without a BeginDrawing gives
        // another.
        view.BeginDrawing(nullptr);
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7053);
    }
    try {
        view.EndDrawing();
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7400);
    }
    view.SetPort(port);
    // Four nested levels are the limit. The fifth is refused without being counted, so four
    // EndDrawing calls still balance.
    for (int i = 0; i < 4; ++i)
        view.BeginDrawing(nullptr);
    try {
        view.BeginDrawing(nullptr);
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7400);
    }
    EXPECT_EQ(view.GetDrawingDepth(), 4);
    for (int i = 0; i < 4; ++i)
        view.EndDrawing();
    // The last EndDrawing must not leave the view's port current.
    GrafPtr current = nullptr;
    GetPort(&current);
    EXPECT_EQ(current, nullptr);
}

TEST_F(PlugInView, UpdateDrawsOnlyTheVisibleArea)
{
    CProbeView root(R(0, 0, 100, 100));
    auto* child = new CProbeView(R(10, 10, 30, 30));
    root.AddSubView(child, false);
    // Lies wholly outside the root, so nothing may be drawn, first without a port and then with
    // one.
    Rect miss = R(150, 150, 160, 160);
    root.Update(&miss);
    EXPECT_TRUE(root.draws.empty());
    root.SetPort(port);
    root.Update(&miss);
    EXPECT_TRUE(root.draws.empty());
    EXPECT_TRUE(port->calls.empty());
    // Cuts the child, which spans 10 to 30, so the child is asked to draw only 10 to 20.
    Rect part = R(0, 0, 20, 20);
    root.Update(&part);
    ASSERT_EQ(root.draws.size(), 1u);
    ASSERT_EQ(child->draws.size(), 1u);
    EXPECT_EQ(child->draws[0].bottom, 20);
    EXPECT_EQ(child->draws[0].top, 10);
    // The background is erased before any view draws, or it would wipe out their work.
    ASSERT_FALSE(port->calls.empty());
    EXPECT_EQ(port->calls[0].op, "erase");
    EXPECT_EQ(root.GetDrawingDepth(), 0);
}

TEST_F(PlugInView, OverlayDefersUpdatesUntilCleared)
{
    CGrafPtr menu = QDNewPort(R(0, 0, 50, 50));
    CProbeView root(R(0, 0, 100, 100));
    root.SetPort(port);
    OpenOverlay(menu, R(0, 0, 40, 40));
    // Two areas of one view are kept as one pending update covering both: 0 to 30 and 20 to 50
    // become 0 to 50, drawn once on closing.
    Rect first = R(0, 0, 30, 30), second = R(20, 20, 50, 50);
    root.Update(&first);
    root.Update(&second);
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 1);
    // Counted just before closing, so only the deferred drawing is measured and not what the
    // updates may have drawn at once.
    size_t drawn = root.draws.size();
    CPlugInView::SetOverlayPort(nullptr, nullptr);
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 0);
    ASSERT_EQ(root.draws.size(), drawn + 1);
    EXPECT_EQ(root.draws.back().bottom, 50);
    EXPECT_EQ(root.draws.back().top, 0);
    QDDisposePort(menu);
}

// Views drawn under an open pop-up wait for it to close up to the bound, and each is drawn when it closes; one view
// more is refused with the host's precondition error, the ones waiting kept.
TEST_F(PlugInView, OverlaidUpdatesStopAtTheirBound)
{
    const int bound = Morvik::Limits::kOverlaidViewUpdates;
    CGrafPtr menu = QDNewPort(R(0, 0, 50, 50));
    std::vector<std::unique_ptr<CProbeView>> views;
    // Runs to bound inclusive: the last view is the one too many.
    for (int i = 0; i <= bound; ++i) {
        views.push_back(std::make_unique<CProbeView>(R(0, 0, 100, 100)));
        views.back()->SetPort(port);
    }
    OpenOverlay(menu, R(0, 0, 40, 40));
    for (int i = 0; i < bound; ++i)
        views[i]->Update(nullptr);
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), bound);
    try {
        views.back()->Update(nullptr);
        ADD_FAILURE() << "a view past the bound was taken";
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.Code(), HostError::kPrecondition);
    }
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), bound);
    std::vector<size_t> drawn;
    for (const auto& view : views)
        drawn.push_back(view->draws.size());
    CPlugInView::SetOverlayPort(nullptr, nullptr);
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 0);
    for (int i = 0; i < bound; ++i)
        EXPECT_EQ(views[i]->draws.size(), drawn[i] + 1) << i;
    // The refused view was not queued, so closing the menu does not draw it.
    EXPECT_EQ(views.back()->draws.size(), drawn.back());
    QDDisposePort(menu);
}

TEST_F(PlugInView, DeletedViewLeavesNoPendingUpdate)
{
    CGrafPtr menu = QDNewPort(R(0, 0, 50, 50));
    Rect covered = R(0, 0, 40, 40);
    CPlugInView::SetOverlayPort(menu, &covered);
    {
        // The view dies while the overlay is open and must take its pending update along;
        // otherwise closing the overlay would draw a deleted view.
        CProbeView root(R(0, 0, 100, 100));
        root.SetPort(port);
        root.Update(nullptr);
        EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 1);
    }
    EXPECT_EQ(CPlugInView::GetPendingUpdateCount(), 0);
    CPlugInView::SetOverlayPort(nullptr, nullptr);
    QDDisposePort(menu);
}

TEST_F(PlugInView, PlateSchemes)
{
    CProbeView view(R(0, 0, 20, 40));
    // The second argument is the plate's own scheme, used while neither the view nor the host
    // highlights it.
    view.SetPlate(true, 4, 0);
    EXPECT_EQ(view.GetSchemeIndex(), 4);
    view.SetHighlight(true);
    EXPECT_EQ(view.GetSchemeIndex(), 1);
    view.SetHighlight(false);
    // Host colours 0 to 3 have schemes of their own; 7 has none and falls back to the plate's 4.
    struct Case
    {
        int16_t colour;
        int16_t scheme;
    } cases[] = {{0, 2}, {1, 5}, {2, 3}, {3, 6}, {7, 4}};
    for (const Case& c : cases) {
        view.hostColour = c.colour;
        EXPECT_EQ(view.GetSchemeIndex(), c.scheme) << c.colour;
    }
    view.hostColour = -1;
    RGBColor back;
    view.GetBackColor(&back);
    EXPECT_EQ(back.red, 0xDDDD);
    // An index far outside the schemes still yields a colour, with the same red as the plate's.
    EXPECT_EQ(CCustomView::SchemeColour(99, 0).red, 0xDDDD);
}

TEST_F(PlugInView, PlateRidgesCount)
{
    CProbeView view(R(0, 0, 20, 40));
    view.SetPlate(true, 0, 3);
    view.SetPort(port);
    Rect frame = view.GetRect();
    view.Update(&frame);
    int lines = 0, paints = 0;
    for (const QDCall& call : port->calls) {
        // A true comparison adds 1, so the sums count calls by kind; the lines must come to 12 +
        // 16 + 44 = 72.
        lines += call.op == "line";
        paints += call.op == "paint";
    }
    // 12 bevel strokes, and 4 horizontal and 11 vertical ridges of two strokes in each of two passes.
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(lines, 12 + (4 + 4) * 2 + (11 + 11) * 2);
}

TEST_F(PlugInView, DraggedViewStaysInsideItsParent)
{
    CProbeView root(R(0, 0, 100, 100));
    auto* knob = new CCustomView();
    Rect frame = R(10, 10, 20, 20);
    knob->SetFrameRect(&frame);
    knob->SetDraggable(true);
    knob->SetEnabled(true);
    root.AddSubView(knob, false);
    root.SetPort(port);
    EventRecord click{};
    click.where = Point{15, 15};
    // The second point is far outside the root. The 10 by 10 knob is held within 1 to 99, so it
    // ends at 89 to 99 both ways.
    QDSetMouseScript({Point{20, 25}, Point{200, 300}});
    knob->Click(&click);
    // Inset by one and kept whole: the knob's right and bottom edges stop at 99.
    EXPECT_EQ(knob->GetRect().right, 99);
    EXPECT_EQ(knob->GetRect().bottom, 99);
    EXPECT_FALSE(knob->IsDragging());
    EXPECT_FALSE(knob->IsHighlighted());
    EXPECT_EQ(root.GetDrawingDepth(), 0);
    // Empties the script so that no leftover point reaches a later test.
    QDSetMouseScript({});
}

TEST_F(PlugInView, TrackingFollowsThePointer)
{
    struct CTracked : CCustomView
    {
        void SetHighlight(bool on) override
        {
            // Each call is logged, even one that changes nothing, so the list below also rules out
            // repeated calls.
            seen.push_back(on);
            CCustomView::SetHighlight(on);
        }
        std::vector<bool> seen;
    } view;
    Rect frame = R(0, 0, 10, 10);
    view.SetFrameRect(&frame);
    view.SetEnabled(true);
    view.SetPort(port);
    EventRecord click{};
    // The first sample may go to the press check, so it lies outside.
    QDSetMouseScript({Point{90, 90}, Point{5, 5}, Point{50, 50}, Point{6, 6}});
    view.Click(&click);
    // Points inside the frame switch the highlight on and points outside switch it off. The list
    // ends with off although the last point is inside, because the release clears it.
    EXPECT_EQ(view.seen, (std::vector<bool>{true, false, true, false}));
    // A click the library made itself is not tracked.
    view.seen.clear();
    // This point is inside the view, so tracking would have left an entry in the list.
    QDSetMouseScript({Point{5, 5}});
    click.message = 0x12345678;
    view.Click(&click);
    EXPECT_TRUE(view.seen.empty());
    QDSetMouseScript({});
}

TEST_F(PlugInView, LastViewFreesTheSharedPatterns)
{
    // The plug-in's resource file stays open while the views are made, holding both patterns.
    SetPlugInBundle(CFBundleGetMainBundle());
    int16_t previous = UsePlugInResFile();
    const char data[4] = {1, 2, 3, 4};
    ASSERT_EQ(AddResourceData(0x70706174, 1001, data, 4), 0);
    ASSERT_EQ(AddResourceData(0x70706174, 1002, data, 4), 0);
    // Taken before the first view exists, so the comparison at the end shows that both patterns
    // were freed.
    const int live = QDLivePixPatCount();
    {
        CCustomView first;
        EXPECT_NE(CCustomView::GetLightPattern(), nullptr);
        EXPECT_NE(CCustomView::GetDarkPattern(), nullptr);
        {
            // Shares the patterns already loaded; when it goes, the first view still needs them
            // and they must stay.
            CCustomView second;
            EXPECT_EQ(CCustomView::GetSharingCount(), 2);
        }
        EXPECT_NE(CCustomView::GetLightPattern(), nullptr);
        // Scheme 0 takes the light pattern and scheme 3 the dark one.
        first.SetPlate(true, 0, 0);
        EXPECT_EQ(first.GetBackPattern(), CCustomView::GetLightPattern());
        first.SetPlate(true, 3, 0);
        EXPECT_EQ(first.GetBackPattern(), CCustomView::GetDarkPattern());
    }
    // The last sharing view is gone, and the static pointers must be cleared with it, or the next
    // view would use freed patterns.
    EXPECT_EQ(CCustomView::GetLightPattern(), nullptr);
    EXPECT_EQ(CCustomView::GetSharingCount(), 0);
    EXPECT_EQ(QDLivePixPatCount(), live);
    RestorePlugInResFile(previous);
    SetPlugInBundle(nullptr);
    // Without the resource file the plate is simply plain.
    CCustomView plain;
    EXPECT_EQ(CCustomView::GetLightPattern(), nullptr);
    // A view that found no patterns is not counted as sharing them, so it has no share to give
    // back later.
    EXPECT_EQ(CCustomView::GetSharingCount(), 0);
}
