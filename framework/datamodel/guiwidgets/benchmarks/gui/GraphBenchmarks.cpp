#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMap.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/gui/TOpenGLWidget.h"
#include "framework/gui/opengl/C3DColorSurface.h"
#include "framework/gui/opengl/C3DGrid.h"
#include "framework/gui/opengl/C3DXYZCurves.h"
#include "framework/gui/opengl/TGUI3DObjectViewer.h"
#include "testsupport/gui/DesktopGLHost.h"
#include "testsupport/gui/DesktopNativeLayer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/Window.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;

namespace {

// A 600 x 200 anti-aliased sine graph redrawn onto a bitmap surface.
void BM_CurveGraph600PixelRedraw(benchmark::State& state)
{
    CTestCurve curve(0, 1, -1, 1, [](float x) { return std::sin(20.0f * x); });
    CGUICurveViewer graph(curve);
    graph.GetCurveGraphics().SetSize(C2DSize(600, 200));
    graph.GetCurveGraphics().SetAntiAlias(state.range(0) != 0);
    Morvik::Graphics::CDIBBitmap bitmap(C2DSize(600, 200), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    for (auto _ : state)
        graph.GetCurveGraphics().Draw(*surface, nullptr);
}
BENCHMARK(BM_CurveGraph600PixelRedraw)->Arg(0)->Arg(1);

// A 256 x 256 colour map of a smooth surface at one sample per pixel.
void BM_SurfaceColorMap256(benchmark::State& state)
{
    CTestSurface surface([](float x, float y) { return 0.5f + 0.5f * std::sin(6.0f * x) * std::cos(6.0f * y); });
    CGUISurfaceColorMap map(surface);
    map.GetDrawer().SetLowColor(255, 0, 0);
    map.GetDrawer().SetHighColor(0, 0, 255);
    map.GetDrawer().SetSize(C2DSize(256, 256));
    Morvik::Graphics::CDIBBitmap bitmap(C2DSize(256, 256), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> target(bitmap.CreateDrawSurface(0));
    for (auto _ : state)
        map.GetDrawer().Draw(*target, nullptr);
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_SurfaceColorMap256);

// Frames of a 3D view of side x side through OSMesa, its scene made by fill, after one frame that compiles
// the renderer's programs, each in a frame's budget when framed; items a frame are counted.
template <class FillScene>
void Render3DView(
    benchmark::State& state, int side, float rotationX, int64_t items, FillScene fill, bool framed = false)
{
    Platform::Desktop::ManualClock clock;
    GuiTest::CDesktopNativeLayer layer;
    Platform::Desktop::Desktop::Get().Reset();
    {
        Morvik::GUI::OpenGL::TGUI3DObjectViewer<Morvik::GUI::OpenGL::TOpenGLWidget<GuiTest::CDesktopGLHost>> viewer(
            std::make_unique<Morvik::GUI::OpenGL::C3DCompositeObject>());
        fill(viewer.GetRoot());
        Platform::Desktop::Window window(Platform::Desktop::Rect{0, 0, side, side});
        Platform::Desktop::View content;
        window.SetContentView(&content);
        viewer.SetSize(C2DSize(side, side));
        viewer.CreateIn(content);
        viewer.FrameChanged(*viewer.GetView());
        viewer.SetTranslationZ(-2.5f);
        viewer.SetRotationX(rotationX);
        viewer.RenderNow();
        for (auto _ : state) {
            std::unique_ptr<Morvik::Graphics::CFrameDrawBudget> frame;
            if (framed)
                frame = std::make_unique<Morvik::Graphics::CFrameDrawBudget>();
            viewer.RenderNow();
        }
        window.SetContentView(nullptr);
    }
    state.SetItemsProcessed(state.iterations() * items);
}

// One frame of a 300 x 300 3D view (a 128 x 128 colour surface and a grid).
void BM_3DViewerFrame(benchmark::State& state)
{
    CTestSurface surface([](float x, float y) { return x * y; });
    Objects::CParamInfo axis(2, 0, 1, 0);
    Render3DView(state, 300, -60.0f, 1, [&](Morvik::GUI::OpenGL::I3DObject& root) {
        root.AddChild(std::make_unique<C3DColorSurface>(surface));
        root.AddChild(std::make_unique<C3DGrid>(axis, axis, axis));
    });
}
BENCHMARK(BM_3DViewerFrame);

// A colour surface of 512 x 512 samples in a 16 x 16 view, where its meshing, not the view's pixels, is the
// cost: what a frame is to charge for a sample. Items are samples.
void BM_3DColorSurfaceSamples(benchmark::State& state)
{
    CTestSurface surface([](float x, float y) { return x * y; });
    Render3DView(state, 16, 0.0f, 512 * 512, [&surface](Morvik::GUI::OpenGL::I3DObject& root) {
        auto object = std::make_unique<C3DColorSurface>(surface);
        object->GetSurfaceViewer().GetXConfig().SetPositionsCount(512);
        object->GetSurfaceViewer().GetYConfig().SetPositionsCount(512);
        root.AddChild(std::move(object));
    });
}
BENCHMARK(BM_3DColorSurfaceSamples)->Unit(benchmark::kMillisecond);

// Curves of 262,144 positions in a 16 x 16 view: items are positions.
void BM_3DCurvePositions(benchmark::State& state)
{
    CTestCurve curve(0, 1, 0, 1, [](float t) { return t * t; });
    Render3DView(state, 16, 0.0f, 512 * 512, [&curve](Morvik::GUI::OpenGL::I3DObject& root) {
        auto object = std::make_unique<C3DXYZCurves>(curve, curve);
        object->SetPositionsCount(512 * 512);
        root.AddChild(std::move(object));
    });
}
BENCHMARK(BM_3DCurvePositions)->Unit(benchmark::kMillisecond);

// A grid of arg positions on each axis in an 8 x 8 view, in a frame of its own: what its lines cost whatever the
// view's size.
void BM_3DGridPositions(benchmark::State& state)
{
    Objects::CParamInfo axis(2, 0, 1, 0);
    const int positions = int(state.range(0));
    Render3DView(
        state, 8, -60.0f, positions,
        [&](Morvik::GUI::OpenGL::I3DObject& root) {
            auto grid = std::make_unique<C3DGrid>(axis, axis, axis);
            for (auto* config : {&grid->GetXConfig(), &grid->GetYConfig(), &grid->GetZConfig()})
                config->SetPositionsCount(positions);
            root.AddChild(std::move(grid));
        },
        true);
}
BENCHMARK(BM_3DGridPositions)->Arg(11)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
