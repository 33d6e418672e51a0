/*
 * Checks light widgets from the inside: their defaults, events, ownership and invalidation, and
 * above all how a subtree is painted. The painting tests draw a widget tree on a cleared bitmap in
 * memory, then read single pixels and count how often a drawer ran, so both the picture and the
 * work behind it are fixed. Translucent widgets go through temporary layers paid for by a frame's
 * budget, while buffered ones keep a bitmap counted in a total shared by the whole process. The
 * budget tests make that room scarce and expect the same picture, or one as near as drawing
 * without a layer can give.
 */
#include <gtest/gtest.h>

#include <limits>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"
#include "testsupport/gui/LightTestSupport.h"

using namespace GuiTest;
using Platform::Desktop::Desktop;
typedef std::vector<std::string> Log;

namespace {

// Counters given the same list write their names into it in the order they run, which shows the
// order of different events. Without a list one only counts.
struct COrderCounter : Core::ICommand
{
    COrderCounter(std::vector<std::string>* order = nullptr, const char* name = "") : order(order), name(name) { }
    void Execute() override
    {
        ++count;
        if (order)
            order->push_back(name);
    }
    int count = 0;
    std::vector<std::string>* order;
    std::string name;
};

struct CRectLog : Core::TIArgCommand<const Core::C2DRectangle&>
{
    // Copies the rectangle, since the reference need not last beyond the call.
    void Execute(const Core::C2DRectangle& r) override { rects.push_back(r); }
    std::vector<Core::C2DRectangle> rects;
};

// The pixel at (x, y) of a 32-bit bitmap as 0xAARRGGBB.
uint32_t PixelAt(Graphics::IBitmap& bitmap, int x, int y)
{
    // Reads the data as rows of cx words without padding, which holds for 32 bits a pixel only. In
    // a bitmap 100 wide, (3, 2) is word 203. Nothing checks the range, so x and y must lie within
    // the bitmap.
    const uint32_t* words = reinterpret_cast<const uint32_t*>(bitmap.GetData());
    return words[size_t(y) * size_t(bitmap.GetSize().cx) + size_t(x)];
}

// Draws a widget's subtree on a cleared 32-bit bitmap of its size.
struct CCanvas
{
    // Starting from zero lets a test tell a pixel nobody painted from one painted black, which has
    // its alpha set.
    explicit CCanvas(Core::C2DSize size) : bitmap(size, 32) { bitmap.Clear(); }
    void Draw(ILightWidget& w, const Graphics::ISimple2DRegion* region = nullptr)
    {
        // The surface lives for this one draw and is gone before any pixel is read. Drawing again
        // adds to what the bitmap holds, as it is cleared only once.
        std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        w.GetRecursiveGraphics().Draw(*surface, region);
    }
    uint32_t At(int x, int y) { return PixelAt(bitmap, x, y); }
    Graphics::CDIBBitmap bitmap;
};

} // namespace

TEST(LightWidget, StartsVisibleEnabledNormalWithTheArrowAndUnattached)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(10, 10));
    EXPECT_TRUE(w.IsVisible());
    EXPECT_TRUE(w.IsEnabled());
    EXPECT_TRUE(w.IsMouseSensitive());
    EXPECT_EQ(w.GetPosition(), Core::C2DPoint(0, 0));
    EXPECT_EQ(w.GetOpacity(), 1.0f);
    EXPECT_EQ(w.GetState().GetValue(), IWidgetBase::eNormal);
    EXPECT_FALSE(w.IsMouseOver());
    EXPECT_FALSE(w.GetAutoFocus());
    ASSERT_NE(w.GetCursor(), nullptr);
    EXPECT_EQ(NativeCursorGetKind(w.GetCursor()->GetNativeHandle()), kNativeCursorArrow);
    EXPECT_EQ(w.GetParent(), nullptr);
    // With neither parent nor host the widget is visible by its own flag but not shown.
    EXPECT_EQ(w.GetHostWidget(), nullptr);
    EXPECT_FALSE(w.IsShown());
}

