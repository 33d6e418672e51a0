#include <gtest/gtest.h>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"
#include "testsupport/gui/LightTestSupport.h"

using namespace GuiTest;
using Platform::Desktop::Desktop;
typedef std::vector<std::string> Log;

namespace {

struct CCounter : Core::ICommand
{
    CCounter(std::vector<std::string>* order = nullptr, const char* name = "") : order(order), name(name) { }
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
    void Execute(const Core::C2DRectangle& r) override { rects.push_back(r); }
    std::vector<Core::C2DRectangle> rects;
};

// The pixel at (x, y) of a 32-bit bitmap as 0xAARRGGBB.
uint32_t PixelAt(Graphics::IBitmap& bitmap, int x, int y)
{
    const uint32_t* words = reinterpret_cast<const uint32_t*>(bitmap.GetData());
    return words[size_t(y) * size_t(bitmap.GetSize().cx) + size_t(x)];
}

// Draws a widget's subtree on a cleared 32-bit bitmap of its size.
struct CCanvas
{
    explicit CCanvas(Core::C2DSize size) : bitmap(size, 32) { bitmap.Clear(); }
    void Draw(ILightWidget& w, const Graphics::ISimple2DRegion* region = nullptr)
    {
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
    EXPECT_EQ(w.GetHostWidget(), nullptr);
    EXPECT_FALSE(w.IsShown());
}

TEST(LightWidget, DisablingSetsTheStateBeforeTheEnableEvent)
{
    Log log, order;
    CTestLight w(log, "w", Core::C2DSize(10, 10));
    CCounter state(&order, "state"), enable(&order, "enable");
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
    CCounter opacity;
    w.GetOpacityEventProvider().AddListener(&opacity);
    w.SetOpacity(1.5f);
    EXPECT_EQ(w.GetOpacity(), 1.5f);
    EXPECT_FALSE(w.IsTransparent());
    w.SetOpacity(0.5f);
    w.SetOpacity(0.5f);
    EXPECT_TRUE(w.IsTransparent());
    EXPECT_EQ(opacity.count, 2);
}

TEST(LightWidget, ChildrenKeepOneHolderWithTheLastOwnedFlag)
{
    Log log;
    CTestLight parent(log, "p", Core::C2DSize(100, 100));
    CTestLight child(log, "c", Core::C2DSize(10, 10));
    CTestLight stranger(log, "s", Core::C2DSize(10, 10));
    parent.AddChild(&child, false);
    parent.AddChild(&child, false);
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> it(parent.GetChildren());
    int count = 0;
    for (it->First(); !it->IsAtEnd(); it->Next())
        ++count;
    EXPECT_EQ(count, 1);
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
    it->Last();
    EXPECT_EQ(&it->Get(), a);
    parent.BringToFront();
    parent.RemoveChild(&b);
}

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
    root->SetParent(&other, false);
    other.RemoveChild(root);
    EXPECT_EQ(root->GetHostWidget(), nullptr);
    EXPECT_EQ(root->GetInputManager(), nullptr);
}

TEST(LightWidget, InvalidationClimbsClippedAndTrimmedByOpaqueSiblingsAbove)
{
    CHostedTree tree;
    CTestLight* below = tree.Add("below", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    CTestLight* above = tree.Add("above", Core::C2DPoint(0, 0), Core::C2DSize(40, 30));
    (void)above;
    CRectLog childRects;
    below->GetRedrawRectEventProvider().AddListener(&childRects);
    tree.adapter->invalidated.clear();
    below->Invalidate();
    EXPECT_TRUE(tree.adapter->invalidated.empty());
    EXPECT_EQ(childRects.rects.size(), 1u);

    below->SetPosition(Core::C2DPoint(590, 390));
    tree.adapter->invalidated.clear();
    below->Invalidate();
    ASSERT_EQ(tree.adapter->invalidated.size(), 1u);
    EXPECT_EQ(tree.adapter->invalidated[0].cx, 10);
}

TEST(LightWidget, AHiddenWidgetMovesWithoutInvalidating)
{
    CHostedTree tree;
    CTestLight* w = tree.Add("w", Core::C2DPoint(10, 10), Core::C2DSize(20, 20));
    w->SetVisible(false);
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
    EXPECT_EQ(w->GetState().GetValue(), IWidgetBase::eMouseOver);
    w->SetFocus(false);
    d.MouseMove(CHostedTree::Screen(300, 300));
    w->SetAutoFocus(true);
    d.SetKeyWindow(nullptr);
    d.MouseMove(CHostedTree::Screen(15, 15));
    EXPECT_FALSE(w->HasFocus());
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
    EXPECT_EQ(w.Drawer().draws + child->Drawer().draws, 0);
    EXPECT_EQ(canvas.At(2, 2), 0u);
}

TEST(RecursiveGraphics, OpacityPicksTheDirectOrTheBitmapPath)
{
    struct
    {
        float opacity;
        bool bitmap;
    } cases[] = {{1.0f, false}, {0.999f, false}, {0.998f, true}, {0.5f, true}};
    for (auto& c : cases) {
        Log log;
        CTestLight w(log, "w", Core::C2DSize(10, 10), Graphics::CColor(255, 0, 0));
        w.SetOpacity(c.opacity);
        CCanvas canvas(Core::C2DSize(10, 10));
        canvas.Draw(w);
        auto& recursive = dynamic_cast<CLightWidget::CRecursiveGraphics&>(w.GetRecursiveGraphics());
        EXPECT_EQ(recursive.HasCache(), c.bitmap) << c.opacity;
    }
    Log log;
    CTestLight half(log, "h", Core::C2DSize(10, 10), Graphics::CColor(255, 0, 0));
    half.SetOpacity(0.5f);
    CCanvas canvas(Core::C2DSize(10, 10));
    canvas.Draw(half);
    EXPECT_EQ(canvas.At(3, 3) >> 24, 128u);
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
    EXPECT_EQ(child->Drawer().draws, 1);
    child->Drawer().Changed();
    canvas.Draw(*panel);
    EXPECT_EQ(child->Drawer().draws, 2);
    panel->SetSize(Core::C2DSize(60, 60));
    canvas.Draw(*panel);
    EXPECT_EQ(child->Drawer().draws, 3);
    panel->SetBuffered(false);
    EXPECT_FALSE(dynamic_cast<CLightWidget::CRecursiveGraphics&>(panel->GetRecursiveGraphics()).HasCache());
}

TEST(RecursiveGraphics, AChildOutsideTheRegionIsNotDrawn)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(50, 50));
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(20, 20));
    child->SetPosition(Core::C2DPoint(10, 10));
    w.AddChild(child, true);
    CCanvas canvas(Core::C2DSize(50, 50));
    Graphics::CSimple2DRegion region(Core::C2DRectangle(0, 0, 5, 5));
    canvas.Draw(w, &region);
    EXPECT_EQ(child->Drawer().draws, 0);
    EXPECT_EQ(w.Drawer().draws, 1);
}

