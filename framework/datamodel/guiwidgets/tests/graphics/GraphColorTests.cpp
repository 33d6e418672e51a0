#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "framework/datamodel/guiwidgets/CGUIColorScaleViewer.h"
#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIGrid.h"
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMap.h"
#include "framework/datamodel/guiwidgets/CXYCurvesViewer.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/datamodel/guiwidgets/tests/WidgetsTestSupport.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/IBitmap.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CCounter;

namespace {

uint32_t Bytes(const CColorGradient& g, float x)
{
    uint8_t rgb[3];
    g.GetColorBytes(x, rgb);
    return (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
}

uint32_t Word(const Morvik::Graphics::IBitmap& bitmap, int x, int y)
{
    const uint32_t* words = reinterpret_cast<const uint32_t*>(bitmap.GetData());
    return words[y * bitmap.GetSize().cx + x];
}

// The lengths of the runs of equal pixels along the first extent pixels of a row (or a column).
std::vector<int> Bands(const Morvik::Graphics::IBitmap& bitmap, int extent, bool vertical, int line = 0)
{
    std::vector<int> runs;
    for (int i = 0; i < extent; ++i) {
        const uint32_t word = vertical ? Word(bitmap, line, i) : Word(bitmap, i, line);
        if (i == 0 || word != (vertical ? Word(bitmap, line, i - 1) : Word(bitmap, i - 1, line)))
            runs.push_back(0);
        ++runs.back();
    }
    return runs;
}

} // namespace

TEST(GraphColorGradient, RedToBluePassesYellowGreenCyanNeverMagenta)
{
    CColorGradient g;
    g.SetLowColor(255, 0, 0);
    g.SetHighColor(0, 0, 255);
    EXPECT_EQ(Bytes(g, 0.0f), 0xFF0000u);
    EXPECT_EQ(Bytes(g, 0.25f), 0xFFFF00u);
    EXPECT_EQ(Bytes(g, 0.5f), 0x00FF00u);
    EXPECT_EQ(Bytes(g, 0.75f), 0x00FFFFu);
    EXPECT_EQ(Bytes(g, 1.0f), 0x0000FFu);
    for (int i = 0; i <= 100; ++i) {
        uint32_t c = Bytes(g, float(i) / 100.0f);
        EXPECT_FALSE((c >> 16) > 0 && (c & 0xFF) > 0 && ((c >> 8) & 0xFF) == 0) << i;
    }
}

TEST(GraphColorGradient, BlackToWhiteIsAGreyRampAndAGreyHasHueZero)
{
    CColorGradient g;
    EXPECT_EQ(Bytes(g, 0.5f), 0x7F7F7Fu);
    // White is full: a channel of 255 is 1 exactly, not the float below it.
    float rgb[3];
    g.GetColor(1.0f, rgb);
    EXPECT_EQ(rgb[0], 1.0f);
    // A grey end has no hue of its own: red's, so the way to red stays on red's side.
    g.SetLowColor(128, 128, 128);
    g.SetHighColor(255, 0, 0);
    for (float x : {0.0f, 0.5f, 1.0f}) {
        uint32_t c = Bytes(g, x);
        EXPECT_GE(c >> 16, (c >> 8) & 0xFF) << x;
        EXPECT_EQ((c >> 8) & 0xFF, c & 0xFF) << x;
    }
}

// Beyond its ends a gradient goes on the way it runs, its hue held to the six sectors (below the first it
// stays in the first) and its channels to their range; a position that is not a number is black.
TEST(GraphColorGradient, PositionsBeyondTheEndsKeepToTheSixSectors)
{
    const struct
    {
        const char* what;
        uint32_t low;
        uint32_t high;
        float x;
        uint32_t bytes;
    } cases[] = {
        {"red to blue, below red", 0xFF0000u, 0x0000FFu, -0.5f, 0xFF0000u},
        {"yellow to cyan, below yellow", 0xFFFF00u, 0x00FFFFu, -1.0f, 0xFF0000u},
        {"red to blue, past blue", 0xFF0000u, 0x0000FFu, 1.25f, 0xFF00FFu},
        {"red to blue, far past blue", 0xFF0000u, 0x0000FFu, 7.0f, 0xFF0000u},
        {"black to white, below black", 0x000000u, 0xFFFFFFu, -3.0f, 0x000000u},
        {"black to white, past white", 0x000000u, 0xFFFFFFu, 2.0f, 0xFFFFFFu},
        {"not a number", 0xFF0000u, 0x0000FFu, NAN, 0x000000u},
        {"infinitely far", 0xFF0000u, 0x0000FFu, INFINITY, 0x000000u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CColorGradient g;
        g.SetLowColor(uint8_t(c.low >> 16), uint8_t(c.low >> 8), uint8_t(c.low));
        g.SetHighColor(uint8_t(c.high >> 16), uint8_t(c.high >> 8), uint8_t(c.high));
        EXPECT_EQ(c.bytes, Bytes(g, c.x));
        // Every row's channels are 0 or 255, which are 0 and 1 exactly as floats: a channel held short of its
        // range's end is off by a float's step, which a tolerance would pass.
        float rgb[3];
        g.GetColor(c.x, rgb);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(float((c.bytes >> (16 - 8 * i)) & 0xFF) / 255.0f, rgb[i]) << i;
    }
}

TEST(GraphColorScale, OneColourPerPixelOrOneBandPerPosition)
{
    Objects::CParamInfo info(2, 0, 1, 0);
    CGUIColorScaleViewer scale(info);
    CColorScaleGraphics& g = scale.GetScaleGraphics();
    g.SetSize(C2DSize(200, 10));
    CRecordingSurface s;
    g.Draw(s, nullptr);
    ASSERT_EQ(s.Named("bitmap").size(), 1u);
    EXPECT_EQ(s.Named("bitmap")[0].values, (std::vector<float>{0, 0, 200, 1, 0, 0, 200, 10}));
    EXPECT_EQ(Word(*s.lastBitmap, 0, 0), 0xFF000000u);
    EXPECT_EQ(Word(*s.lastBitmap, 199, 0), 0xFFFFFFFFu);
    // Five positions: five colours, each spread over an equal band, drawn unscaled so the edges stay crisp.
    scale.GetConfig().SetPositionsCount(5);
    CRecordingSurface bands;
    g.Draw(bands, nullptr);
    EXPECT_EQ(bands.Named("bitmap")[0].values, (std::vector<float>{0, 0, 200, 1, 0, 0, 200, 10}));
    EXPECT_EQ(Bands(*bands.lastBitmap, 200, false), (std::vector<int>{40, 40, 40, 40, 40}));
    EXPECT_EQ(Word(*bands.lastBitmap, 0, 0), 0xFF000000u);
    EXPECT_EQ(Word(*bands.lastBitmap, 199, 0), 0xFFFFFFFFu);
    // Vertical: the same bands down the bar.
    g.SetVertical(true);
    g.SetSize(C2DSize(10, 50));
    CRecordingSurface vertical;
    g.Draw(vertical, nullptr);
    EXPECT_EQ(vertical.Named("bitmap")[0].values, (std::vector<float>{0, 0, 1, 50, 0, 0, 10, 50}));
    EXPECT_EQ(Bands(*vertical.lastBitmap, 50, true), (std::vector<int>{10, 10, 10, 10, 10}));
    EXPECT_EQ(Word(*vertical.lastBitmap, 0, 0), 0xFFFFFFFFu);
}

TEST(GraphColorScale, VerticalShowsTheHighColourOnTopAndColoursAlwaysRedraw)
{
    Objects::CParamInfo info(2, 0, 1, 0);
    CGUIColorScaleViewer scale(info);
    CColorScaleGraphics& g = scale.GetScaleGraphics();
    g.SetVertical(true);
    g.SetSize(C2DSize(10, 50));
    g.SetHighColor(255, 0, 0);
    CRecordingSurface s;
    g.Draw(s, nullptr);
    EXPECT_EQ(s.Named("bitmap")[0].values, (std::vector<float>{0, 0, 1, 50, 0, 0, 10, 50}));
    EXPECT_EQ(Word(*s.lastBitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Word(*s.lastBitmap, 0, 49), 0xFF000000u);
}

TEST(GraphColorScale, ASinglePositionDrawsNothing)
{
    Objects::CParamInfo one(1, 3, 3, 3);
    CGUIColorScaleViewer scale(one);
    scale.GetScaleGraphics().SetSize(C2DSize(100, 10));
    CRecordingSurface s;
    scale.GetScaleGraphics().Draw(s, nullptr);
    EXPECT_TRUE(s.Named("bitmap").empty());
}

TEST(GraphSurfaceColorMap, EvaluatesPerSampleAtTheSampleRate)
{
    struct Case
    {
        float rate;
        int evaluations;
        float nx, ny;
    } cases[] = {{1.0f, 5000, 100, 50}, {0.5f, 1250, 50, 25}, {0.01f, 0, 1, 0}, {1e9f, 0, -1, -1}};
    for (const Case& c : cases) {
        int evaluations = 0;
        CTestSurface surface([](float x, float) { return x * 2.0f; }, &evaluations);
        CGUISurfaceColorMap map(surface);
        map.GetDrawer().SetSampleRate(c.rate);
        map.GetDrawer().SetSize(C2DSize(100, 50));
        CRecordingSurface s;
        map.GetDrawer().Draw(s, nullptr);
        EXPECT_EQ(evaluations, c.evaluations) << c.rate;
        if (c.nx > 0 && c.ny > 0) {
            ASSERT_EQ(s.Named("bitmap").size(), 1u);
            EXPECT_EQ(s.Named("bitmap")[0].values[2], c.nx);
            EXPECT_EQ(s.Named("bitmap")[0].values[3], c.ny);
        } else {
            EXPECT_TRUE(s.Named("bitmap").empty()) << c.rate;
        }
        if (c.rate == 1.0f) {
            // Above the z range the value is clamped: the high colour.
            EXPECT_EQ(Word(*s.lastBitmap, 99, 0), 0xFFFFFFFFu);
            EXPECT_EQ(Word(*s.lastBitmap, 0, 49), 0xFF000000u);
        }
    }
}

TEST(GraphSurfaceColorMap, SteppedAxisGivesBandsAndZoomGivesExtraPixels)
{
    int evaluations = 0;
    CTestSurface surface([](float x, float y) { return (x + y) / 4.0f; }, &evaluations);
    surface.GetSurfaceInfo().GetXInfo().SetType(1);
    surface.GetSurfaceInfo().GetXInfo().SetMax(3.0f);
    CGUISurfaceColorMap map(surface);
    map.GetSurfaceViewer().Connect(&surface);
    map.GetDrawer().SetSize(C2DSize(300, 20));
    CRecordingSurface s;
    map.GetDrawer().Draw(s, nullptr);
    // One sample per position, each spread over an equal band of the widget.
    EXPECT_EQ(evaluations, 4 * 20);
    EXPECT_EQ(s.Named("bitmap")[0].values, (std::vector<float>{0, 0, 300, 20, 0, 0, 300, 20}));
    for (int row : {0, 19})
        EXPECT_EQ(Bands(*s.lastBitmap, 300, false, row), (std::vector<int>{75, 75, 75, 75})) << row;
    // A stepped y axis spreads its rows; the top row shows the largest y.
    surface.GetSurfaceInfo().GetYInfo().SetType(1);
    surface.GetSurfaceInfo().GetYInfo().SetMax(1.0f);
    map.GetSurfaceViewer().Connect(&surface);
    CRecordingSurface both;
    map.GetDrawer().Draw(both, nullptr);
    EXPECT_EQ(both.Named("bitmap")[0].values, (std::vector<float>{0, 0, 300, 20, 0, 0, 300, 20}));
    EXPECT_EQ(Bands(*both.lastBitmap, 20, true, 299), (std::vector<int>{10, 10}));
    EXPECT_EQ(Word(*both.lastBitmap, 299, 0), 0xFFFFFFFFu);
    EXPECT_EQ(map.GetDrawer().GetXExtraPixels(), 0.0f);
    CCounter extra(map.GetDrawer().GetExtraPixelsChangedEvents());
    map.GetSurfaceViewer().GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(extra.count, 1);
    EXPECT_EQ(map.GetDrawer().GetXExtraPixels(), 300.0f);
}

TEST(GraphSurfaceViewer, ConnectUpdatesOncePerAxis)
{
    CTestSurface first([](float, float) { return 0.0f; });
    CTestSurface second([](float, float) { return 2.0f; });
    Controls::CSurfaceViewer viewer(first);
    CCounter updates(viewer.GetUpdateEvents());
    viewer.Connect(&second);
    EXPECT_EQ(updates.count, 3);
    EXPECT_EQ(viewer.GetSurfacePosition(0.5f, 0.5f, true), 1.0f);
    EXPECT_GT(viewer.GetSurfacePosition(0.5f, 0.5f, false), 1.0f);
}

// Fixed-seed hostile inputs: non-finite curves, odd sizes, zooms and rates.
TEST(GraphFuzz, HostileValuesDrawDefinedGraphs)
{
    std::mt19937 random(2212);
    std::uniform_int_distribution<int> size(-3, 400);
    std::uniform_int_distribution<int> pickSpecial(0, 6);
    const float specials[] = {NAN, INFINITY, -INFINITY, 0.0f, -1.0f, 1e30f, 0.5f};
    for (int round = 0; round < 200; ++round) {
        const float special = specials[pickSpecial(random)];
        const float other = specials[pickSpecial(random)];
        CTestCurve curve(0, 1, 0, 1, [&](float x) { return x * special; });
        CGUICurveViewer graph(curve);
        graph.GetCurveGraphics().SetSize(C2DSize(size(random), size(random)));
        graph.GetCurveGraphics().SetSampleRate(other);
        graph.GetCurveGraphics().SetGraphStyle(round % 2);
        graph.GetCurveGraphics().SetAntiAlias(round % 3 == 0);
        graph.GetCurveViewer().SetVertical(round % 4 == 0);
        graph.GetCurveViewer().GetXConfig().SetZoom(special);
        graph.GetCurveViewer().GetYConfig().SetOffset(other);
        if (round % 5 == 0)
            graph.GetCurveViewer().GetXConfig().SetPositionsCount(size(random));
        CTestSurface surface([&](float x, float y) { return x * y * special; });
        CGUISurfaceColorMap map(surface);
        map.GetDrawer().SetSize(C2DSize(size(random) / 2, size(random) / 2));
        map.GetDrawer().SetSampleRate(other);
        map.GetSurfaceViewer().GetZConfig().SetOffset(special);
        Objects::CParamInfo info(2, special, other, 0);
        CGUIGrid grid(info, info);
        grid.GetGridGraphics().SetSize(C2DSize(size(random), size(random)));
        grid.GetGridGraphics().SetXSubdivCount(size(random) % 7);
        grid.GetXConfig().SetOffset(special);
        CGUIColorScaleViewer scale(info);
        scale.GetScaleGraphics().SetSize(C2DSize(size(random), size(random)));
        CXYCurvesViewer xy(curve, curve);
        xy.GetCurvesGraphics().SetSize(C2DSize(size(random), size(random)));
        xy.GetCurvesGraphics().SetPositionsCount(size(random));
        CRecordingSurface s;
        graph.GetCurveGraphics().Draw(s, nullptr);
        graph.GetCurveGraphics().HitTest(C2DPoint(size(random), size(random)));
        map.GetDrawer().Draw(s, nullptr);
        grid.GetGridGraphics().Draw(s, nullptr);
        scale.GetScaleGraphics().Draw(s, nullptr);
        xy.GetCurvesGraphics().Draw(s, nullptr);
        for (const CCall& c : s.calls)
            for (float v : c.values)
                ASSERT_FALSE(std::isnan(v)) << c.name << " round " << round;
    }
}

// Graphs evaluate their samples each time they are drawn, and a frame pays for them: past the frame's budget
// of graph work a graph draws nothing in that frame (and evaluates nothing), whatever its kind. Graphs a skin
// would show, several of each kind, all draw.
TEST(GraphBudgets, GraphsPastTheFramesWorkDrawNothingInThatFrame)
{
    using Morvik::Graphics::CFrameDrawBudget;
    const int64_t frame = CFrameDrawBudget::kMaxFrameGraphWork;
    const struct
    {
        const char* what;
        int count;
        C2DSize size;
        float rate;
        bool map;
        int drawn;
    } cases[] = {
        {"colour maps of 2048 x 2048", 10, C2DSize(2048, 2048), 1.0f, true, int(frame / (2048 * 2048))},
        {"curve graphs 4096 wide at 1000 samples a pixel", 10, C2DSize(4096, 4096), 1000.0f, false, 0},
        {"curve graphs 4096 wide at 40 samples a pixel", 10, C2DSize(4096, 4096), 40.0f, false,
            int(frame / (4096 * 40 * kStrokeWork))},
        {"colour maps of 512 x 512", 8, C2DSize(512, 512), 1.0f, true, 8},
        {"curve graphs 1000 wide", 50, C2DSize(1000, 300), 1.0f, false, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int evaluations = 0;
        CTestSurface surface([](float x, float y) { return x * y; }, &evaluations);
        CTestCurve curve(
            0, 1, 0, 1, [](float x) { return x; }, &evaluations);
        const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
        int drawn = 0;
        {
            const CFrameDrawBudget paint;
            for (int i = 0; i < c.count; ++i) {
                CRecordingSurface s;
                if (c.map) {
                    CGUISurfaceColorMap map(surface);
                    map.GetDrawer().SetSampleRate(c.rate);
                    map.GetDrawer().SetSize(c.size);
                    map.GetDrawer().Draw(s, nullptr);
                    drawn += !s.Named("bitmap").empty();
                } else {
                    CGUICurveViewer graph(curve);
                    graph.GetCurveGraphics().SetSampleRate(c.rate);
                    graph.GetCurveGraphics().SetSize(c.size);
                    graph.GetCurveGraphics().Draw(s, nullptr);
                    drawn += !s.calls.empty();
                }
            }
        }
        EXPECT_EQ(c.drawn, drawn);
        EXPECT_LE(evaluations, frame);
        EXPECT_EQ(c.drawn < c.count ? c.count - c.drawn : 0, CFrameDrawBudget::GetSkippedDraws() - skipped);
    }
}

// A colour scale or map writes one pixel per position into a bitmap of its own, which cannot be longer than a
// picture's longest side: more positions than that draw nothing (they wrote past the bitmap's end), as many
// draw whole.
TEST(GraphBudgets, PositionsPastABitmapsLongestSideDrawNothing)
{
    const int longest = int(Morvik::Limits::kPictureSide);
    const struct
    {
        const char* what;
        bool map;
        bool vertical;
        int positions;
        bool drawn;
    } cases[] = {
        {"a colour scale of as many positions as a side", false, false, longest, true},
        {"a colour scale of one position more", false, false, longest + 1, false},
        {"a vertical colour scale of one position more", false, true, longest + 1, false},
        {"a colour map as wide as a side", true, false, longest, true},
        {"a colour map a few samples wider", true, false, longest + 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Morvik::Graphics::CFrameDrawBudget paint;
        CRecordingSurface s;
        // The longest side of the bitmap drawn, read while its graph lives.
        auto drawnSide = [&s]() {
            return s.Named("bitmap").size() == 1 ? std::max(s.lastBitmap->GetSize().cx, s.lastBitmap->GetSize().cy) : 0;
        };
        int side = 0;
        if (c.map) {
            CTestSurface surface([](float x, float y) { return x * y; });
            CGUISurfaceColorMap map(surface);
            map.GetDrawer().SetSampleRate(4.0f);
            map.GetDrawer().SetSize(C2DSize(c.positions / 4, 2));
            map.GetDrawer().Draw(s, nullptr);
            side = drawnSide();
        } else {
            Objects::CParamInfo info(2, 0, 1, 0);
            CGUIColorScaleViewer scale(info);
            scale.GetConfig().SetPositionsCount(c.positions);
            scale.GetScaleGraphics().SetVertical(c.vertical);
            scale.GetScaleGraphics().SetSize(c.vertical ? C2DSize(10, 400) : C2DSize(400, 10));
            scale.GetScaleGraphics().Draw(s, nullptr);
            side = drawnSide();
        }
        EXPECT_EQ(c.drawn ? c.positions : 0, side);
    }
}

// A grid line runs the grid's whole height or width, and the frame pays for every pixel it writes: a grid with a
// line at every pixel of the largest window both ways is two frames' work and draws one axis, one of a hundred
// thousand lines draws neither, and the grids a skin would show draw whole, many in one frame. A grid zoomed far
// from its default draws the lines inside it and no others, however many steps away they lie: at ten thousand
// times a line at every pixel with its subdivisions, at a billion none (a float's steps there are lost). What each
// grid takes from the frame is what its lines write, to the pixel: the subdivisions between the last main line
// and the edge, and those of a main line past the first one inside, are paid for when drawn and only then; the
// origin lines, drawn whatever the budget, are not.
TEST(GraphBudgets, AGridPaysItsFrameForThePixelsItsLinesWrite)
{
    // Counts the lines and the pixels they write, but the origin lines (drawn in the origin colour).
    struct CLineCounter : CRecordingSurface
    {
        void SetColor(const Morvik::Graphics::CColor& c) override { origin = c == Origin(); }
        void DrawLine(const C2DPoint& a, const C2DPoint& b) override
        {
            if (origin)
                return;
            ++lines;
            written += LineWork(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        }
        static Morvik::Graphics::CColor Origin() { return Morvik::Graphics::CColor(1, 2, 3); }
        bool origin = false;
        int64_t lines = 0;
        int64_t written = 0;
    };
    const struct
    {
        const char* what;
        int count;
        C2DSize size;
        int positions;
        float zoom;
        float offset;
        int subdivisions;
        int drawnLines;
    } cases[] = {
        {"a grid of 4096 x 4096 with a line at every pixel", 1, C2DSize(4096, 4096), -1, 1.0f, 1.0f, 0, 4096},
        {"a grid of 4096 x 4096 with 100,000 positions", 1, C2DSize(4096, 4096), 100000, 1.0f, 1.0f, 0, 0},
        {"twenty grids of 1600 x 1200 with a line every ten pixels", 20, C2DSize(1600, 1200), 0, 1.0f, 1.0f, 0,
            20 * (160 + 120)},
        {"forty grids of 400 x 300 with a line at every pixel", 40, C2DSize(400, 300), -1, 1.0f, 1.0f, 0,
            40 * (400 + 300)},
        {"a grid of 200 x 80 zoomed ten thousand times at the end of its range, with 200 subdivisions", 1,
            C2DSize(200, 80), -1, 1.0e4f, 1.0f, 200, (200 + 80) * 201},
        {"the same zoomed a billion times", 1, C2DSize(200, 80), -1, 1.0e9f, 1.0f, 200, 0},
        {"the same without subdivisions", 1, C2DSize(200, 80), -1, 1.0e9f, 1.0f, 0, 0},
        // Seven positions zoomed 2.5 times about the middle: the last main lines inside are short of the edges,
        // and some subdivisions toward the next ones lie inside, some past the edge.
        {"a grid of 200 x 80 of seven positions zoomed 2.5 times, with 9 subdivisions", 1, C2DSize(200, 80), 7, 2.5f,
            0.5f, 9, 0},
        {"the same with 3 subdivisions", 1, C2DSize(200, 80), 7, 2.5f, 0.5f, 3, 0},
        {"the same zoomed 2.9 times off the middle", 1, C2DSize(200, 80), 7, 2.9f, 0.37f, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Morvik::Graphics::CFrameDrawBudget paint;
        int64_t lines = 0;
        for (int i = 0; i < c.count; ++i) {
            Objects::CParamInfo info(2, 0, 1, 0);
            CGUIGrid grid(info, info);
            for (Controls::IParamViewerConfig* config : {&grid.GetXConfig(), &grid.GetYConfig()}) {
                const int32_t extent = config == &grid.GetXConfig() ? c.size.cx : c.size.cy;
                if (c.positions != -1)
                    config->SetPositionsCount(c.positions > 0 ? c.positions : extent / 10);
                config->SetZoom(c.zoom);
                config->SetOffset(c.offset);
            }
            grid.GetGridGraphics().SetXSubdivCount(c.subdivisions);
            grid.GetGridGraphics().SetYSubdivCount(c.subdivisions);
            grid.GetGridGraphics().SetOriginColor(CLineCounter::Origin());
            grid.GetGridGraphics().SetSize(c.size);
            CLineCounter s;
            const int64_t before = Morvik::Graphics::CFrameDrawBudget::GetLeft().graphWork;
            grid.GetGridGraphics().Draw(s, nullptr);
            EXPECT_EQ(s.written, before - Morvik::Graphics::CFrameDrawBudget::GetLeft().graphWork) << "grid " << i;
            lines += s.lines;
        }
        if (c.drawnLines > 0)
            EXPECT_NEAR(c.drawnLines, lines, c.drawnLines / 50 + 2);
        else if (c.positions != 7)
            EXPECT_EQ(0, lines);
        else
            EXPECT_GT(lines, 0);
    }
}

// A curve's segments and bars are as long as its values make them, known only once it is sampled: what
// they write past the stroke each sample paid is taken from the frame before they are drawn. Curves
// jumping the whole height at every pixel fill a frame with one graph of 4096 x 3000; twenty of the
// window's size draw whole.
TEST(GraphBudgets, CurvesPayTheirFrameForThePixelsTheirLinesWrite)
{
    using Morvik::Graphics::CFrameDrawBudget;
    enum EKind
    {
        eLine,
        eBars,
        eXY
    };
    const struct
    {
        const char* what;
        EKind kind;
        bool antiAlias;
        int count;
        C2DSize size;
        int positions;
        int drawn;
    } cases[] = {
        {"curves of 4096 x 3000 jumping the whole height at every pixel", eLine, false, 2, C2DSize(4096, 3000), 0, 1},
        {"the same, anti-aliased", eLine, true, 2, C2DSize(4096, 3000), 0, 1},
        {"bar graphs of 4096 x 3000 whose bars all reach the top", eBars, false, 2, C2DSize(4096, 3000), 0, 1},
        {"the same, anti-aliased", eBars, true, 2, C2DSize(4096, 3000), 0, 1},
        {"XY curves of 4096 x 4096 through 100,000 opposite corners", eXY, false, 1, C2DSize(4096, 4096), 100000, 0},
        {"twenty curves of 400 x 300 jumping at every pixel", eLine, false, 20, C2DSize(400, 300), 0, 20},
        {"twenty bar graphs of 400 x 300 of full bars", eBars, true, 20, C2DSize(400, 300), 0, 20},
        {"twenty XY curves of 400 x 300 through 1,000 opposite corners", eXY, true, 20, C2DSize(400, 300), 1000, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every other value at the top: each segment spans the graph.
        const auto flipping = [flip = false](float) mutable {
            flip = !flip;
            return flip ? 1.0f : 0.0f;
        };
        CTestCurve jumping(0, 1, 0, 1, flipping), jumpingY(0, 1, 0, 1, flipping);
        CTestCurve full(0, 1, 0, 1, [](float) { return 1.0f; });
        const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
        int drawn = 0;
        {
            const CFrameDrawBudget paint;
            for (int i = 0; i < c.count; ++i) {
                CRecordingSurface s;
                if (c.kind == eXY) {
                    CXYCurvesViewer graph(jumping, jumpingY);
                    CXYCurvesGraphics& g = graph.GetCurvesGraphics();
                    g.SetGraphStyle(CXYCurvesGraphics::eCurve);
                    g.SetAntiAlias(c.antiAlias);
                    g.SetPositionsCount(c.positions);
                    g.SetSize(c.size);
                    g.Draw(s, nullptr);
                } else {
                    CTestCurve* curve = &jumping;
                    if (c.kind == eBars)
                        curve = &full;
                    CGUICurveViewer graph(*curve);
                    CCurveGraphics& g = graph.GetCurveGraphics();
                    g.SetGraphStyle(c.kind == eBars ? 1 : 0);
                    g.SetAntiAlias(c.antiAlias);
                    g.SetSize(c.size);
                    g.Draw(s, nullptr);
                }
                drawn += !(s.Named("polyline").empty() && s.Named("fpolyline").empty() && s.Named("line").empty()
                    && s.Named("fline").empty());
            }
        }
        EXPECT_EQ(c.drawn, drawn);
        EXPECT_EQ(c.count - c.drawn, CFrameDrawBudget::GetSkippedDraws() - skipped);
    }
}

// A colour map keeps a bitmap of its size between paints, and nothing but what all drawing's buffers may
// hold bounds them together: maps past it draw nothing (each in a frame of its own), the memory held stays
// within it, and what the maps held is given back when they go.
TEST(GraphBudgets, ColourMapsPastWhatDrawingsBuffersHoldDrawNothing)
{
    using Morvik::Graphics::CDrawMemoryBudget;
    using Morvik::Graphics::CFrameDrawBudget;
    const int64_t before = CDrawMemoryBudget::GetHeldBytes();
    const int64_t each = int64_t(2048) * 2048 * 4;
    const int fit = int((CDrawMemoryBudget::kMaxHeldBytes - before) / each);
    CTestSurface surface([](float x, float y) { return x * y; });
    std::vector<std::unique_ptr<CGUISurfaceColorMap>> maps;
    int drawn = 0;
    for (int i = 0; i < fit + 5; ++i) {
        maps.emplace_back(new CGUISurfaceColorMap(surface));
        // Few samples, spread over the whole map: the bitmap is the map's size all the same.
        maps.back()->GetDrawer().SetSampleRate(0.01f);
        maps.back()->GetDrawer().SetSize(C2DSize(2048, 2048));
        const CFrameDrawBudget paint;
        CRecordingSurface s;
        maps.back()->GetDrawer().Draw(s, nullptr);
        drawn += !s.Named("bitmap").empty();
        EXPECT_LE(CDrawMemoryBudget::GetHeldBytes(), CDrawMemoryBudget::kMaxHeldBytes);
    }
    EXPECT_EQ(fit, drawn);
    maps.clear();
    EXPECT_EQ(before, CDrawMemoryBudget::GetHeldBytes());
}