// Whoever hears the enable event must already find the new state. The second call changes nothing,
// so it adds no entries.
TEST(LightWidget, DisablingSetsTheStateBeforeTheEnableEvent)
{
    Log log, order;
    CTestLight w(log, "w", Core::C2DSize(10, 10));
    COrderCounter state(&order, "state"), enable(&order, "enable");
    w.GetState().GetValueChangedEvents().AddListener(&state);
    w.GetEnableEventProvider().AddListener(&enable);
    w.SetEnabled(false);
    w.SetEnabled(false);
    EXPECT_EQ(order, (Log{"state", "enable"}));
    EXPECT_EQ(w.GetState().GetValue(), IWidgetBase::eDisabled);
}

TEST(LightWidget, OpacityIsStoredUnclampedAndMakesTheWidgetTransparent)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(10, 10));
    COrderCounter opacity;
    w.GetOpacityEventProvider().AddListener(&opacity);
    w.SetOpacity(1.5f);
    EXPECT_EQ(w.GetOpacity(), 1.5f);
    // Anything at or above full opacity counts as opaque, so 1.5 is kept as given without making
    // the widget transparent.
    EXPECT_FALSE(w.IsTransparent());
    w.SetOpacity(0.5f);
    w.SetOpacity(0.5f);
    EXPECT_TRUE(w.IsTransparent());
    // Three calls but two changes, 1 to 1.5 and 1.5 to 0.5; setting 0.5 again is silent.
    EXPECT_EQ(opacity.count, 2);
}

TEST(LightWidget, ChildrenKeepOneHolderWithTheLastOwnedFlag)
{
    Log log;
    CTestLight parent(log, "p", Core::C2DSize(100, 100));
    CTestLight child(log, "c", Core::C2DSize(10, 10));
    CTestLight stranger(log, "s", Core::C2DSize(10, 10));
    parent.AddChild(&child, false);
    // Adding a child again must not list it twice, or it would be drawn twice and leave a stale
    // entry when removed.
    parent.AddChild(&child, false);
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.GetChildren());
    int count = 0;
    for (it->First(); !it->IsAtEnd(); it->Next())
        ++count;
    EXPECT_EQ(count, 1);
    // Turns the child into an owned one without adding an entry. It is a local, so it has to be
    // removed before the parent goes, or the parent would delete it; RemoveChild itself does not
    // delete, even when the child is owned.
    parent.AddChild(&child, true);
    EXPECT_TRUE(parent.RemoveChild(&child));
    EXPECT_FALSE(parent.RemoveChild(&stranger));
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(LightWidget, BringToFrontKeepsOwnershipAndGoesOnTop)
{
    Log log;
    CTestLight parent(log, "p", Core::C2DSize(100, 100));
    CTestLight* a = new CTestLight(log, "a", Core::C2DSize(10, 10));
    CTestLight b(log, "b", Core::C2DSize(10, 10));
    parent.AddChild(a, true);
    parent.AddChild(&b, false);
    a->BringToFront();
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.GetChildren());
    // Children are listed from bottom to top, so the last is the one in front.
    it->Last();
    EXPECT_EQ(&it->Get(), a);
    // Must do nothing for a widget without a parent.
    parent.BringToFront();
    // b is declared after the parent and is destroyed before it, so it has to be taken out first.
    // The parent still deletes a, whose owned flag must have survived the reordering.
    parent.RemoveChild(&b);
}

// The parent's end deletes the owned child and only lets go of the other, whose parent pointer
// would dangle if it were not cleared.
TEST(LightWidget, ANotOwnedChildOutlivesItsParentWithoutALink)
{
    Log log;
    CTestLight child(log, "c", Core::C2DSize(10, 10));
    {
        CTestLight parent(log, "p", Core::C2DSize(100, 100));
        parent.AddChild(&child, false);
        CTestLight* owned = new CTestLight(log, "o", Core::C2DSize(10, 10));
        parent.AddChild(owned, true);
    }
    EXPECT_EQ(child.GetParent(), nullptr);
}

