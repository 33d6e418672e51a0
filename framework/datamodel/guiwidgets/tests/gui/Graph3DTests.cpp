#include <gtest/gtest.h>

#include <GL/gl.h>
#include <dlfcn.h>

#include <cmath>
#include <functional>
#include <random>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/datamodel/guiwidgets/tests/WidgetsTestSupport.h"
#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/graphics/CFrameDrawBudget.h"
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
using namespace Morvik::GUI::OpenGL;
using WidgetsTest::CCounter;

namespace {

// What the GL calls of the scene drew while recording.
struct CGLRecord
{
    bool on = false;
    int begins = 0;
    int vertices = 0;
    int colors = 0;
    GLenum lastMode = 0;
    GLenum polygonMode = 0;
    std::vector<float> alphas;
    std::vector<float> zs;
    void Reset() { *this = CGLRecord(); }
};
CGLRecord g_gl;

template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

// The GL entry points the 3D objects use, recorded and then passed on.
extern "C" {
void GLAPIENTRY glBegin(GLenum mode)
{
    static auto next = Next<void(GLAPIENTRY*)(GLenum)>("glBegin");
    if (g_gl.on)
        ++g_gl.begins, g_gl.lastMode = mode;
    next(mode);
}
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    static auto next = Next<void(GLAPIENTRY*)(GLfloat, GLfloat, GLfloat)>("glVertex3f");
    if (g_gl.on)
        ++g_gl.vertices, g_gl.zs.push_back(z);
    next(x, y, z);
}
void GLAPIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    static auto next = Next<void(GLAPIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>("glColor4f");
    if (g_gl.on)
        ++g_gl.colors, g_gl.alphas.push_back(a);
    next(r, g, b, a);
}
void GLAPIENTRY glPolygonMode(GLenum face, GLenum mode)
{
    static auto next = Next<void(GLAPIENTRY*)(GLenum, GLenum)>("glPolygonMode");
    if (g_gl.on)
        g_gl.polygonMode = mode;
    next(face, mode);
}
}

namespace {

typedef TGUI3DObjectViewer<TOpenGLWidget<GuiTest::CDesktopGLHost>> CTestViewer;

// A 200 x 200 3D view filling a window, its scene recorded while it renders.
struct Graph3D : ::testing::Test
{
    Graph3D()
        : surface([](float, float) { return 0.5f; }, &evaluations)
        , xCurve(0, 1, 0, 1, [](float t) { return t; })
        , yCurve(0, 1, 0, 1, [](float t) { return 1.0f - t; })
        , window(Platform::Desktop::Rect{100, 100, 200, 200})
        , viewer(std::make_unique<C3DCompositeObject>())
    {
        Platform::Desktop::Desktop::Get().Reset();
        window.SetContentView(&content);
        viewer.SetSize(C2DSize(200, 200));
        viewer.CreateIn(content);
        viewer.FrameChanged(*viewer.GetView());
        window.MakeKeyAndOrderFront();
        viewer.SetTranslationZ(-2.0f);
    }
    ~Graph3D() override { window.SetContentView(nullptr); }
    // Renders once, recording the scene's GL calls.
    void Render()
    {
        g_gl.Reset();
        g_gl.on = true;
        viewer.RenderNow();
        g_gl.on = false;
    }
    uint32_t Pixel(int x, int y) const { return viewer.GetContext().GetPixel(x, y); }
    // Draws object by itself in a paint of its own, recording its GL calls, after place (when given) has set the
    // view's matrices; the draws the paint skipped.
    int64_t DrawInAPaint(I3DObject& object, const std::function<void()>& place = nullptr)
    {
        using Morvik::Graphics::CFrameDrawBudget;
        const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
        viewer.MakeCurrent();
        if (place)
            place();
        g_gl.Reset();
        g_gl.on = true;
        {
            const CFrameDrawBudget paint;
            object.Draw();
        }
        g_gl.on = false;
        GuiTest::CDesktopGLHost::ClearCurrentContext();
        return CFrameDrawBudget::GetSkippedDraws() - skipped;
    }