TEST(RecursiveGraphics, HitTestAsksTheChildrenInTheirCoordinates)
{
    Log log;
    CTestLight w(log, "w", Core::C2DSize(50, 50));
    w.Drawer().hitArea = Core::C2DRectangle(40, 40, 1, 1);
    CTestLight* child = new CTestLight(log, "c", Core::C2DSize(20, 20));
    child->Drawer().hitArea = Core::C2DRectangle(2, 2, 1, 1);
    child->SetPosition(Core::C2DPoint(10, 10));
    w.AddChild(child, true);
    EXPECT_TRUE(w.GetRecursiveGraphics().HitTest(Core::C2DPoint(12, 12)));
    EXPECT_FALSE(w.GetRecursiveGraphics().HitTest(Core::C2DPoint(13, 12)));
}

TEST(BasicLightWidgets, AGraphicsWidgetDeletesOnlyAnOwnedDrawer)
{
    CCountingDrawer kept(Graphics::CColor(), Core::C2DSize(5, 5));
    {
        LightWidgets::CGraphicsLightWidget w(&kept, false);
        EXPECT_EQ(w.GetSize(), Core::C2DSize(5, 5));
    }
    kept.Changed();
    kept.SetSize(Core::C2DSize(6, 6));
}

TEST(BasicLightWidgets, ATextWidgetStartsEmptyOverTheTextBackground)
{
    CDesktopNativeLayer layer;
    LightWidgets::CTextLightWidget text(false);
    EXPECT_STREQ(text.GetText().GetValue(), "");
    EXPECT_EQ(text.GetDrawer().GetBackgroundColor(), Graphics::CColor(255, 255, 255));
    EXPECT_EQ(text.GetDrawer().GetTextColor(), Graphics::CColor(0, 0, 0));
    EXPECT_FALSE(text.GetDrawer().IsTransparent());
}

TEST(BasicLightWidgets, ABitmapWidgetHasTheSizeOfItsEmptyImageDrawer)
{
    LightWidgets::CBitmapLightWidget bitmap;
    EXPECT_EQ(bitmap.GetSize(), bitmap.GetImage().GetSize());
}