TEST(LightWidget, SetParentOnARootDropsItsHost)
{
    CHostedTree tree;
    Log log;
    CTestLight other(log, "o", Core::C2DSize(10, 10));
    ILightWidget* root = tree.adapter->GetLightWidget();
    EXPECT_EQ(root->GetHostWidget(), tree.adapter.get());
    // Becoming a child ends the root's tie to the adapter. Taking it out again must not bring the
    // tie back, so host and input manager are both null afterwards.
    root->SetParent(&other, false);
    other.RemoveChild(root);
    EXPECT_EQ(root->GetHostWidget(), nullptr);
    EXPECT_EQ(root->GetInputManager(), nullptr);
}

TEST(LightWidget, InvalidationClimbsClippedAndTrimmedByOpaqueSiblingsAbove)
{
    CHostedTree tree;
    CTestLight* below = tree.Add("below", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    // Added later, so it lies above, and its area (0, 0) to (40, 30) covers all of the first one,
    // which spans 10 to 30 both ways.
    CTestLight* above = tree.Add("above", Core::C2DPoint(0, 0), Core::C2DSize(40, 30));
    (void)above;
    CRectLog childRects;
    below->GetRedrawRectEventProvider().AddListener(&childRects);
    tree.adapter->invalidated.clear();
    below->Invalidate();
    // Nothing of the widget can be seen, so the adapter is not asked to repaint, yet the widget's
    // own event still tells its listeners.
    EXPECT_TRUE(tree.adapter->invalidated.empty());
    EXPECT_EQ(childRects.rects.size(), 1u);

    below->SetPosition(Core::C2DPoint(590, 390));
    // The change of position invalidates too, so the record is emptied again before the call under
    // test.
    tree.adapter->invalidated.clear();
    below->Invalidate();
    ASSERT_EQ(tree.adapter->invalidated.size(), 1u);
    // From x 590 only 10 of the widget's 20 columns lie within the root, and the climbing
    // rectangle is cut to them.
    EXPECT_EQ(tree.adapter->invalidated[0].cx, 10);
}

TEST(LightWidget, AHiddenWidgetMovesWithoutInvalidating)
{
    CHostedTree tree;
    CTestLight* w = tree.Add("w", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    w->SetVisible(false);
    // Emptied after hiding, because hiding has to repaint what lay beneath; the moves that follow
    // must not.
    tree.adapter->invalidated.clear();
    w->Move(Core::C2DPoint(0, 0));
    w->SetPosition(Core::C2DPoint(50, 50));
    EXPECT_TRUE(tree.adapter->invalidated.empty());
    EXPECT_EQ(w->GetPosition(), Core::C2DPoint(50, 50));
}

TEST(LightWidget, ClicksGiveFocusAndEnteringDoesOnlyWithAutoFocusInTheKeyWindow)
{
    CHostedTree tree;
    CTestLight* w = tree.Add("w", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    Desktop& d = Desktop::Get();
    d.Click(CHostedTree::Screen(15, 15));
    EXPECT_TRUE(w->HasFocus());
    // The widget has the focus and is under the pointer, and the state shows the pointer.
    EXPECT_EQ(w->GetState().GetValue(), IWidgetBase::eMouseOver);
    w->SetFocus(false);
    d.MouseMove(CHostedTree::Screen(300, 300));
    w->SetAutoFocus(true);
    // Without a key window, entering must not take the focus from wherever the user is typing.
    d.SetKeyWindow(nullptr);
    d.MouseMove(CHostedTree::Screen(15, 15));
    EXPECT_FALSE(w->HasFocus());
    // The pointer has to leave first, since becoming key does not count as entering and only a new
    // entry is tested here.
    d.MouseMove(CHostedTree::Screen(300, 300));
    tree.window.MakeKey();
    d.MouseMove(CHostedTree::Screen(15, 15));
    EXPECT_TRUE(w->HasFocus());
}

TEST(LightWidget, AutoFocusWhileThePointerIsOverTakesTheFocus)
{
    CHostedTree tree;
    CTestLight* w = tree.Add("w", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    Desktop::Get().MouseMove(CHostedTree::Screen(15, 15));
    EXPECT_FALSE(w->HasFocus());
    // No further move is needed: the pointer is inside already, so setting the flag acts at once.
    w->SetAutoFocus(true);
    EXPECT_TRUE(w->HasFocus());
}

TEST(LightWidget, VisibleRectIsClippedByTheAncestors)
{
    Log log;
    CTestLight parent(log, "p", Core::C2DSize(50, 50));
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(40, 40));
    parent.SetPosition(Core::C2DPoint(5, 5));
    child->SetPosition(Core::C2DPoint(30, 30));
    parent.AddChild(child, true);
    Core::C2DRectangle visible = GetLightWidgetVisibleRect(*child);
    // The rectangle is in the coordinates of the topmost parent's surroundings: 5 + 30 gives 35.
    // The child would reach from 30 to 70 inside a parent 50 wide, so 20 columns remain.
    EXPECT_EQ(visible.x, 35);
    EXPECT_EQ(visible.cx, 20);
    EXPECT_EQ(child->GetNativePosition(), Core::C2DPoint(35, 35));
}

TEST(RecursiveGraphics, AnInvisibleOwnerDrawsNothing)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(10, 10));
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(5, 5));
    w.AddChild(child, true);
    w.SetVisible(false);
    CCanvas canvas(Core::C2DSize(10, 10));
    canvas.Draw(w);
    // The sum covers the child too: hiding a widget hides its whole subtree, though the child's
    // own flag is still set.
    EXPECT_EQ(w.Drawer().draws + child->Drawer().draws, 0);
    EXPECT_EQ(canvas.At(2, 2), 0u);
}

