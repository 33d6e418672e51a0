#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "framework/graphics/CColorDrawer.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"

using namespace Morvik;
using Morvik::GUI::LightWidgets::CGraphicsLightWidget;

namespace {

// A 600 x 400 root with 50 colour widgets of 50 x 30 in a grid; every fifth
// is translucent, so both the direct and the bitmap path are taken.
struct CTree
{
    CTree()
        : root(new Graphics::CColorDrawer(Graphics::CColor(128, 128, 128), true), true)
        , canvas(Core::C2DSize(600, 400), 32)
    {
        root.GetGraphics().SetSize(Core::C2DSize(600, 400));
        for (int i = 0; i < 50; ++i) {
            auto* w = new CGraphicsLightWidget(
                new Graphics::CColorDrawer(Graphics::CColor(uint8_t(i * 5), 0, 200), true), true);
            w->GetGraphics().SetSize(Core::C2DSize(50, 30));
            w->SetPosition(Core::C2DPoint(10 + (i % 10) * 58, 10 + (i / 10) * 40));
            if (i % 5 == 0)
                w->SetOpacity(0.5f);
            root.AddChild(w, true);
            widgets.push_back(w);
        }
        surface.reset(canvas.CreateDrawSurface(0));
    }
    CGraphicsLightWidget root;
    std::vector<CGraphicsLightWidget*> widgets;
    Graphics::CDIBBitmap canvas;
    std::unique_ptr<Graphics::IDrawSurface> surface;
};

void FullDisplayPass(benchmark::State& state)
{
    CTree tree;
    for (auto _ : state)
        tree.root.GetRecursiveGraphics().Draw(*tree.surface, nullptr);
}
BENCHMARK(FullDisplayPass);

void DirtyRectangleRedraw(benchmark::State& state)
{
    CTree tree;
    CGraphicsLightWidget* one = tree.widgets[17];
    Graphics::CSimple2DRegion region(Core::C2DRectangle(one->GetPosition(), one->GetSize()));
    for (auto _ : state)
        tree.root.GetRecursiveGraphics().Draw(*tree.surface, &region);
}
BENCHMARK(DirtyRectangleRedraw);

// Eight translucent widgets covering a 2048 x 2048 window, repainted in a square of the given side:
// each blends through a bitmap of the repainted part only.
void TranslucentLayersRepaint(benchmark::State& state)
{
    const Core::C2DSize window(2048, 2048);
    CGraphicsLightWidget root(new Graphics::CColorDrawer(Graphics::CColor(128, 128, 128), true), true);
    root.GetGraphics().SetSize(window);
    for (int i = 0; i < 8; ++i) {
        auto* w = new CGraphicsLightWidget(
            new Graphics::CColorDrawer(Graphics::CColor(uint8_t(i * 30), 0, 200), true), true);
        w->GetGraphics().SetSize(window);
        w->SetOpacity(0.5f);
        root.AddChild(w, true);
    }
    Graphics::CDIBBitmap canvas(window, 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(canvas.CreateDrawSurface(0));
    const int32_t side = int32_t(state.range(0));
    Graphics::CSimple2DRegion region(Core::C2DRectangle(100, 100, side, side));
    for (auto _ : state)
        root.GetRecursiveGraphics().Draw(*surface, &region);
    state.SetItemsProcessed(state.iterations() * 8 * int64_t(side) * side);
}
BENCHMARK(TranslucentLayersRepaint)->Arg(64)->Arg(512)->Arg(1948);

// Eight nested translucent widgets covering a 1024 x 1024 window, painted whole in a frame that holds as
// many layers at once as the argument: the others are drawn straight, each drawing at its opacity.
void NestedTranslucentLayers(benchmark::State& state)
{
    const Core::C2DSize window(1024, 1024);
    CGraphicsLightWidget root(new Graphics::CColorDrawer(Graphics::CColor(128, 128, 128), true), true);
    root.GetGraphics().SetSize(window);
    CGraphicsLightWidget* parent = &root;
    for (int i = 0; i < 8; ++i) {
        auto* w = new CGraphicsLightWidget(
            new Graphics::CColorDrawer(Graphics::CColor(uint8_t(i * 30), 0, 200), true), true);
        w->GetGraphics().SetSize(window);
        w->SetOpacity(0.9f);
        parent->AddChild(w, true);
        parent = w;
    }
    Graphics::CDIBBitmap canvas(window, 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(canvas.CreateDrawSurface(0));
    const int64_t held = state.range(0) * int64_t(window.cx) * window.cy;
    for (auto _ : state) {
        const Graphics::CFrameDrawBudget frame(Graphics::CFrameDrawBudget::kMaxFramePixels,
            Graphics::CFrameDrawBudget::kMaxFrameTextBytes, Graphics::CFrameDrawBudget::kMaxFrameLayerPixels, held);
        root.GetRecursiveGraphics().Draw(*surface, nullptr);
    }
    state.SetItemsProcessed(state.iterations() * 8 * int64_t(window.cx) * window.cy);
}
BENCHMARK(NestedTranslucentLayers)->Arg(8)->Arg(2)->Arg(0);

// Buffered widgets of 512 x 512 repainted from what they keep: as many as the argument, past the 128 MB
// all kept bitmaps hold from 128 on, those drawn unbuffered.
void BufferedWidgetsRepaint(benchmark::State& state)
{
    const Core::C2DSize size(512, 512);
    CGraphicsLightWidget root(new Graphics::CColorDrawer(Graphics::CColor(128, 128, 128), true), true);
    root.GetGraphics().SetSize(size);
    for (int64_t i = 0; i < state.range(0); ++i) {
        auto* w
            = new CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(uint8_t(i), 0, 200), true), true);
        w->GetGraphics().SetSize(size);
        w->SetBuffered(true);
        root.AddChild(w, true);
    }
    Graphics::CDIBBitmap canvas(size, 32);
    std::unique_ptr<Graphics::IDrawSurface> surface(canvas.CreateDrawSurface(0));
    // The first draw makes the kept bitmaps.
    root.GetRecursiveGraphics().Draw(*surface, nullptr);
    for (auto _ : state)
        root.GetRecursiveGraphics().Draw(*surface, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BufferedWidgetsRepaint)->Arg(64)->Arg(256);

void TableLayoutOf100Cells(benchmark::State& state)
{
    Layout::CTableLayoutCell table(0, 0, 2, 2, 4, 4);
    for (int row = 0; row < 10; ++row) {
        table.AddRow(Layout::CTableLayoutCell::CRowSize(-1.0f, -1));
        for (int column = 0; column < 10; ++column) {
            auto* cell = new Layout::CGroupLayoutCell(10 + column, 8 + row, 0, 0, 0, Layout::eStack);
            cell->SetAutoSize(false);
            table.AddCell(cell, Layout::CLayoutOptions(), 1);
        }
    }
    table.SetActive(true);
    int margin = 2;
    for (auto _ : state) {
        margin = margin == 2 ? 3 : 2;
        table.SetHMargin(margin);
    }
}
BENCHMARK(TableLayoutOf100Cells);

// Building a widget with many children (a skin of many sibling texts).
void AddingSiblings(benchmark::State& state)
{
    for (auto _ : state) {
        CGraphicsLightWidget root(new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true), true);
        for (int64_t i = 0; i < state.range(0); ++i)
            root.AddChild(
                new CGraphicsLightWidget(new Graphics::CColorDrawer(Graphics::CColor(0, 0, 0), true), true), true);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(AddingSiblings)->Range(1000, 64000)->Complexity();

// Taking a row of many children apart from its end (a skin of many texts unloading).
void RemovingChildrenFromTheEnd(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<Layout::CGroupLayoutCell>> cells;
    for (int i = 0; i < count; ++i)
        cells.push_back(std::make_unique<Layout::CGroupLayoutCell>(1, 1, 0, 0, 0, Layout::eHorizontal));
    for (auto _ : state) {
        Layout::CGroupLayoutCell row(0, 0, 0, 0, 0, Layout::eHorizontal);
        for (auto& cell : cells)
            row.AddCell(cell.get(), Layout::CLayoutOptions(), 0);
        for (int i = count - 1; i >= 0; --i)
            row.RemoveCell(cells[static_cast<size_t>(i)].get(), false);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(RemovingChildrenFromTheEnd)->Range(1000, 64000)->Complexity();

// Activating a deep chain of groups (a skin of deeply nested rows).
void ActivatingNestedGroups(benchmark::State& state)
{
    for (auto _ : state) {
        Layout::CGroupLayoutCell root(0, 0, 0, 0, 0, Layout::eHorizontal);
        Layout::CGroupLayoutCell* parent = &root;
        for (int64_t i = 0; i < state.range(0); ++i) {
            auto* child = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eHorizontal);
            parent->AddCell(child, Layout::CLayoutOptions(), 1);
            parent = child;
        }
        root.SetActive(true);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(ActivatingNestedGroups)->Range(100, 3200)->Complexity();

} // namespace
