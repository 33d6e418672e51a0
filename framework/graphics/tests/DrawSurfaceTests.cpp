/*
 * Draws through surfaces and judges the result by the pixels left in memory and by the count of
 * skipped draws. The surfaces come from bitmaps or native contexts and are given pictures, fills
 * and text. A CFrameDrawBudget is not passed to a surface: while one exists, draws are charged to
 * it, so the budget tests wrap their draws in a scope. The skip count runs on between frames, so
 * they read it before the scope and compare the difference afterwards. The text tests share a
 * fixture whose surface already has a font, since measuring without one gives a zero size.
 */
#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CDrawSurface.h"
#include "framework/graphics/CFont.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/SurfaceFactory.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CDIBBitmap;
using Morvik::Graphics::CDrawSurface;
using Morvik::Graphics::CFont;
using Morvik::Graphics::CFrameDrawBudget;
using Morvik::Graphics::CSharedImage;
using Morvik::Graphics::CTextFormat;
using Morvik::Graphics::IDrawSurface;

// A picture of premultiplied B, G, R, A words, top row first.
CSharedImage MakeImage(int width, int height, const std::vector<uint32_t>& words)
{
    // Only the pointer is handed on, so words must hold width * height entries. Read as
    // little-endian bytes, 0xAARRGGBB lies in memory as B, G, R, A, and a row takes width * 4
    // bytes.
    return CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32));
}

// Alpha is 255 in all three, so the premultiplied word equals the plain colour and can be compared
// directly with a drawn pixel.
const uint32_t kRed = 0xFFFF0000u;
const uint32_t kBlue = 0xFF0000FFu;
const uint32_t kGreen = 0xFF00FF00u;