// Below an opacity that rounds to 255 the widget is blended, through a bitmap made for that draw only. An opacity
// past full is full, one below nothing shows nothing, and a NaN is not taken.
TEST(RecursiveGraphics, OpacityBlendsBelowFullAndKeepsNoBitmap)
{
    // Alpha is the opacity times 255, rounded: 0.999 gives 254.7 and so 255, which needs no
    // blending, while 0.998 gives 254.5 less a little and so 254. After the NaN the widget keeps
    // the full opacity it began with.
    struct
    {
        float opacity;
        uint32_t alpha;
    } cases[] = {{1.0f, 255u}, {0.999f, 255u}, {0.998f, 254u}, {0.5f, 128u}, {1.5f, 255u}, {-0.5f, 0u},
        {std::numeric_limits<float>::quiet_NaN(), 255u}};
    for (auto& c : cases) {
        Log log;
        CTestLight w(log, "w", Core::C2DSize(10, 10), Graphics::CColor(255, 0, 0));
        w.SetOpacity(c.opacity);
        CCanvas canvas(Core::C2DSize(10, 10));
        canvas.Draw(w);
        // The canvas was clear, so its alpha is exactly what the widget laid down.
        EXPECT_EQ(canvas.At(3, 3) >> 24, c.alpha) << c.opacity;
        EXPECT_FALSE(dynamic_cast<CLightWidget::CRecursiveGraphics&>(w.GetRecursiveGraphics()).HasCache()) << c.opacity;
    }
}

// A blue root with a half-opaque red child holding a green grandchild.
struct CTranslucentTree
{
    // In the root's coordinates the child covers 20 to 80 both ways and the grandchild 50 to 70,
    // as its position counts from the child.
    CTranslucentTree() : root(log, "root", Core::C2DSize(100, 100), Graphics::CColor(0, 0, 255))
    {
        auto* child = new CTestLight(log, "child", Core::C2DSize(60, 60), Graphics::CColor(255, 0, 0));
        child->SetPosition(Core::C2DPoint(20, 20));
        child->SetOpacity(0.5f);
        auto* grandchild = new CTestLight(log, "grandchild", Core::C2DSize(20, 20), Graphics::CColor(0, 255, 0));
        grandchild->SetPosition(Core::C2DPoint(30, 30));
        child->AddChild(grandchild, true);
        root.AddChild(child, true);
    }
    // Has to stay before the root, which is built with it.
    Log log;
    CTestLight root;
};