    // The scene's data outlives the viewer, which deletes the objects.
    int evaluations = 0;
    Objects::CParamInfo axis{2, 0, 10, 0};
    CTestSurface surface;
    CTestCurve xCurve;
    CTestCurve yCurve;
    Platform::Desktop::ManualClock clock;
    GuiTest::CDesktopNativeLayer layer;
    Platform::Desktop::Window window;
    Platform::Desktop::View content;
    CTestViewer viewer;
};

} // namespace

TEST_F(Graph3D, AnEmptySceneDrawsOnlyTheBackground)
{
    Render();
    EXPECT_EQ(g_gl.vertices, 0);
    EXPECT_EQ(Pixel(100, 100) & 0xFFFFFFu, 0u);
}

TEST_F(Graph3D, AContinuousSurfaceIsA128By128MeshEvaluatedOncePerPoint)
{
    auto object = std::make_unique<C3DColorSurface>(surface);
    object->SetLowColor(255, 0, 0);
    object->SetHighColor(255, 0, 0);
    object->SetPosition(-0.5f, -0.5f, 0.0f);
    viewer.GetRoot().AddChild(std::move(object));
    evaluations = 0;
    Render();
    EXPECT_EQ(evaluations, 128 * 128);
    EXPECT_EQ(g_gl.vertices, 127 * 127 * 4);
    EXPECT_EQ(g_gl.polygonMode, GLenum(GL_FILL));
    // Coarsely: red in the middle of the view, black at the corner.
    EXPECT_EQ(Pixel(100, 100) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(Pixel(2, 2) & 0xFFFFFFu, 0u);
}

TEST_F(Graph3D, DiscreteAxesGiveOneIntervalPerPositionAndOnePositionNothing)
{
    struct Case
    {
        int positions;
        int vertices;
    } cases[] = {{2, 4}, {3, 16}, {1, 0}};
    for (const Case& c : cases) {
        CTestSurface surface([](float x, float y) { return x + y; });
        surface.GetSurfaceInfo().GetXInfo().SetType(1);
        surface.GetSurfaceInfo().GetXInfo().SetMax(float(c.positions - 1));
        surface.GetSurfaceInfo().GetYInfo().SetType(1);
        surface.GetSurfaceInfo().GetYInfo().SetMax(float(c.positions - 1));
        C3DColorSurface object(surface);
        object.GetSurfaceViewer().Connect(&surface);
        object.SetDrawStyle(e3DWireframe);
        g_gl.Reset();
        g_gl.on = true;
        viewer.MakeCurrent();
        object.Draw();
        GuiTest::CDesktopGLHost::ClearCurrentContext();
        g_gl.on = false;
        EXPECT_EQ(g_gl.vertices, c.vertices) << c.positions;
    }
}

TEST_F(Graph3D, GridRulesThreePlanesFromTheDefaults)
{
    auto grid = std::make_unique<C3DGrid>(axis, axis, axis);
    viewer.GetRoot().AddChild(std::move(grid));
    Render();
    // 11 graduations per axis, two lines each, from the default upwards only.
    EXPECT_EQ(g_gl.vertices, 3 * 11 * 4);
    EXPECT_EQ(g_gl.lastMode, GLenum(GL_LINES));
}

// Sets the view's matrices so that the cube of the scene spans scale times half the viewport, which is width
// pixels square, along x and y and half that along z (seen obliquely, at no depth).
void PlaceObliquely(float scale, int width)
{
    glViewport(0, 0, width, width);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLfloat matrix[16] = {scale, 0, 0, 0, 0, scale, 0, 0, scale / 2, scale / 2, 0, 0, 0, 0, 0, 1};
    glMultMatrixf(matrix);
}

// A grid's lines are paid for from the frame's graph work, two a graduation at a stroke each: seen so close that
// every graduation lies pixels apart, the most positions whose lines fit a frame draw, one more draws nothing for
// that frame, and a million is past what a graph may draw at all (said once, not a frame's skip). A default
// within the range rules its graduations both ways, down to the lowest.
TEST_F(Graph3D, GridsPayTheirFrameForTheirLines)
{
    using Morvik::Graphics::CFrameDrawBudget;
    const int most = int(CFrameDrawBudget::kMaxFrameGraphWork / (3 * 2 * kStrokeWork));
    const struct
    {
        int positions;
        // The axes' default, in 0 to 10.
        float origin;
        bool drawn;
        int skips;
    } cases[] = {{1000, 0, true, 0}, {most, 0, true, 0}, {most + 1, 0, false, 1}, {1000000, 0, false, 0},
        {1001, 5, true, 0}, {1001, 10, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions << " positions from " << c.origin);
        const Objects::CParamInfo info{2, 0, 10, c.origin};
        C3DGrid grid(info, info, info);
        for (auto* config : {&grid.GetXConfig(), &grid.GetYConfig(), &grid.GetZConfig()})
            config->SetPositionsCount(c.positions);
        const int64_t skips = DrawInAPaint(grid, [] { PlaceObliquely(1e5f, 200); });
        // Every graduation, from the default up to the end and down to the start.
        EXPECT_EQ(c.drawn ? 3 * c.positions * 4 : 0, g_gl.vertices);
        EXPECT_EQ(c.skips, skips);
    }
}

// A grid draws only the lines that lie a pixel apart on the screen: in an 8 x 8 view one of a million positions
// draws what one of a hundred does, a few lines an axis and never more than the view has pixels, and pays only for
// those; one whose graduations lie pixels apart draws every line. From a default within the range (its nearest
// position, the 50th of 99 steps) the lines below it keep the spacing of those above: x and y span 4 pixels, a
// line every 25th step (two up from the default, its own counted, and two down to the start), and z 2 pixels,
// every 50th (the default's and the start's).
TEST_F(Graph3D, AGridDrawsOnlyTheLinesAPixelApart)
{
    const struct
    {
        int positions;
        // The axes' default, in 0 to 10.
        float origin;
        // Vertices drawn, at least and at most: four a line.
        int least, most;
    } cases[] = {{2, 0, 3 * 2 * 4, 3 * 2 * 4}, {100, 0, 3 * 2 * 4, 3 * 9 * 4}, {1000000, 0, 3 * 2 * 4, 3 * 9 * 4},
        {100, 5, (4 + 4 + 2) * 4, (4 + 4 + 2) * 4}, {1000000, 5, (4 + 4 + 2) * 4, (4 + 4 + 2) * 4}};
    int hundred = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.positions << " positions from " << c.origin);
        const Objects::CParamInfo info{2, 0, 10, c.origin};
        C3DGrid grid(info, info, info);
        for (auto* config : {&grid.GetXConfig(), &grid.GetYConfig(), &grid.GetZConfig()})
            config->SetPositionsCount(c.positions);
        EXPECT_EQ(0, DrawInAPaint(grid, [] { PlaceObliquely(1.0f, 8); }));
        EXPECT_GE(g_gl.vertices, c.least);
        EXPECT_LE(g_gl.vertices, c.most);
        if (c.positions == 100 && c.origin == 0)
            hundred = g_gl.vertices;
        if (c.positions == 1000000 && c.origin == 0) {
            EXPECT_EQ(hundred, g_gl.vertices);
        }
    }
}