TEST(DrawSurface, PictureComesOutUprightOnABitmap)
{
    CSharedImage image = MakeImage(1, 2, {kRed, kBlue});
    CDIBBitmap bitmap(C2DSize(1, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->DrawImage(image, C2DPoint(), C2DPoint(), C2DSize(1, 2));
    EXPECT_EQ(kRed, Word(bitmap, 0, 0));
    EXPECT_EQ(kBlue, Word(bitmap, 0, 1));
}

TEST(DrawSurface, PictureComesOutUprightInAFlippedWindowContext)
{
    std::vector<uint32_t> memory(4 * 4, 0);
    NativeContextRef context = NativeContextCreateWindow(memory.data(), 4, 4, 16);
    // The widget layer's flip of an unflipped view.
    NativeContextSetTextMatrix(context, {1, 0, 0, -1, 0, 0});
    // Together the two calls map y to 4 - y, which puts y = 0 at the top row of the memory.
    NativeContextTranslateCTM(context, 0, 4);
    NativeContextScaleCTM(context, 1, -1);
    // The extra reference belongs to the surface. Detaching gives it back, so the end releases
    // two: that one and the test's own.
    std::unique_ptr<Morvik::Graphics::IAdaptedDrawSurface> surface(
        Morvik::Graphics::CreateDrawSurfaceForContext(NativeContextRetain(context)));
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(nullptr, surface->GetBitmap());
    CSharedImage image = MakeImage(1, 2, {kRed, kBlue});
    surface->DrawImage(image, C2DPoint(), C2DPoint(2, 1), C2DSize(1, 2));
    EXPECT_EQ(kRed, memory[1 * 4 + 2]);
    EXPECT_EQ(kBlue, memory[2 * 4 + 2]);
    NativeContextRelease(surface->DetachNativeContext());
    NativeContextRelease(context);
}

TEST(DrawSurface, DrawImageCopiesOnlyThePartAsked)
{
    // The rows are red, green over blue, red, so the pixel at (1, 0) is green.
    CSharedImage image = MakeImage(2, 2, {kRed, kGreen, kBlue, kRed});
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->DrawImage(image, C2DPoint(1, 0), C2DPoint(3, 3), C2DSize(1, 1));
    EXPECT_EQ(kGreen, Word(bitmap, 3, 3));
    EXPECT_EQ(0u, Word(bitmap, 2, 3));
    surface->DrawImage(image, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(2, 2));
    EXPECT_EQ(kRed, Word(bitmap, 0, 0));
    EXPECT_EQ(kGreen, Word(bitmap, 1, 0));
    EXPECT_EQ(kBlue, Word(bitmap, 0, 1));
}

TEST(DrawSurface, AlphaDrawBlendsWithTheOpacity)
{
    CSharedImage image = MakeImage(1, 1, {0xFFFFFFFFu});
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->DrawImageAlpha(image, C2DPoint(), C2DPoint(), C2DSize(1, 1), 128);
    // White at 128 of 255 over an empty bitmap leaves an alpha of about 128; blending may round by
    // one.
    EXPECT_NEAR(128, Word(bitmap, 0, 0) >> 24, 1);
}

TEST(DrawSurface, FillRectAndBitmapDraws)
{
    CDIBBitmap source(C2DSize(4, 4), 32);
    {
        std::unique_ptr<IDrawSurface> s(source.CreateDrawSurface(0));
        s->SetFillColor(CColor(0, 255, 0));
        s->FillRect(C2DRectangle(1, 1, 2, 2));
    }
    EXPECT_EQ(kGreen, Word(source, 1, 1));
    EXPECT_EQ(0u, Word(source, 0, 0));
    CDIBBitmap target(C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> t(target.CreateDrawSurface(0));
    // Takes exactly the green square out of the source and puts it at the corner, so the pixel at
    // (2, 2) stays empty.
    t->DrawBitmap(source, C2DPoint(1, 1), C2DPoint(0, 0), C2DSize(2, 2));
    EXPECT_EQ(kGreen, Word(target, 0, 0));
    EXPECT_EQ(kGreen, Word(target, 1, 1));
    EXPECT_EQ(0u, Word(target, 2, 2));
    // The corner must be pure green: the empty pixels around the green square in the source must
    // not be mixed in by the scaling.
    t->DrawBitmapStretched(source, C2DRectangle(1, 1, 2, 2), C2DRectangle(0, 0, 4, 4));
    EXPECT_EQ(kGreen, Word(target, 3, 3));
}

// Another bitmap is drawn from where its pixels lie; one drawn into itself must not read what the draw already wrote.
TEST(DrawSurface, ABitmapDrawnIntoItselfMovesItsOldPixels)
{
    CDIBBitmap bitmap(C2DSize(1, 4), 32);
    uint32_t* words = reinterpret_cast<uint32_t*>(bitmap.GetData());
    words[0] = kRed, words[1] = kGreen, words[2] = kBlue;
    {
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        // Moves three rows down by one. Copied in place from the top, row 1 would turn red before
        // it was read and the red would run down to the last row.
        surface->DrawBitmap(bitmap, C2DPoint(0, 0), C2DPoint(0, 1), C2DSize(1, 3));
    }
    EXPECT_EQ(kRed, Word(bitmap, 0, 0));
    EXPECT_EQ(kRed, Word(bitmap, 0, 1));
    EXPECT_EQ(kGreen, Word(bitmap, 0, 2));
    EXPECT_EQ(kBlue, Word(bitmap, 0, 3));
}

TEST(DrawSurface, ClipAndOriginOfTheNativeSurface)
{
    CDIBBitmap bitmap(C2DSize(20, 10), 32);
    CDrawSurface surface(NativeContextRetain(bitmap.GetNativeHandle()));
    EXPECT_EQ(C2DRectangle(0, 0, 20, 10), surface.GetClipBox());
    // The clip box is given in the surface's own coordinates, so moving the origin by (3, 2)
    // shifts it to (-3, -2) with its size unchanged. The origin below is counted from the bottom
    // of the 10 rows instead: 10 - 2 = 8, then negated.
    surface.Translate(C2DPoint(3, 2));
    EXPECT_EQ(C2DRectangle(-3, -2, 20, 10), surface.GetClipBox());
    // The Quartz surface reports the negated translation of the base space.
    EXPECT_EQ(C2DPoint(-3, -8), surface.GetOrigin());
    // At this origin the clip covers columns 3 to 7 and rows 2 to 6 of the bitmap, so (7, 6) is
    // the last pixel the oversized rectangle fills, while (8, 6) and (2, 2) stay empty.
    surface.ClipToRect(C2DRectangle(0, 0, 5, 5));
    EXPECT_EQ(C2DRectangle(0, 0, 5, 5), surface.GetClipBox());
    surface.SetFillColor(CColor(255, 0, 0));
    surface.FillRect(C2DRectangle(-10, -10, 100, 100));
    EXPECT_EQ(kRed, Word(bitmap, 3, 2));
    EXPECT_EQ(kRed, Word(bitmap, 7, 6));
    EXPECT_EQ(0u, Word(bitmap, 8, 6));
    EXPECT_EQ(0u, Word(bitmap, 2, 2));
}

TEST(DrawSurface, FillOnGreyAndSixteenBitBitmaps)
{
    CDIBBitmap grey(C2DSize(5, 2), 8);
    std::unique_ptr<IDrawSurface> g(grey.CreateDrawSurface(0));
    g->SetFillColor(CColor(255, 255, 255));
    g->FillRect(C2DRectangle(1, 0, 2, 1));
    EXPECT_EQ(255, grey.GetData()[1]);
    EXPECT_EQ(0, grey.GetData()[0]);
    // A row of 5 grey pixels takes 8 bytes, so this is pixel (1, 1), just below the filled row.
    EXPECT_EQ(0, grey.GetData()[8 + 1]);
    CDIBBitmap shorts(C2DSize(3, 1), 16);
    std::unique_ptr<IDrawSurface> s(shorts.CreateDrawSurface(0));
    s->SetFillColor(CColor(255, 0, 0));
    s->FillRect(C2DRectangle(0, 0, 1, 1));
    EXPECT_EQ(0x7C00, reinterpret_cast<const uint16_t*>(shorts.GetData())[0]);
}

// A frame pays for what reaches the surface: a picture by its pixels inside the clip, a text by its
// bytes; a draw past the budget is skipped and counted. Without a frame nothing is counted, and a
// frame opened inside another draws on the outer one's budget.
TEST(DrawSurface, AFrameDrawsWithinItsBudget)
{
    CSharedImage red = MakeImage(4, 4, std::vector<uint32_t>(16, kRed));
    CSharedImage green = MakeImage(4, 4, std::vector<uint32_t>(16, kGreen));
    CSharedImage blue = MakeImage(4, 4, std::vector<uint32_t>(16, kBlue));
    const C2DRectangle whole(0, 0, 4, 4);
    // Each picture costs 16 pixels. With a budget of 40 two fit (32) and the third would reach 48;
    // with 31 just the first fits. The 2 x 2 clip cuts the cost to 4 each, so 12 is exactly enough
    // for three. The last picture drawn is the one that shows, as each covers the one before.
    const struct
    {
        const char* what;
        int frames; // frames opened: 0, 1 or 2 (the inner one with a larger budget)
        int64_t pixels;
        C2DRectangle clip;
        uint32_t shown;
        int skipped;
    } cases[] = {
        {"the third picture passes the budget", 1, 40, whole, kGreen, 1},
        {"the second already", 1, 31, whole, kRed, 2},
        {"three fit inside a clip of 2 x 2", 1, 12, C2DRectangle(1, 1, 2, 2), kBlue, 0},
        {"no frame", 0, 1, whole, kBlue, 0},
        {"a nested frame", 2, 40, whole, kGreen, 1},
    };
    for (const auto& c : cases) {
        CDIBBitmap bitmap(C2DSize(4, 4), 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        surface->ClipToRect(c.clip);
        const int64_t before = CFrameDrawBudget::GetSkippedDraws();
        {
            // The inner frame's 1000 must not lift the outer limit. Declared second, it closes
            // first, so the outer frame is open for its whole life.
            std::unique_ptr<CFrameDrawBudget> outer(c.frames > 0 ? new CFrameDrawBudget(c.pixels) : nullptr);
            std::unique_ptr<CFrameDrawBudget> inner(c.frames > 1 ? new CFrameDrawBudget(1000) : nullptr);
            for (CSharedImage* image : {&red, &green, &blue})
                surface->DrawImage(*image, C2DPoint(), C2DPoint(), C2DSize(4, 4));
        }
        EXPECT_EQ(c.shown, Word(bitmap, 1, 1)) << c.what;
        EXPECT_EQ(c.skipped, CFrameDrawBudget::GetSkippedDraws() - before) << c.what;
        // The next frame has its budget again.
        const CFrameDrawBudget next(16);
        // A budget of 16 just pays for the whole picture, so in the unclipped cases a charge
        // carried over from the frame before would skip it.
        surface->DrawImage(red, C2DPoint(), C2DPoint(), C2DSize(4, 4));
        EXPECT_EQ(kRed, Word(bitmap, 1, 1)) << c.what;
    }
}

// A frame whose opener's check says the session is ending skips every picture and text from then on, as past
// its budget; the check is asked no further than the frame, and the next frame draws in full.
TEST(DrawSurface, AFrameEndsEarlyOnceItsCheckSaysTheSessionEnds)
{
    static int s_asked = 0;
    static int s_endAfter = 0;
    // Each call counts itself and then says whether the limit is passed: with s_endAfter = 1 the
    // first answer is 1 > 1, false, and the second 2 > 1, true. The lambda has no captures, so the
    // two numbers have to be statics.
    auto ending = [] { return ++s_asked > s_endAfter; };
    CSharedImage red = MakeImage(4, 4, std::vector<uint32_t>(16, kRed));
    CSharedImage green = MakeImage(4, 4, std::vector<uint32_t>(16, kGreen));
    CSharedImage blue = MakeImage(4, 4, std::vector<uint32_t>(16, kBlue));
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    // Three pictures and one text make four draws. The expected skips hold only if a draw asks the
    // check once; a second question per draw would end the frame too early.
    const struct
    {
        const char* what;
        int endAfter; // draws before the check says the session ends
        uint32_t shown;
        int skipped; // of three pictures and a text
    } cases[] = {{"ending from the start", 0, 0u, 4}, {"ending after the first picture", 1, kRed, 3},
        {"ending before the text", 3, kBlue, 1}, {"never ending", 4, kBlue, 0}};
    for (const auto& c : cases) {
        CDIBBitmap bitmap(C2DSize(40, 20), 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        surface->SetFont(font);
        surface->SetColor(CColor(255, 255, 255));
        // The statics outlive a case, so both are set anew before the frame opens.
        s_asked = 0;
        s_endAfter = c.endAfter;
        const int64_t before = CFrameDrawBudget::GetSkippedDraws();
        {
            CFrameDrawBudget frame;
            frame.EndWhen(ending);
            for (CSharedImage* image : {&red, &green, &blue})
                surface->DrawImage(*image, C2DPoint(), C2DPoint(), C2DSize(4, 4));
            surface->DrawText("Hi", C2DRectangle(10, 0, 30, 20), CTextFormat());
        }
        EXPECT_EQ(c.shown, Word(bitmap, 1, 1)) << c.what;
        EXPECT_EQ(c.skipped, CFrameDrawBudget::GetSkippedDraws() - before) << c.what;
        // Outside the frame the check is not asked.
        const int asked = s_asked;
        const CFrameDrawBudget next;
        surface->DrawImage(green, C2DPoint(), C2DPoint(), C2DSize(4, 4));
        EXPECT_EQ(kGreen, Word(bitmap, 1, 1)) << c.what;
        EXPECT_EQ(asked, s_asked) << c.what;
    }
}

// A picture drawn scaled pays for its filtering: the scaled-pixel cost for each of its pixels inside the clip,
// or, drawn smaller, the gathered-pixel cost for each source pixel each one reads when that is more (how many
// times the source is larger on each axis, as far as the filter reaches). At its cost the picture is drawn,
// one below it skipped.
TEST(DrawSurface, AScaledPictureIsChargedItsFiltering)
{
    const int64_t scaled = Morvik::Limits::kFrameScaledPixelCost, gathered = Morvik::Limits::kFrameGatheredPixelCost;
    // How many source pixels a pixel reads along an axis the source is times larger on.
    const auto read = [](int64_t times) { return std::min<int64_t>(times, Morvik::Limits::kFrameScaledFilterReach); };
    // Take 48 x 48 drawn at 16 x 16: each of the 256 pixels reads 3 x 3 source pixels as long as
    // the reach is at least 3, so the price per pixel is the larger of scaled and 9 * gathered.
    // The costs are built from the limits and follow when those change.
    const struct
    {
        const char* what;
        C2DSize picture;
        C2DRectangle destination;
        int64_t cost;
    } cases[] = {
        {"enlarged four times", C2DSize(4, 4), C2DRectangle(0, 0, 16, 16), 16 * 16 * scaled},
        {"a row four times wider over a square", C2DSize(64, 1), C2DRectangle(0, 0, 16, 16),
            16 * 16 * std::max(scaled, gathered * read(4))},
        {"a row sixty-four times wider, read as far as the filter reaches", C2DSize(1024, 1),
            C2DRectangle(0, 0, 16, 16), 16 * 16 * std::max(scaled, gathered * read(64))},
        {"a pixel smaller", C2DSize(17, 17), C2DRectangle(0, 0, 16, 16), 16 * 16 * scaled},
        {"a third of it shrunk", C2DSize(48, 48), C2DRectangle(0, 0, 16, 16),
            16 * 16 * std::max(scaled, gathered * read(3) * read(3))},
        {"a sixteenth of it shrunk", C2DSize(256, 256), C2DRectangle(0, 0, 16, 16),
            16 * 16 * std::max(scaled, gathered * read(16) * read(16))},
        {"a sixty-fourth, read as far as the filter reaches", C2DSize(1024, 1024), C2DRectangle(0, 0, 16, 16),
            16 * 16 * std::max(scaled, gathered * read(64) * read(64))},
        {"partly outside the bitmap", C2DSize(4, 4), C2DRectangle(8, 8, 16, 16), 8 * 8 * scaled},
        {"copied unscaled", C2DSize(16, 16), C2DRectangle(0, 0, 16, 16), 16 * 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSharedImage picture
            = MakeImage(c.picture.cx, c.picture.cy, std::vector<uint32_t>(size_t(c.picture.cx) * c.picture.cy, kRed));
        for (const int64_t budget : {c.cost, c.cost - 1}) {
            CDIBBitmap bitmap(C2DSize(16, 16), 32);
            std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
            const int64_t before = CFrameDrawBudget::GetSkippedDraws();
            {
                const CFrameDrawBudget frame(budget);
                surface->DrawImageStretched(picture, C2DRectangle(C2DPoint(), c.picture), c.destination);
            }
            const bool fits = budget == c.cost;
            // The far corner lies in every destination, including the one at (8, 8) that leaves
            // the bitmap and pays for just the 8 x 8 pixels inside it.
            EXPECT_EQ(fits ? kRed : 0u, Word(bitmap, 15, 15)) << budget;
            EXPECT_EQ(fits ? 0 : 1, CFrameDrawBudget::GetSkippedDraws() - before) << budget;
        }
    }
}

// Pictures of real sizes in one whole frame: a high-resolution picture drawn smaller than its size is drawn
// at any size up to the window, beside a thumbnail of it too; a tiny picture drawn large, or a large one as
// many thumbnails, stops at the frame's budget. Each destination is checked by its middle pixel.
TEST(DrawSurface, PicturesDrawnAtAnySizeUpToTheWindowFitAFrame)
{
    // In the case drawn nine times the first eight destinations cover the same area and the ninth
    // lies below them at y = 1200. Were it on top of the others, its middle pixel would be red
    // from an earlier draw and the skip would not show.
    const struct
    {
        const char* what;
        C2DSize picture;
        C2DSize window;
        // Empty stands for the row of seventeen thumbnails built in the loop below.
        std::vector<C2DRectangle> destinations;
        // How many destinations, counted from the first, are drawn before the budget runs out.
        size_t drawn;
    } cases[] = {
        {"4096 x 4096 stretched over 1600 x 1200", C2DSize(4096, 4096), C2DSize(1600, 1200),
            {C2DRectangle(0, 0, 1600, 1200)}, 1},
        {"4096 x 4096 over a window a pixel smaller", C2DSize(4096, 4096), C2DSize(4095, 4095),
            {C2DRectangle(0, 0, 4095, 4095)}, 1},
        {"3000 x 3000 large and as a thumbnail beside", C2DSize(3000, 3000), C2DSize(2000, 1200),
            {C2DRectangle(0, 0, 1600, 1200), C2DRectangle(1600, 0, 400, 300)}, 2},
        {"16 x 16 over 1600 x 1200 nine times", C2DSize(16, 16), C2DSize(1600, 2400),
            {C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 0, 1600, 1200),
                C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 0, 1600, 1200),
                C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 0, 1600, 1200), C2DRectangle(0, 1200, 1600, 1200)},
            8},
        {"4096 x 4096 as seventeen thumbnails of 128 x 128", C2DSize(4096, 4096), C2DSize(17 * 128, 128), {}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<C2DRectangle> destinations = c.destinations;
        for (int i = 0; c.destinations.empty() && i < 17; ++i)
            destinations.emplace_back(i * 128, 0, 128, 128);
        CSharedImage picture
            = MakeImage(c.picture.cx, c.picture.cy, std::vector<uint32_t>(size_t(c.picture.cx) * c.picture.cy, kRed));
        CDIBBitmap bitmap(c.window, 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        const int64_t before = CFrameDrawBudget::GetSkippedDraws();
        {
            const CFrameDrawBudget frame;
            for (const C2DRectangle& d : destinations)
                surface->DrawImageStretched(picture, C2DRectangle(C2DPoint(), c.picture), d);
        }
        EXPECT_EQ(int64_t(destinations.size() - c.drawn), CFrameDrawBudget::GetSkippedDraws() - before);
        for (size_t i = 0; i < destinations.size(); ++i) {
            const C2DRectangle& d = destinations[i];
            EXPECT_EQ(i < c.drawn ? kRed : 0u, Word(bitmap, d.x + d.cx / 2, d.y + d.cy / 2)) << i;
        }
    }
}

// Gives each test a fresh 200 x 60 bitmap and a surface on it that already holds a font of height
// 16. The bitmap starts at zero, so a pixel that is not zero comes from the test's own draws.
class TextSurface : public testing::Test
{
protected:
    TextSurface() : bitmap(C2DSize(200, 60), 32), surface(bitmap.CreateDrawSurface(0))
    {
        font.SetFaceName("DejaVu Sans");
        font.SetHeight(16);
        surface->SetFont(font);
    }
    // Counts the columns that hold ink, leaving a column at its first inked pixel so that it
    // counts once; 0 means nothing was drawn.
    int InkColumns() const
    {
        int n = 0;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 60; ++y)
                if (Word(bitmap, x, y) != 0) {
                    ++n;
                    break;
                }
        return n;
    }
    // Must stay declared before surface: members are built in this order, and the surface is made
    // from the bitmap.
    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
    CFont font;
};

TEST_F(TextSurface, WiderTextMeasuresWider)
{
    const C2DSize short_ = surface->MeasureText("ab");
    const C2DSize long_ = surface->MeasureText("abcdef");
    EXPECT_GT(long_.cx, short_.cx);
    EXPECT_EQ(long_.cy, short_.cy);
    EXPECT_GT(short_.cy, 10);
}

TEST_F(TextSurface, BadTextMeasuresNothingAndDrawsNothing)
{
    EXPECT_EQ(C2DSize(0, 0), surface->MeasureText(nullptr));
    EXPECT_EQ(C2DSize(0, 0), surface->MeasureText("\xff\xfe"));
    // The byte 0xC3 opens a two-byte character, but the bracket is not a continuation byte, so the
    // text is not valid UTF-8.
    surface->DrawText("\xc3(", C2DPoint(0, 0));
    surface->DrawText(static_cast<const char*>(nullptr), C2DRectangle(0, 0, 200, 60), CTextFormat());
    EXPECT_EQ(0, InkColumns());
}

TEST_F(TextSurface, NoFontMeasuresNothing)
{
    CDIBBitmap other(C2DSize(10, 10), 32);
    std::unique_ptr<IDrawSurface> bare(other.CreateDrawSurface(0));
    EXPECT_EQ(C2DSize(0, 0), bare->MeasureText("abc"));
}

TEST_F(TextSurface, TextIsDrawnInTheTextColour)
{
    surface->SetColor(CColor(0, 0, 255));
    surface->DrawText("Hello", C2DRectangle(0, 0, 200, 60), CTextFormat());
    EXPECT_GT(InkColumns(), 20);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Bits 8 to 23 are green and red. They must be 0 even where the edge of a letter
            // covers a pixel in part and blue and alpha take values in between.
            const uint32_t w = Word(bitmap, x, y);
            EXPECT_EQ(0u, (w >> 8) & 0xFFFF) << x << "," << y;
        }
}

TEST_F(TextSurface, BoldCopyIsBolder)
{
    const C2DSize plain = surface->MeasureText("Wide words");
    CFont bold(font);
    bold.SetWeight(700);
    surface->SetFont(bold);
    EXPECT_EQ(uint32_t(kNativeFontBoldTrait), NativeFontGetSymbolicTraits(bold.GetNativeFont()));
    EXPECT_GT(surface->MeasureText("Wide words").cx, plain.cx);
}

TEST_F(TextSurface, MultiLineTextIsMeasuredAndDrawnLineByLine)
{
    const CTextFormat multi(0, CTextFormat::kTop, CTextFormat::kLeft);
    const C2DSize one = surface->MeasureText("first line");
    const C2DSize two = surface->MeasureText("first line\nsecond", multi, 0);
    // The wider line decides the width, here the first, and each line adds the height of one.
    EXPECT_EQ(one.cx, two.cx);
    EXPECT_EQ(2 * one.cy, two.cy);
    surface->SetColor(CColor(255, 255, 255));
    surface->DrawText("first\nsecond", C2DRectangle(0, 0, 200, 60), multi);
    int inkInLowerLine = 0;
    for (int y = one.cy; y < 2 * one.cy && y < 60; ++y)
        for (int x = 0; x < 200; ++x)
            inkInLowerLine += Word(bitmap, x, y) != 0;
    EXPECT_GT(inkInLowerLine, 0);
}

TEST_F(TextSurface, WordBreakWrapsBetweenWordsWithinTheWidth)
{
    const CTextFormat wrap(CTextFormat::kWordBreak, CTextFormat::kTop, CTextFormat::kLeft);
    const int line = surface->MeasureText("drift").cy;
    // The exact width of two words, so that limit keeps them on one line and limit - 1 parts them:
    // two lines become three.
    const int limit = surface->MeasureText("drift slowly").cx;
    struct Case
    {
        const char* text;
        int width;
        int lines;
    } cases[] = {
        // The words that fit share a line.
        {"drift slowly around", limit, 2},
        {"drift slowly around", limit - 1, 3},
        // Spaces at a break are dropped.
        {"drift slowly   around ", limit, 2},
        // A word wider than the width stands alone; line feeds still break.
        {"unbreakablewordhere x", 10, 2},
        {"drift slowly\naround", limit, 2},
        // No width: no breaking.
        {"drift slowly around", 0, 1},
    };
    for (const Case& c : cases) {
        const C2DSize size = surface->MeasureText(c.text, wrap, c.width);
        EXPECT_EQ(c.lines * line, size.cy) << c.text << " in " << c.width;
        // The cases of width 10 and 0 are left out: one holds a word wider than its width, the
        // other sets no width.
        if (c.width >= limit - 1) {
            EXPECT_LE(size.cx, c.width) << c.text;
        }
    }
    // Without the word-break bit the width is not used.
    EXPECT_EQ(line, surface->MeasureText("drift slowly around", CTextFormat(0), limit).cy);

    // Drawn the same: ink on the third line and none beyond the width.
    surface->SetColor(CColor(255, 255, 255));
    surface->DrawText("drift slowly around", C2DRectangle(0, 0, limit - 1, 60), wrap);
    int inkOnThirdLine = 0, inkBeyond = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool ink = Word(bitmap, x, y) != 0;
            inkOnThirdLine += ink && y >= 2 * line && y < 3 * line;
            // Counts from beyond column limit, so ink in the two columns next to the rectangle's
            // edge is tolerated.
            inkBeyond += ink && x > limit;
        }
    EXPECT_GT(inkOnThirdLine, 0);
    EXPECT_EQ(0, inkBeyond);
}

// Texts take the frame's text budget by their bytes; a text is measured and drawn up to its first
// kMaxTextBytes bytes, cut before a character.
TEST_F(TextSurface, TextsStayWithinTheirBudgets)
{
    surface->SetColor(CColor(255, 255, 255));
    // A byte a character up to 16 pixels high; a taller font's glyphs cost the square of the times it is
    // taller (a skin's two letters in each of 16,384 sizes took minutes to draw).
    const struct
    {
        const char* what;
        int height;
        // Hello is 5 bytes. Up to a height of 16 it costs 5; at 32 the font is twice as tall, so
        // each byte costs 4 and the text 20; at 64 it is four times as tall, 16 a byte and 80 in
        // all. The cases that must not draw have one less than the cost.
        int64_t budget;
        bool drawn;
    } cases[] = {{"within", 12, 5, true}, {"past", 12, 4, false}, {"as tall as a byte pays for", 16, 5, true},
        {"twice as tall, within", 32, 5 * 4, true}, {"twice as tall, past", 32, 5 * 4 - 1, false},
        {"a large heading, within", 64, 5 * 16, true}, {"a large heading, past", 64, 5 * 16 - 1, false}};
    for (const auto& c : cases) {
        // Ink of the case before would pass for ink of this one.
        bitmap.Clear();
        font.SetHeight(c.height);
        surface->SetFont(font);
        const int64_t before = CFrameDrawBudget::GetSkippedDraws();
        {
            // The pixel budget is left at kMaxFramePixels so that the text budget alone decides.
            const CFrameDrawBudget frame(CFrameDrawBudget::kMaxFramePixels, c.budget);
            surface->DrawText("Hello", C2DRectangle(0, 0, 200, 60), CTextFormat());
        }
        EXPECT_EQ(c.drawn, InkColumns() > 0) << c.what;
        EXPECT_EQ(c.drawn ? 0 : 1, CFrameDrawBudget::GetSkippedDraws() - before) << c.what;
    }
    font.SetHeight(16);
    surface->SetFont(font);

    // One byte short of the limit. The two-byte character that follows would have its first byte
    // inside and its second past the end, so the cut has to go before it and both measures agree.
    const std::string kept(CDrawSurface::kMaxTextBytes - 1, 'x');
    const C2DSize size = surface->MeasureText(kept.c_str());
    EXPECT_GT(size.cx, 0);
    // A two-byte character across the end is left out, and with it all that follows.
    EXPECT_EQ(size, surface->MeasureText((kept + "\xC3\xA9" + std::string(60000, 'x')).c_str()));
    const CTextFormat wrap(CTextFormat::kWordBreak, CTextFormat::kTop, CTextFormat::kLeft);
    std::string words;
    while (words.size() < 65000)
        words += "drift ";
    // Broken into lines, the long text must measure the same as its first kMaxTextBytes bytes
    // alone.
    EXPECT_EQ(surface->MeasureText(words.substr(0, CDrawSurface::kMaxTextBytes).c_str(), wrap, 150),
        surface->MeasureText(words.c_str(), wrap, 150));
}

TEST_F(TextSurface, EscapementOfNinetySwapsTheMeasure)
{
    const C2DSize flat = surface->MeasureText("rotated");
    CFont turned(font);
    turned.SetEscapement(90.0f);
    surface->SetFont(turned);
    const C2DSize up = surface->MeasureText("rotated");
    // A quarter turn makes the width the height and the other way round; the 1 allows for
    // rounding.
    EXPECT_NEAR(flat.cx, up.cy, 1);
    EXPECT_NEAR(flat.cy, up.cx, 1);
}

TEST_F(TextSurface, OpaqueBackgroundFillsTheTextBox)
{
    surface->SetTextBackgroundTransparent(false);
    surface->SetFillColor(CColor(0, 255, 0));
    surface->DrawText("x", C2DPoint(10, 10));
    // The point (10, 10) is the top left corner of the text box, which takes the fill colour and
    // not the text colour.
    EXPECT_EQ(kGreen, Word(bitmap, 10, 10));
}

TEST(MeasureTextWithFont, LeavesTheFontOnAGivenSurface)
{
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(20);
    const C2DSize alone = Morvik::Graphics::MeasureTextWithFont("abc", CTextFormat(), 0, &font, nullptr);
    EXPECT_GT(alone.cx, 0);
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    EXPECT_EQ(alone, Morvik::Graphics::MeasureTextWithFont("abc", CTextFormat(), 0, &font, surface.get()));
    // This surface was never given a font directly; without the one left by the call above it
    // would measure 0 x 0.
    EXPECT_EQ(alone, surface->MeasureText("abc"));
}

// Measuring without a surface gives what a new surface given the font measures.
TEST(MeasureTextWithFont, WithoutASurfaceMeasuresAsASurfaceHoldingTheFont)
{
    struct SCase
    {
        const char* what;
        const char* text;
        int flags;
        int width;
        float escapement;
    };
    const SCase cases[] = {
        {"one line", "Delay 12.5 ms", CTextFormat::kSingleLine, 0, 0.0f},
        {"one line turned", "Delay 12.5 ms", CTextFormat::kSingleLine, 0, 30.0f},
        {"lines", "first line\nsecond, longer line", 0, 0, 0.0f},
        {"lines broken between words", "several words that break within the width", CTextFormat::kWordBreak, 60, 0.0f},
        {"lines turned", "first\nsecond", 0, 0, 90.0f},
        {"empty", "", CTextFormat::kSingleLine, 0, 0.0f},
        {"no text", nullptr, 0, 0, 0.0f},
        {"not UTF-8", "\xff\xfe", 0, 0, 0.0f},
    };
    // The two ways are compared with each other, not with fixed sizes, so the test does not depend
    // on what the installed font measures. The 2 x 2 bitmap is far smaller than the texts, which
    // must not matter for measuring.
    for (const SCase& c : cases) {
        CFont font;
        font.SetFaceName("DejaVu Sans");
        font.SetHeight(17);
        font.SetEscapement(c.escapement);
        CTextFormat format;
        format.flags = c.flags;
        CDIBBitmap bitmap(C2DSize(2, 2), 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        surface->SetFont(font);
        EXPECT_EQ(surface->MeasureText(c.text, format, c.width),
            Morvik::Graphics::MeasureTextWithFont(c.text, format, c.width, &font, nullptr))
            << c.what;
    }
    // With neither a font nor a surface to take one from, the size is zero.
    EXPECT_EQ(C2DSize(), Morvik::Graphics::MeasureTextWithFont("abc", CTextFormat(), 0, nullptr, nullptr));
}

TEST(DrawSurface, ZeroSizeAndNullContexts)
{
    EXPECT_EQ(nullptr, Morvik::Graphics::CreateDrawSurface(nullptr));
    // Built directly on null the surface exists, unlike the one CreateDrawSurface refuses to make,
    // and its calls must do nothing. RestoreState is also called with no saved state.
    CDrawSurface detached(nullptr);
    detached.DrawLine(C2DPoint(0, 0), C2DPoint(1, 1));
    detached.FillRect(C2DRectangle(0, 0, 4, 4));
    detached.DrawText("a", C2DPoint(0, 0));
    detached.RestoreState();
    EXPECT_EQ(nullptr, detached.GetBitmap());
    EXPECT_EQ(C2DRectangle(0, 0, 0, 0), detached.GetClipBox());
}

} // namespace