TEST(RecursiveGraphics, APartialRepaintOfATranslucentWidgetBlendsAsAWholeOneAndTouchesNothingElse)
{
    CTranslucentTree tree;
    CCanvas whole(Core::C2DSize(100, 100)), part(Core::C2DSize(100, 100));
    whole.Draw(tree.root);
    // Covers 45 to 85, so it cuts through the child but holds the whole grandchild.
    const Core::C2DRectangle dirty(45, 45, 40, 40);
    Graphics::CSimple2DRegion region(dirty);
    part.Draw(tree.root, &region);
    const uint32_t blended = whole.At(60, 60);
    // No red may show through. The child and grandchild are put together first, where green hides
    // red, and only the result is blended; blending each widget by itself would leave some red.
    EXPECT_EQ(blended & 0xFF0000, 0u);
    EXPECT_NEAR(int((blended >> 8) & 0xFF), 128, 1) << "green over blue at half";
    EXPECT_NEAR(int(blended & 0xFF), 128, 1) << "green over blue at half";
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            // Within the region the partial paint must match the whole one to the bit, and outside
            // it the canvas must still be untouched.
            const uint32_t expected = Core::C2DPoint(x, y).IsInside(dirty) ? whole.At(x, y) : 0u;
            ASSERT_EQ(part.At(x, y), expected) << x << ", " << y;
        }
}

// The bitmap of a translucent widget covers what the paint can show (a widget of the largest size drawn
// into a small window costs the window's pixels), and the frame's layer budget pays for making and
// blending it: the pictures' budget does not pay again. Past the layer budget, of what a frame makes or
// of what it holds at once, the widget is drawn straight at its opacity, and still shows.
TEST(RecursiveGraphics, ATranslucentWidgetCostsTheFrameOnlyWhatItShowsAndShowsPastTheBudget)
{
    // The layer is charged one pixel more each way than the 50 x 50 canvas, 2601 in all. One less
    // in either layer limit is already too little.
    const int64_t shown = 51 * 51;
    struct
    {
        const char* what;
        int64_t pictures;
        int64_t layers;
        int64_t held;
        bool layered;
    } cases[] = {
        {"fits, with no picture budget left for its blending", 0, shown, shown, true},
        {"past what the frame makes", 0, shown - 1, shown, false},
        {"past what the frame holds at once", 0, shown, shown - 1, false},
    };
    for (auto& c : cases) {
        Log log;
        CTestLight w(log, "w", Core::C2DSize(4096, 4096), Graphics::CColor(255, 0, 0));
        w.SetOpacity(0.5f);
        CCanvas canvas(Core::C2DSize(50, 50));
        // The count runs on from earlier draws, so only the difference tells what this frame
        // skipped.
        const int64_t skipped = Graphics::CFrameDrawBudget::GetSkippedDraws();
        {
            // The budget holds for as long as this object lives, so the draw has to happen inside
            // the block.
            const Graphics::CFrameDrawBudget frame(
                c.pictures, Graphics::CFrameDrawBudget::kMaxFrameTextBytes, c.layers, c.held);
            canvas.Draw(w);
        }
        // Half red with the colour multiplied by its alpha, 0x80 in both. The pixel is the same
        // with a layer and without, so a refused layer does not show here.
        EXPECT_EQ(canvas.At(49, 49), 0x80800000u) << c.what;
        EXPECT_EQ(Graphics::CFrameDrawBudget::GetSkippedDraws() - skipped, c.layered ? 0 : 1) << c.what;
        // The refusal comes before any painting: the widget is not drawn once into a layer and
        // then again without it.
        EXPECT_EQ(w.Drawer().draws, 1) << c.what;
    }
}

namespace {

// Component c (0 blue, 1 green, 2 red, 3 alpha) of a pixel.
int Component(uint32_t pixel, int c)
{
    // For 0x80800000, component 2 is (pixel >> 16) & 0xFF, which is 128.
    return int((pixel >> (8 * c)) & 0xFF);
}

// A frame holding at most this many layer pixels at once.
struct CHoldingFrame : Graphics::CFrameDrawBudget
{
    // The other limits are at their largest, so a refused layer can only be due to the held
    // pixels.
    explicit CHoldingFrame(int64_t held)
        : CFrameDrawBudget(kMaxFramePixels, kMaxFrameTextBytes, kMaxFrameLayerPixels, held)
    {
    }
};

} // namespace