TEST_F(Graph3D, CurvesDrawSegmentsAndABandAtHalfOpacity)
{
    auto curves = std::make_unique<C3DXYZCurves>(xCurve, yCurve);
    curves->SetPositionsCount(5);
    curves->SetOpacity(0.8f);
    C3DXYZCurves* raw = curves.get();
    viewer.GetRoot().AddChild(std::move(curves));
    Render();
    EXPECT_EQ(g_gl.vertices, 4 * 2 + 4 * 4);
    ASSERT_EQ(g_gl.alphas.size(), 2u);
    EXPECT_FLOAT_EQ(g_gl.alphas[0], 0.8f);
    EXPECT_FLOAT_EQ(g_gl.alphas[1], 0.4f);
    raw->SetPositionsCount(1);
    Render();
    EXPECT_EQ(g_gl.vertices, 0);
}

// A curve's lines and bands fill what they cover on screen, which a curve jumping across the view at every
// position makes far more than a stroke each: the frame pays for it before they are drawn. A smooth curve of
// many positions is drawn whole.
TEST_F(Graph3D, CurvesPayTheirFrameForWhatTheirLinesAndBandsCover)
{
    // Positions alternating between the corners (1, 0) and (0, 1): each band spans half the cube's face.
    const auto flipping = [](bool first) {
        return [flip = !first](float) mutable {
            flip = !flip;
            return flip ? 1.0f : 0.0f;
        };
    };
    CTestCurve jumpingX(0, 1, 0, 1, flipping(true)), jumpingY(0, 1, 0, 1, flipping(false));
    const struct
    {
        const char* what;
        CTestCurve& x;
        CTestCurve& y;
        int positions;
        bool drawn;
    } cases[] = {
        {"a curve jumping across the view at each of 10,000 positions", jumpingX, jumpingY, 10000, false},
        {"the same at 500 positions", jumpingX, jumpingY, 500, true},
        {"a smooth curve of 100,000 positions", xCurve, yCurve, 100000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C3DXYZCurves curves(c.x, c.y);
        curves.SetPositionsCount(c.positions);
        // Where the view's scene puts it: the unit cube before the eye.
        const int64_t skips = DrawInAPaint(curves, [] {
            glMatrixMode(GL_MODELVIEW);
            glLoadIdentity();
            glTranslatef(-0.5f, -0.5f, -2.0f);
        });
        EXPECT_EQ(c.drawn ? (c.positions - 1) * 6 : 0, g_gl.vertices);
        EXPECT_EQ(c.drawn ? 0 : 1, skips);
    }
}

// The points a curve keeps between drawings hold their bytes of the drawing's memory; a curve whose points do
// not fit draws nothing and keeps none.
TEST_F(Graph3D, CurvePointsHoldTheirBytesOfTheDrawingsMemory)
{
    using Morvik::Graphics::CDrawMemoryBudget;
    auto curves = std::make_unique<C3DXYZCurves>(xCurve, yCurve);
    curves->SetPositionsCount(1000);
    viewer.GetRoot().AddChild(std::move(curves));
    const int64_t before = CDrawMemoryBudget::GetHeldBytes();
    const int64_t points = 1000 * C3DXYZCurves::kBytesPerPosition;
    const struct
    {
        const char* what;
        int64_t left;
        bool drawn;
    } cases[] = {
        {"one byte short", points - 1, false},
        {"they fit", points, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawMemoryBudget::CShare taken;
        ASSERT_TRUE(taken.Hold(CDrawMemoryBudget::kMaxHeldBytes - before - c.left));
        Render();
        EXPECT_EQ(c.drawn ? 999 * 2 + 999 * 4 : 0, g_gl.vertices);
        EXPECT_EQ(
            CDrawMemoryBudget::kMaxHeldBytes - c.left + (c.drawn ? points : 0), CDrawMemoryBudget::GetHeldBytes());
    }
}

// A colour surface pays its frame for every sample it evaluates and meshes: one that fits what the frame has
// left is drawn whole and takes its cost, one sample more draws nothing; the largest mesh one surface may
// evaluate costs more than a whole frame.
TEST_F(Graph3D, ColourSurfacesPayTheirFrameForEverySample)
{
    using Morvik::Graphics::CFrameDrawBudget;
    const int64_t small = 64 * 64 * C3DColorSurface::kWorkPerSample;
    const struct
    {
        const char* what;
        int64_t frameWork;
        int x;
        int y;
        bool drawn;
    } cases[] = {
        {"a plausible mesh in a whole frame", CFrameDrawBudget::kMaxFrameGraphWork, 64, 64, true},
        {"the largest mesh of one surface", CFrameDrawBudget::kMaxFrameGraphWork, 2048, 2047, false},
        {"a mesh that just fits", small, 64, 64, true},
        {"a mesh a row over", small, 64, 65, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        C3DColorSurface object(surface);
        object.GetSurfaceViewer().GetXConfig().SetPositionsCount(c.x);
        object.GetSurfaceViewer().GetYConfig().SetPositionsCount(c.y);
        const CFrameDrawBudget frame(CFrameDrawBudget::kMaxFramePixels, CFrameDrawBudget::kMaxFrameTextBytes,
            CFrameDrawBudget::kMaxFrameLayerPixels, CFrameDrawBudget::kMaxHeldLayerPixels, c.frameWork);
        viewer.MakeCurrent();
        g_gl.Reset();
        g_gl.on = true;
        object.Draw();
        g_gl.on = false;
        GuiTest::CDesktopGLHost::ClearCurrentContext();
        EXPECT_EQ(c.drawn ? (c.x - 1) * (c.y - 1) * 4 : 0, g_gl.vertices);
        EXPECT_EQ(c.frameWork - (c.drawn ? int64_t(c.x) * c.y * C3DColorSurface::kWorkPerSample : 0),
            CFrameDrawBudget::GetLeft().graphWork);
    }
}

TEST_F(Graph3D, ChangesOfHiddenObjectsFireNothingAndHidingFiresOnce)
{
    auto child = std::make_unique<C3DCompositeObject>();
    C3DCompositeObject* raw = child.get();
    viewer.GetRoot().AddChild(std::move(child));
    CCounter changes(raw->GetChangedEvents());
    CCounter root(viewer.GetRoot().GetChangedEvents());
    raw->SetVisible(false);
    EXPECT_EQ(changes.count, 1);
    raw->SetPosition(1, 2, 3);
    raw->SetOpacity(0.5f);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(root.count, 1);
}

TEST_F(Graph3D, TheWheelZoomsWithinItsRange)
{
    Platform::Desktop::Desktop& d = Platform::Desktop::Desktop::Get();
    d.MouseMove(Platform::Desktop::Point{200, 200});
    d.Wheel(100.0f);
    EXPECT_EQ(viewer.GetTranslationZ(), -10.0f);
    d.Wheel(-100.0f);
    EXPECT_EQ(viewer.GetTranslationZ(), 0.0f);
    d.SetModifiers(Platform::Desktop::kModifierShift);
    d.Wheel(1.0f);
    EXPECT_FLOAT_EQ(viewer.GetTranslationZ(), -0.03f);
    d.SetModifiers(0);
}

TEST_F(Graph3D, HostileSurfacesAndCountsDrawDefinedMeshes)
{
    std::mt19937 random(22);
    std::uniform_real_distribution<float> pick(-1e30f, 1e30f);
    const float specials[] = {NAN, INFINITY, -INFINITY, 0.0f};
    for (int round = 0; round < 20; ++round) {
        const float special = specials[round % 4];
        const float scale = pick(random);
        CTestSurface surface([&](float x, float y) { return round % 2 ? special : scale * x * y; });
        C3DColorSurface object(surface);
        object.GetSurfaceViewer().GetZConfig().SetZoom(round % 3 ? special : 2.0f);
        CTestCurve cx(0, 1, 0, 1, [&](float t) { return special * t; });
        CTestCurve cy(0, 1, 0, 1, [&](float t) { return scale * t; });
        C3DXYZCurves curves(cx, cy);
        const bool tooMany = round % 5 == 0;
        curves.SetPositionsCount(tooMany ? 2000000000 : 64);
        viewer.MakeCurrent();
        g_gl.Reset();
        g_gl.on = true;
        object.Draw();
        const int surfaceVertices = g_gl.vertices;
        curves.Draw();
        g_gl.on = false;
        GuiTest::CDesktopGLHost::ClearCurrentContext();
        // The whole default mesh, and curves only within the sample limit.
        EXPECT_EQ(surfaceVertices, 127 * 127 * 4) << round;
        EXPECT_EQ(g_gl.vertices - surfaceVertices, tooMany ? 0 : 63 * 2 + 63 * 4) << round;
        // Every depth is a number a view can take.
        for (float z : g_gl.zs)
            ASSERT_TRUE(std::isfinite(z) && std::fabs(z) <= 1.0e6f) << round << ": " << z;
        for (float alpha : g_gl.alphas)
            ASSERT_TRUE(std::isfinite(alpha)) << round << ": " << alpha;
    }
}