// Nested translucent widgets each blend through a layer while the frame can hold them all at once; past
// that an inner one is drawn straight into its parent's layer at its opacity, and its children still show
// at the opacity of both. Layers side by side are given back once blended: two fit what holds one.
TEST(RecursiveGraphics, NestedTranslucentWidgetsPastWhatAFrameHoldsStillShowTheirChildren)
{
    // Red, half opaque, holding a blue one, half opaque, holding a green child; each layer covers the canvas.
    Log log;
    CTestLight outer(log, "outer", Core::C2DSize(40, 40), Graphics::CColor(255, 0, 0));
    outer.SetOpacity(0.5f);
    auto* inner = new CTestLight(log, "inner", Core::C2DSize(40, 40), Graphics::CColor(0, 0, 255));
    inner->SetOpacity(0.5f);
    outer.AddChild(inner, true);
    auto* child = new CTestLight(log, "child", Core::C2DSize(10, 10), Graphics::CColor(0, 255, 0));
    child->SetPosition(Core::C2DPoint(20, 20));
    inner->AddChild(child, true);
    // The pixels of one layer here, 1600, as widgets and canvas have the same size.
    const int64_t layer = 40 * 40;
    // The last two fields are results: the loop fills them in, and the checks after it compare the
    // two cases.
    struct
    {
        const char* what;
        int64_t held;
        int skipped;
        uint32_t onChild;
        uint32_t beside;
    } cases[] = {
        {"both layers held", 2 * layer, 0, 0, 0},
        {"one layer held", layer, 1, 0, 0},
    };
    for (auto& c : cases) {
        CCanvas canvas(Core::C2DSize(40, 40));
        const int64_t skipped = Graphics::CFrameDrawBudget::GetSkippedDraws();
        {
            const CHoldingFrame frame(c.held);
            canvas.Draw(outer);
        }
        EXPECT_EQ(Graphics::CFrameDrawBudget::GetSkippedDraws() - skipped, c.skipped) << c.what;
        // (25, 25) lies on the green child, which covers 20 to 30; (5, 5) shows only the blue
        // widget over the red one.
        c.onChild = canvas.At(25, 25);
        c.beside = canvas.At(5, 5);
    }
    // Through layers the child shows green at a quarter; drawn straight, over the blue below it, too.
    EXPECT_NEAR(Component(cases[0].onChild, 1), 64, 1);
    // Only green is compared on the child. Through its layer the child hides the blue beneath it,
    // while drawn straight at half it lets some through, so the other components differ.
    EXPECT_NEAR(Component(cases[1].onChild, 1), Component(cases[0].onChild, 1), 1);
    for (int component = 0; component < 4; ++component)
        EXPECT_NEAR(Component(cases[1].beside, component), Component(cases[0].beside, component), 1) << component;

    // Two translucent siblings under an opaque root, with room for a single layer. No draw is
    // skipped only if the first layer is given back before the second is asked for.
    CTestLight root(log, "root", Core::C2DSize(40, 40), Graphics::CColor(0, 0, 0));
    for (int i = 0; i < 2; ++i) {
        auto* side = new CTestLight(log, "side", Core::C2DSize(40, 40), Graphics::CColor(255, 0, 0));
        side->SetOpacity(0.5f);
        root.AddChild(side, true);
    }
    CCanvas canvas(Core::C2DSize(40, 40));
    const int64_t skipped = Graphics::CFrameDrawBudget::GetSkippedDraws();
    {
        const CHoldingFrame frame(layer);
        canvas.Draw(root);
    }
    EXPECT_EQ(Graphics::CFrameDrawBudget::GetSkippedDraws() - skipped, 0) << "side by side";
}

TEST(RecursiveGraphics, ABufferedWidgetRepaintsOnlyAfterAnInvalidation)
{
    CHostedTree tree;
    CTestLight* panel = tree.Add("panel", Core::C2DPoint(0, 0), Core::C2DSize(100, 100));
    CTestLight* child = tree.Add("child", Core::C2DPoint(10, 10), Core::C2DSize(20, 20), panel);
    panel->SetBuffered(true);
    CCanvas canvas(Core::C2DSize(100, 100));
    canvas.Draw(*panel);
    canvas.Draw(*panel);
    // The second draw came from the panel's kept bitmap, so the child was not asked again.
    EXPECT_EQ(child->Drawer().draws, 1);
    // A change deep in the subtree has to reach the buffered ancestor and void its bitmap, or the
    // panel would go on showing the old child.
    child->Drawer().Changed();
    canvas.Draw(*panel);
    EXPECT_EQ(child->Drawer().draws, 2);
    // The kept bitmap has the old size, so a resize voids it as well.
    panel->SetSize(Core::C2DSize(60, 60));
    canvas.Draw(*panel);
    EXPECT_EQ(child->Drawer().draws, 3);
    panel->SetBuffered(false);
    EXPECT_FALSE(dynamic_cast<CLightWidget::CRecursiveGraphics&>(panel->GetRecursiveGraphics()).HasCache());
}

// Buffered widgets keep their drawings while all kept bitmaps fit their budget; the ones past it are drawn
// as unbuffered ones, with the same pixels, and every bitmap let go gives its bytes back.
TEST(RecursiveGraphics, BufferedWidgetsPastWhatKeptBitmapsHoldDrawUnbufferedWithTheSamePixels)
{
    // The total is shared by the whole process and the sums below start from zero, so a bitmap
    // still held elsewhere would spoil them.
    ASSERT_EQ(Graphics::CKeptBitmap::GetHeldBytes(), 0);
    // Kept bitmaps never drawn into (their pages are never touched) leave room for three widgets of 256 x 512.
    const Core::C2DSize widget(256, 512);
    Graphics::CKeptBitmap fillers[2];
    bool made = false;
    ASSERT_NE(fillers[0].Keep(Core::C2DSize(4096, 4096), made), nullptr);
    // Shorter by 96 rows of 4096 pixels, which is 393216 pixels or exactly three widgets of 256 x
    // 512.
    ASSERT_NE(fillers[1].Keep(Core::C2DSize(4096, 4096 - 3 * 32), made), nullptr);
    ASSERT_EQ(Graphics::CKeptBitmap::kMaxHeldBytes - Graphics::CKeptBitmap::GetHeldBytes(), 3 * 256 * 512 * 4);

    Log log;
    CTestLight root(log, "root", Core::C2DSize(300, 600), Graphics::CColor(0, 0, 0));
    std::vector<CTestLight*> widgets;
    for (int i = 0; i < 5; ++i) {
        // Each widget gets its own colour and is shifted against the last, so they overlap and a
        // wrong drawing order would change pixels. The fifth ends at (296, 592), still inside the
        // root.
        widgets.push_back(new CTestLight(log, "w", widget, Graphics::CColor(50 * i, 255 - 50 * i, 0)));
        widgets.back()->SetPosition(Core::C2DPoint(10 * i, 20 * i));
        root.AddChild(widgets.back(), true);
    }
    // Drawn before any widget is buffered, as the picture to compare with.
    CCanvas unbuffered(Core::C2DSize(300, 600));
    unbuffered.Draw(root);
    for (CTestLight* w : widgets)
        w->SetBuffered(true);
    CCanvas buffered(Core::C2DSize(300, 600));
    buffered.Draw(root);
    std::vector<bool> kept;
    for (CTestLight* w : widgets)
        kept.push_back(dynamic_cast<CLightWidget::CRecursiveGraphics&>(w->GetRecursiveGraphics()).HasCache());
    // Room is handed out in drawing order, from the bottom up: the first three fill it and the
    // last two draw without a bitmap.
    EXPECT_EQ(kept, std::vector<bool>({true, true, true, false, false}));
    EXPECT_EQ(Graphics::CKeptBitmap::GetHeldBytes(), Graphics::CKeptBitmap::kMaxHeldBytes);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(buffered.At(x, y), unbuffered.At(x, y)) << x << ", " << y;

    // Once room is made, the next draw keeps the next one.
    widgets[0]->SetBuffered(false);
    buffered.Draw(root);
    EXPECT_TRUE(dynamic_cast<CLightWidget::CRecursiveGraphics&>(widgets[3]->GetRecursiveGraphics()).HasCache());
    // A widget drawn at another size keeps a bitmap of that size instead.
    widgets[1]->SetSize(Core::C2DSize(128, 128));
    // The smaller bitmap frees 114688 pixels, fewer than the 131072 the fifth widget needs, so
    // that one still goes without and the total falls by just the difference.
    buffered.Draw(root);
    EXPECT_EQ(
        Graphics::CKeptBitmap::GetHeldBytes(), Graphics::CKeptBitmap::kMaxHeldBytes - (256 * 512 - 128 * 128) * 4);
    for (CTestLight* w : widgets)
        w->SetBuffered(false);
    // The total must be back at zero at the end, since bitmaps left behind would take room from
    // whatever runs later in the process.
    for (Graphics::CKeptBitmap& filler : fillers)
        filler.Reset();
    EXPECT_EQ(Graphics::CKeptBitmap::GetHeldBytes(), 0);
}

TEST(RecursiveGraphics, AChildOutsideTheRegionIsNotDrawn)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(50, 50));
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(20, 20));
    child->SetPosition(Core::C2DPoint(10, 10));
    w.AddChild(child, true);
    CCanvas canvas(Core::C2DSize(50, 50));
    // Ends at 5 while the child starts at 10, so the region touches the parent alone.
    Graphics::CSimple2DRegion region(Core::C2DRectangle(0, 0, 5, 5));
    canvas.Draw(w, &region);
    EXPECT_EQ(child->Drawer().draws, 0);
    EXPECT_EQ(w.Drawer().draws, 1);
}

TEST(RecursiveGraphics, HitTestAsksTheChildrenInTheirCoordinates)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(50, 50));
    // The parent's own hit area is put far from the points asked, so a hit there can only come
    // from the child.
    w.Drawer().hitArea = Core::C2DRectangle(40, 40, 1, 1);
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(20, 20));
    child->Drawer().hitArea = Core::C2DRectangle(2, 2, 1, 1);
    child->SetPosition(Core::C2DPoint(10, 10));
    w.AddChild(child, true);
    // Less the child's position, (12, 12) becomes (2, 2), inside its one-pixel area; (13, 12)
    // becomes (3, 2), just past it.
    EXPECT_TRUE(w.GetRecursiveGraphics().HitTest(Core::C2DPoint(12, 12)));
    EXPECT_FALSE(w.GetRecursiveGraphics().HitTest(Core::C2DPoint(13, 12)));
}

TEST(BasicLightWidgets, AGraphicsWidgetDeletesOnlyAnOwnedDrawer)
{
    // A local, so a widget that deleted it in spite of the false flag would break the test at
    // once.
    CCountingDrawer kept(Graphics::CColor(), Core::C2DSize(5, 5));
    {
        LightWidgets::CGraphicsLightWidget w(&kept, false);
        EXPECT_EQ(w.GetSize(), Core::C2DSize(5, 5));
    }
    // Used after the widget has gone: had the widget stayed registered with the drawer, these
    // changes would call into a destroyed object.
    kept.Changed();
    kept.SetSize(Core::C2DSize(6, 6));
}

TEST(BasicLightWidgets, ATextWidgetStartsEmptyOverTheTextBackground)
{
    CDesktopNativeLayer layer;
    LightWidgets::CTextLightWidget text(false);
    EXPECT_STREQ(text.GetText().GetValue(), "");
    // The defaults have to give readable text by themselves: black on an opaque white ground.
    EXPECT_EQ(text.GetDrawer().GetBackgroundColor(), Graphics::CColor(255, 255, 255));
    EXPECT_EQ(text.GetDrawer().GetTextColor(), Graphics::CColor(0, 0, 0));
    EXPECT_FALSE(text.GetDrawer().IsTransparent());
}

TEST(BasicLightWidgets, ABitmapWidgetHasTheSizeOfItsEmptyImageDrawer)
{
    LightWidgets::CBitmapLightWidget bitmap;
    // Compared with the drawer's own size and not with a fixed number, so the test holds whatever
    // size a drawer without an image reports.
    EXPECT_EQ(bitmap.GetSize(), bitmap.GetImage().GetSize());
}
