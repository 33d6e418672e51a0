#include <memory>
#include <thread>
#include <vector>

#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CImageGraphics.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/CMultiFilmStripDrawer.h"
#include "framework/graphics/CMultiImageDrawer.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CColorDrawer;
using Morvik::Graphics::CDIBBitmap;
using Morvik::Graphics::CFrameDrawBudget;
using Morvik::Graphics::CImageGraphics;
using Morvik::Graphics::CKeptBitmap;
using Morvik::Graphics::CMultiFilmStripDrawer;
using Morvik::Graphics::CMultiImageDrawer;
using Morvik::Graphics::CSharedImage;
using Morvik::Graphics::CSimple2DRegion;

// A drawer with its two events counted.
template <class T>
class CWatched : public T
{
public:
    CWatched()
    {
        this->GetSizeEventProvider().AddListener(sizes);
        this->GetRedrawEventProvider().AddListener(redraws);
    }
    ~CWatched() override
    {
        this->GetSizeEventProvider().RemoveListener(&sizes);
        this->GetRedrawEventProvider().RemoveListener(&redraws);
    }
    CCounter sizes;
    CRedrawRecorder redraws;
};

class CWatchedColor : public CColorDrawer
{
public:
    CWatchedColor(bool hit) : CColorDrawer(CColor(1, 2, 3), hit)
    {
        GetSizeEventProvider().AddListener(sizes);
        GetRedrawEventProvider().AddListener(redraws);
    }
    ~CWatchedColor() override
    {
        GetSizeEventProvider().RemoveListener(&sizes);
        GetRedrawEventProvider().RemoveListener(&redraws);
    }
    CCounter sizes;
    CRedrawRecorder redraws;
};

TEST(GraphicsBase, SetSizeClampsAndFiresOnRequestChange)
{
    CWatchedColor drawer(true);
    drawer.SetSize(C2DSize(-3, 5));
    EXPECT_EQ(C2DSize(0, 5), drawer.GetSize());
    EXPECT_EQ(1, drawer.sizes.count);
    drawer.SetSize(C2DSize(0, 5));
    EXPECT_EQ(1, drawer.sizes.count);
    CWatchedColor empty(true);
    empty.SetSize(C2DSize(-1, 0));
    EXPECT_EQ(C2DSize(0, 0), empty.GetSize());
    EXPECT_EQ(1, empty.sizes.count);
    EXPECT_TRUE(empty.redraws.rects.empty());
}

TEST(ColorDrawer, RedrawsOnlyOnAColourChange)
{
    CWatchedColor drawer(true);
    drawer.SetSize(C2DSize(7, 9));
    drawer.SetColor(CColor(1, 2, 3));
    EXPECT_TRUE(drawer.redraws.rects.empty());
    drawer.SetColor(CColor(1, 2, 4));
    ASSERT_EQ(1u, drawer.redraws.rects.size());
    EXPECT_EQ(C2DRectangle(0, 0, 7, 9), drawer.redraws.rects[0]);
}

TEST(ColorDrawer, HitTestIsTheFlagAlone)
{
    CColorDrawer no(CColor(), false), yes(CColor(), true);
    no.SetSize(C2DSize(10, 10));
    EXPECT_FALSE(no.HitTest(C2DPoint(5, 5)));
    EXPECT_TRUE(yes.HitTest(C2DPoint(50, -5)));
    EXPECT_FALSE(yes.IsTransparent());
}

TEST(ColorDrawer, FillsTheRegionBoundsEvenPastItsRectangle)
{
    CColorDrawer drawer(CColor(0, 0, 255), true);
    drawer.SetSize(C2DSize(4, 4));
    CRecordingSurface surface;
    CSimple2DRegion region(C2DRectangle(2, 2, 10, 1));
    drawer.Draw(surface, &region);
    drawer.Draw(surface, nullptr);
    ASSERT_EQ(2u, surface.fills.size());
    EXPECT_EQ(C2DRectangle(2, 2, 10, 1), surface.fills[0]);
    EXPECT_EQ(C2DRectangle(0, 0, 4, 4), surface.fills[1]);
    Morvik::Graphics::CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> real(bitmap.CreateDrawSurface(0));
    drawer.Draw(*real, nullptr);
    EXPECT_EQ(0xFF0000FFu, Word(bitmap, 3, 3));
}

// A picture whose every pixel differs, translucent where asked.
CSharedImage* Pattern(int width, int height, bool translucent)
{
    std::vector<uint32_t> words(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words[y * width + x] = translucent ? 0x80000000u | uint32_t(x * 7 % 128) << 8 | uint32_t(y * 5 % 128)
                                               : 0xFF000000u | uint32_t(x * 9 % 256) << 8 | uint32_t(y * 13 % 256);
    return new CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32));
}

// Tiled pictures come out as copies placed one by one would: each copy on the drawer's grid, whatever the
// region, its offset, the picture's opacity or the size of the tile against the area.
TEST(ImageGraphics, TiledPicturesShowWhatCopiesPlacedOneByOneShow)
{
    const struct
    {
        const char* what;
        C2DSize tile;
        C2DRectangle region;
        C2DPoint offset;
        int alpha;
        bool translucent;
        C2DSize bitmap;
    } cases[] = {
        {"a region across copies", C2DSize(10, 10), C2DRectangle(15, 5, 20, 10), C2DPoint(), -1, false,
            C2DSize(40, 20)},
        {"left of and above the origin", C2DSize(10, 10), C2DRectangle(-3, -12, 5, 4), C2DPoint(20, 20), -1, false,
            C2DSize(40, 40)},
        {"a one-pixel tile", C2DSize(1, 1), C2DRectangle(0, 0, 300, 200), C2DPoint(), -1, false, C2DSize(300, 200)},
        {"a dither tile behind a large window", C2DSize(2, 2), C2DRectangle(0, 0, 1600, 1200), C2DPoint(), -1, false,
            C2DSize(1600, 1200)},
        {"a translucent picture at half opacity", C2DSize(7, 3), C2DRectangle(2, 1, 33, 17), C2DPoint(3, 2), 128, true,
            C2DSize(40, 24)},
        {"an area past the bitmap", C2DSize(5, 6), C2DRectangle(-8, -9, 60, 70), C2DPoint(), -1, false,
            C2DSize(30, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CSharedImage> tile(Pattern(c.tile.cx, c.tile.cy, c.translucent));
        CImageGraphics drawer;
        if (c.alpha < 0)
            drawer.SetImage(*tile, nullptr);
        else
            drawer.SetAlphaImage(*tile, nullptr, uint8_t(c.alpha));
        drawer.SetDrawMode(CImageGraphics::kTiled);
        CDIBBitmap tiled(c.bitmap, 32), placed(c.bitmap, 32);
        for (CDIBBitmap* bitmap : {&tiled, &placed}) {
            std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap->CreateDrawSurface(0));
            surface->SetFillColor(CColor(30, 60, 90));
            surface->FillRect(C2DRectangle(C2DPoint(), c.bitmap));
            surface->Translate(c.offset);
            if (bitmap == &tiled) {
                CSimple2DRegion region(c.region);
                drawer.Draw(*surface, &region);
                continue;
            }
            surface->ClipToRect(c.region);
            const auto first = [](int at, int size) { return (at >= 0 ? at / size : (at - size + 1) / size) * size; };
            for (int y = first(c.region.y, c.tile.cy); y < c.region.y + c.region.cy; y += c.tile.cy)
                for (int x = first(c.region.x, c.tile.cx); x < c.region.x + c.region.cx; x += c.tile.cx) {
                    if (c.alpha < 0)
                        surface->DrawImage(*tile, C2DPoint(), C2DPoint(x, y), c.tile);
                    else
                        surface->DrawImageAlpha(*tile, C2DPoint(), C2DPoint(x, y), c.tile, uint8_t(c.alpha));
                }
        }
        int differing = 0;
        for (int y = 0; y < c.bitmap.cy; ++y)
            for (int x = 0; x < c.bitmap.cx; ++x)
                differing += Word(tiled, x, y) != Word(placed, x, y);
        EXPECT_EQ(0, differing);
        EXPECT_NE(Word(placed, 0, 0), 0u);
    }
}

// A frame that ends early (the session is closing) draws no tiled picture: the copies are one paint, which
// the ending frame skips as past its budget; a frame not ending draws them all.
TEST(ImageGraphics, TiledModeDrawsNothingOnceTheFrameEnds)
{
    std::unique_ptr<CSharedImage> tile(Solid(10, 10, 0xFFFF0000u));
    CImageGraphics drawer;
    drawer.SetImage(*tile, nullptr);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    CSimple2DRegion region(C2DRectangle(0, 0, 100, 100));
    static int s_asked = 0;
    const struct
    {
        int endAfter; // asks answered "not ending"
        uint32_t shown;
    } cases[] = {{0, 0u}, {1000, 0xFFFF0000u}};
    for (const auto& c : cases) {
        static int s_endAfter = 0;
        s_asked = 0;
        s_endAfter = c.endAfter;
        CDIBBitmap bitmap(C2DSize(100, 100), 32);
        std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        {
            CFrameDrawBudget frame;
            frame.EndWhen([] { return ++s_asked > s_endAfter; });
            drawer.Draw(*surface, &region);
        }
        EXPECT_EQ(c.shown, Word(bitmap, 0, 0)) << c.endAfter;
        EXPECT_EQ(c.shown, Word(bitmap, 99, 99)) << c.endAfter;
    }
}

// The frame pays for the area a tiled picture covers inside the clip, not for its copies: a one-pixel tile
// over a large area costs that area once, and past the budget the picture is skipped.
TEST(ImageGraphics, ATiledPictureIsChargedTheAreaItCovers)
{
    std::unique_ptr<CSharedImage> tile(Solid(1, 1, 0xFFFF0000u));
    CImageGraphics drawer;
    drawer.SetImage(*tile, nullptr);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    drawer.SetSize(C2DSize(4096, 4096));
    CDIBBitmap bitmap(C2DSize(64, 32), 32);
    for (const int64_t budget : {int64_t(64 * 32), int64_t(64 * 32 - 1)}) {
        SCOPED_TRACE(budget);
        bitmap.Clear();
        std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        const CFrameDrawBudget frame(budget);
        const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
        drawer.Draw(*surface, nullptr);
        const bool fits = budget >= 64 * 32;
        EXPECT_EQ(fits ? 0 : 1, CFrameDrawBudget::GetSkippedDraws() - skipped);
        EXPECT_EQ(fits ? 0xFFFF0000u : 0u, Word(bitmap, 63, 31));
        // What is left is what the area inside the clip did not take.
        EXPECT_EQ(fits, !CFrameDrawBudget::TakePixels(1));
    }
}

TEST(ImageGraphics, TiledHitTestTakesTheRemainder)
{
    std::unique_ptr<CSharedImage> tile(Solid(10, 10));
    CImageGraphics drawer;
    drawer.SetImage(*tile, nullptr);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(-1, 3)));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(25, 13)));
    CImageGraphics none;
    none.SetDrawMode(CImageGraphics::kTiled);
    EXPECT_FALSE(none.HitTest(C2DPoint(0, 0)));
    CRecordingSurface surface;
    none.Draw(surface, nullptr);
    EXPECT_TRUE(surface.images.empty());
    EXPECT_TRUE(none.IsTransparent());
}

TEST(ImageGraphics, DrawModeRedrawsOnlyOnChange)
{
    CWatched<CImageGraphics> drawer;
    drawer.SetDrawMode(0);
    EXPECT_TRUE(drawer.redraws.rects.empty());
    drawer.SetDrawMode(7);
    EXPECT_EQ(1u, drawer.redraws.rects.size());
}

// Shows the picture stretched over a drawer of the size, as an opaque or a blended element.
void Stretch(CImageGraphics& drawer, CSharedImage& picture, const C2DSize& size, bool blended = false)
{
    if (blended)
        drawer.SetAlphaImage(picture, nullptr, 255);
    else
        drawer.SetImage(picture, nullptr);
    drawer.SetDrawMode(CImageGraphics::kStretched);
    drawer.SetSize(size);
}

TEST(ImageGraphics, StretchedCacheIsRebuiltOnlyWhenNeeded)
{
    std::unique_ptr<CSharedImage> picture(Solid(2, 2, 0xFF00FF00u));
    CImageGraphics drawer;
    Stretch(drawer, *picture, C2DSize(8, 6));
    EXPECT_TRUE(drawer.HitTest(C2DPoint(100, 100)));
    Morvik::Graphics::CDIBBitmap target(C2DSize(8, 6), 32);
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(target.CreateDrawSurface(0));
    drawer.Draw(*surface, nullptr);
    EXPECT_EQ(0xFF00FF00u, Word(target, 7, 5));
    CRecordingSurface recorder;
    drawer.Draw(recorder, nullptr);
    ASSERT_EQ(1u, recorder.bitmaps.size());
    EXPECT_EQ(C2DRectangle(0, 0, 8, 6), recorder.bitmaps[0]);
    EXPECT_EQ(0, recorder.alphaBitmaps);
}

// A picture of colours and coverage that change from pixel to pixel, so that a scaling shows in every pixel.
CSharedImage* Gradient(int width, int height, bool translucent)
{
    std::vector<uint32_t> words(width * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t alpha = translucent ? 0x40 + 0x20 * uint32_t((x + y) % 6) : 0xFF;
            const uint32_t blue = alpha * uint32_t(x) / uint32_t(width), green = alpha * uint32_t(y) / uint32_t(height);
            words[y * width + x] = alpha << 24 | (alpha - blue) << 16 | green << 8 | blue;
        }
    return new CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32));
}

// A target over a background the picture's translucent pixels blend with.
struct SBackground
{
    SBackground(const C2DSize& size) : bitmap(size, 32), surface(bitmap.CreateDrawSurface(0))
    {
        surface->SetFillColor(CColor(0x20, 0x40, 0x60));
        surface->FillRect(C2DRectangle(C2DPoint(), size));
    }
    CDIBBitmap bitmap;
    std::unique_ptr<Morvik::Graphics::IDrawSurface> surface;
};

// Stretched pictures keep their scaled copies while all kept bitmaps fit their budget; the ones past it
// scale the picture each time they are drawn, to the same pixels, whole or a region; every copy let go
// gives its bytes back. Each drawer shows a picture of its own (of the same pixels): drawers of one picture
// share a copy.
TEST(ImageGraphics, StretchedPicturesPastWhatKeptBitmapsHoldDrawUnkeptWithTheSamePixels)
{
    ASSERT_EQ(CKeptBitmap::GetHeldBytes(), 0);
    // Kept bitmaps never drawn into (their pages are never touched) leave room for three drawers of 128 x 32.
    const C2DSize size(128, 32);
    CKeptBitmap fillers[2];
    bool made = false;
    ASSERT_NE(fillers[0].Keep(C2DSize(4096, 4096), made), nullptr);
    ASSERT_NE(fillers[1].Keep(C2DSize(4096, 4096 - 3), made), nullptr);
    ASSERT_EQ(CKeptBitmap::kMaxHeldBytes - CKeptBitmap::GetHeldBytes(), 3 * 128 * 32 * 4);

    for (const bool translucent : {false, true}) {
        SCOPED_TRACE(translucent ? "translucent" : "opaque");
        std::vector<std::unique_ptr<CSharedImage>> pictures;
        std::vector<std::unique_ptr<CImageGraphics>> drawers;
        std::vector<bool> kept;
        std::vector<std::unique_ptr<SBackground>> whole, parts;
        const CSimple2DRegion region(C2DRectangle(50, 7, 31, 11));
        for (int i = 0; i < 5; ++i) {
            pictures.emplace_back(Gradient(37, 23, translucent));
            drawers.emplace_back(new CImageGraphics());
            Stretch(*drawers.back(), *pictures.back(), size, translucent);
            whole.emplace_back(new SBackground(size));
            drawers.back()->Draw(*whole.back()->surface, nullptr);
            parts.emplace_back(new SBackground(size));
            drawers.back()->Draw(*parts.back()->surface, &region);
            kept.push_back(drawers.back()->HasCache());
        }
        EXPECT_EQ(kept, std::vector<bool>({true, true, true, false, false}));
        EXPECT_EQ(CKeptBitmap::GetHeldBytes(), CKeptBitmap::kMaxHeldBytes);
        for (int i = 3; i < 5; ++i)
            for (int y = 0; y < size.cy; ++y)
                for (int x = 0; x < size.cx; ++x) {
                    ASSERT_EQ(Word(whole[i]->bitmap, x, y), Word(whole[0]->bitmap, x, y))
                        << i << ": " << x << ", " << y;
                    ASSERT_EQ(Word(parts[i]->bitmap, x, y), Word(parts[0]->bitmap, x, y))
                        << i << ": " << x << ", " << y;
                }
        EXPECT_NE(Word(whole[0]->bitmap, 127, 31), Word(whole[0]->bitmap, 0, 0));
        EXPECT_NE(Word(parts[0]->bitmap, 60, 10), Word(parts[0]->bitmap, 0, 0));

        // Once room is made, the next draw keeps a copy; a drawer of another size keeps one of that size.
        drawers[0].reset();
        drawers[3]->Draw(*whole[3]->surface, nullptr);
        EXPECT_TRUE(drawers[3]->HasCache());
        drawers[1]->SetSize(C2DSize(64, 32));
        drawers[1]->Draw(*whole[1]->surface, nullptr);
        EXPECT_EQ(CKeptBitmap::GetHeldBytes(), CKeptBitmap::kMaxHeldBytes - 64 * 32 * 4);
        drawers.clear();
        EXPECT_EQ(CKeptBitmap::GetHeldBytes(), CKeptBitmap::kMaxHeldBytes - 3 * 128 * 32 * 4);
    }
    for (CKeptBitmap& filler : fillers)
        filler.Reset();
    EXPECT_EQ(CKeptBitmap::GetHeldBytes(), 0);
}

// Drawers of one picture at one size share its scaled copy: a strip of thumbnails of the largest picture scales
// it once and holds one copy, and draws whole in one frame, as many thumbnails as a skin would show. Each other
// size is scaled and paid for anew: thumbnails of as many sizes stop at the frame's budget.
TEST(ImageGraphics, ThumbnailsOfOnePictureShareTheirScaledCopy)
{
    const int side = 4096;
    static_assert(int64_t(side) * side <= Morvik::Limits::kPicturePixels, "the largest picture admitted");
    std::unique_ptr<CSharedImage> picture(Solid(side, side, 0xFFFF0000u));
    const struct
    {
        const char* what;
        int count;
        int widening; // pixels each thumbnail is wider than the one before
        int drawn;
        int copies;
    } cases[] = {
        {"eight of 200 x 200", 8, 0, 8, 1},
        {"two hundred of 200 x 200", 200, 0, 200, 1},
        {"eight, each a pixel wider", 8, 1, 6, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int64_t held = CKeptBitmap::GetHeldBytes(), skipped = CFrameDrawBudget::GetSkippedDraws();
        std::vector<std::unique_ptr<CImageGraphics>> drawers;
        int drawn = 0;
        {
            const CFrameDrawBudget frame;
            for (int i = 0; i < c.count; ++i) {
                const C2DSize size(200 + i * c.widening, 200);
                drawers.emplace_back(new CImageGraphics());
                Stretch(*drawers.back(), *picture, size);
                SBackground target(size);
                drawers.back()->Draw(*target.surface, nullptr);
                drawn += Word(target.bitmap, size.cx / 2, 100) == 0xFFFF0000u;
            }
        }
        EXPECT_EQ(c.drawn, drawn);
        const bool someSkipped = c.drawn < c.count;
        EXPECT_EQ(someSkipped, CFrameDrawBudget::GetSkippedDraws() > skipped);
        if (c.copies >= 0) {
            EXPECT_EQ(c.copies * 200 * 200 * 4, CKeptBitmap::GetHeldBytes() - held);
        }
        drawers.clear();
        EXPECT_EQ(held, CKeptBitmap::GetHeldBytes());
    }
}

// A copy is of one width and one height: thumbnails of one picture at one width and two heights, or two widths and
// one height, hold a copy each, each the size it shows.
TEST(ImageGraphics, ThumbnailsOfOneWidthAndTwoHeightsHoldTwoCopies)
{
    std::unique_ptr<CSharedImage> picture(Solid(400, 400, 0xFFFF0000u));
    const C2DSize pairs[][2] = {{C2DSize(200, 200), C2DSize(200, 100)}, {C2DSize(200, 100), C2DSize(100, 100)}};
    for (const auto& sizes : pairs) {
        const int64_t held = CKeptBitmap::GetHeldBytes();
        std::vector<std::unique_ptr<CImageGraphics>> drawers;
        {
            const CFrameDrawBudget frame;
            for (const C2DSize& size : sizes) {
                drawers.emplace_back(new CImageGraphics());
                Stretch(*drawers.back(), *picture, size);
                SBackground target(size);
                drawers.back()->Draw(*target.surface, nullptr);
                EXPECT_EQ(0xFFFF0000u, Word(target.bitmap, size.cx - 1, size.cy - 1)) << size.cx << " x " << size.cy;
                EXPECT_TRUE(drawers.back()->HasCache()) << size.cx << " x " << size.cy;
            }
        }
        EXPECT_EQ(
            int64_t(sizes[0].cx * sizes[0].cy + sizes[1].cx * sizes[1].cy) * 4, CKeptBitmap::GetHeldBytes() - held)
            << sizes[1].cx << " x " << sizes[1].cy;
        drawers.clear();
        EXPECT_EQ(held, CKeptBitmap::GetHeldBytes());
    }
}

// Windows painted on threads of their own, each of its own pictures, make and let go of their pictures' scaled
// copies at once: each thread's drawers share the copies of its pictures and find them whole, and the last
// drawer let go frees them.
TEST(ImageGraphicsThreads, DrawersOnTwoThreadsShareTheCopiesOfTheirOwnPictures)
{
    const int64_t held = CKeptBitmap::GetHeldBytes();
    const auto paint = [](uint32_t colour, int* drawn) {
        std::unique_ptr<CSharedImage> picture(Solid(300, 300, colour));
        for (int round = 0; round < 20; ++round) {
            CImageGraphics drawers[2];
            const CFrameDrawBudget frame;
            for (CImageGraphics& drawer : drawers) {
                Stretch(drawer, *picture, C2DSize(40, 30));
                SBackground target(C2DSize(40, 30));
                drawer.Draw(*target.surface, nullptr);
                *drawn += Word(target.bitmap, 39, 29) == colour;
            }
        }
    };
    int drawn[2] = {0, 0};
    std::thread other(paint, 0xFF00FF00u, &drawn[1]);
    paint(0xFFFF0000u, &drawn[0]);
    other.join();
    EXPECT_EQ(40, drawn[0]);
    EXPECT_EQ(40, drawn[1]);
    EXPECT_EQ(held, CKeptBitmap::GetHeldBytes());
}

// A frame whose budget skips scaling the picture leaves nothing to be shown later: the next frame scales it.
TEST(ImageGraphics, AStretchedPictureTheFrameSkippedIsScaledInTheNextFrame)
{
    std::unique_ptr<CSharedImage> picture(Solid(2, 2, 0xFF00FF00u));
    CImageGraphics drawer;
    Stretch(drawer, *picture, C2DSize(8, 6));
    for (const int64_t pixels : {int64_t(10), CFrameDrawBudget::kMaxFramePixels}) {
        SBackground target(C2DSize(8, 6));
        const CFrameDrawBudget frame(pixels);
        drawer.Draw(*target.surface, nullptr);
        EXPECT_EQ(pixels == 10 ? 0xFF204060u : 0xFF00FF00u, Word(target.bitmap, 7, 5)) << pixels;
    }
}

// A picture whose every use lets another thread's frame skip a draw: it moves what the whole process counts
// while this thread draws it.
class CSkippedElsewhereImage : public CSharedImage
{
public:
    explicit CSkippedElsewhereImage(NativeImageRef image) : CSharedImage(image) { }
    NativeImageRef GetNativeHandle() override
    {
        std::thread([] {
            const CFrameDrawBudget frame(0);
            CFrameDrawBudget::TakePixels(1);
        }).join();
        return CSharedImage::GetNativeHandle();
    }
    Morvik::Graphics::ISharedImage* CreateShare() const override
    {
        return new CSkippedElsewhereImage(NativeImageRetain(CSharedImage::GetNativeHandle()));
    }
};

// Only what this drawer drew decides whether its scaled copy is whole: draws skipped meanwhile on other
// threads leave it kept.
TEST(ImageGraphics, DrawsSkippedOnAnotherThreadLeaveTheScaledCopyKept)
{
    std::unique_ptr<CSharedImage> solid(Solid(2, 2, 0xFF00FF00u));
    CSkippedElsewhereImage picture(NativeImageRetain(solid->GetNativeHandle()));
    CImageGraphics drawer;
    Stretch(drawer, picture, C2DSize(8, 6));
    const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
    Morvik::Graphics::IBitmap* copy = drawer.UpdateStretchedBitmap();
    ASSERT_LT(skipped, CFrameDrawBudget::GetSkippedDraws()) << "another thread skipped a draw meanwhile";
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(0xFF00FF00u, Word(*copy, 7, 5));
    EXPECT_EQ(copy, drawer.UpdateStretchedBitmap()) << "kept, not scaled again";
}

// A picture set in place of another is scaled into a cleared copy: nothing of the old one shows through.
TEST(ImageGraphics, AStretchedPictureReplacedByATranslucentOneLeavesNothingOfIt)
{
    std::unique_ptr<CSharedImage> green(Solid(2, 2, 0xFF00FF00u)), clear(Solid(2, 2, 0u));
    CImageGraphics drawer;
    Stretch(drawer, *green, C2DSize(8, 6), true);
    SBackground first(C2DSize(8, 6));
    drawer.Draw(*first.surface, nullptr);
    EXPECT_EQ(0xFF00FF00u, Word(first.bitmap, 7, 5));
    drawer.SetAlphaImage(*clear, nullptr, 255);
    SBackground second(C2DSize(8, 6));
    drawer.Draw(*second.surface, nullptr);
    EXPECT_EQ(0xFF204060u, Word(second.bitmap, 7, 5));
}

TEST(ImageGraphics, SizeToImageFollowsThePicture)
{
    std::unique_ptr<CSharedImage> picture(Solid(12, 5));
    CImageGraphics drawer;
    drawer.SizeToImage();
    EXPECT_EQ(C2DSize(0, 0), drawer.GetSize());
    drawer.SetAlphaImage(*picture, nullptr, 200);
    drawer.SizeToImage();
    EXPECT_EQ(C2DSize(12, 5), drawer.GetSize());
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(MultiImage, LargestSizeAndIndexedDraw)
{
    std::unique_ptr<CSharedImage> a(Solid(20, 100)), b(Solid(24, 90));
    CWatched<CMultiImageDrawer> drawer;
    EXPECT_EQ(C2DSize(0, 0), drawer.GetMaxImageSize());
    drawer.m_catalog.SetImagesCount(3);
    drawer.m_catalog.SetImage(0, *a, nullptr);
    drawer.m_catalog.SetImage(1, *b, nullptr);
    drawer.SizeToLargestImage();
    EXPECT_EQ(C2DSize(24, 100), drawer.GetSize());
    drawer.SetImageIndex(1);
    drawer.SetImageIndex(1);
    EXPECT_EQ(1u, drawer.redraws.rects.size());
    CRecordingSurface surface;
    drawer.Draw(surface, nullptr);
    ASSERT_EQ(1u, surface.images.size());
    EXPECT_EQ(b->GetNativeHandle(), surface.images[0].image->GetNativeHandle());
    drawer.SetImageIndex(2);
    EXPECT_FALSE(drawer.HitTest(C2DPoint(1, 1)));
    EXPECT_TRUE(drawer.IsTransparent());
}

TEST(FilmStrip, FrameSourceAndSize)
{
    std::unique_ptr<CSharedImage> strip(Solid(300, 40));
    CMultiFilmStripDrawer drawer;
    drawer.m_catalog.SetImagesCount(1);
    drawer.m_catalog.SetImage(0, *strip, nullptr);
    drawer.m_vertical = 0;
    drawer.m_framesCount = 3;
    drawer.SetFrameIndex(2);
    drawer.SizeToLargestFrame();
    EXPECT_EQ(C2DSize(100, 40), drawer.GetSize());
    CRecordingSurface surface;
    drawer.Draw(surface, nullptr);
    ASSERT_EQ(1u, surface.images.size());
    EXPECT_EQ(C2DPoint(200, 0), surface.images[0].source);
    EXPECT_EQ(C2DSize(100, 40), surface.images[0].size);
    EXPECT_EQ(C2DPoint(0, 0), surface.images[0].destination);
}

TEST(FilmStrip, VerticalFramesStartAtTruncatedRows)
{
    std::unique_ptr<CSharedImage> strip(Solid(10, 64));
    CMultiFilmStripDrawer drawer;
    drawer.m_catalog.SetImagesCount(1);
    drawer.m_catalog.SetImage(0, *strip, nullptr);
    drawer.m_framesCount = 3;
    for (int frame : {0, 1, 2}) {
        drawer.SetFrameIndex(frame);
        EXPECT_EQ(C2DPoint(0, 64 * frame / 3), drawer.GetFrameOffset());
    }
}

TEST(FilmStrip, FrameCountBelowOneCountsAsOne)
{
    std::unique_ptr<CSharedImage> strip(Solid(10, 30));
    CMultiFilmStripDrawer drawer;
    drawer.m_catalog.SetImagesCount(1);
    drawer.m_catalog.SetImage(0, *strip, nullptr);
    for (int count : {0, -4}) {
        drawer.m_framesCount = count;
        drawer.SizeToLargestFrame();
        EXPECT_EQ(C2DSize(10, 30), drawer.GetSize());
        CRecordingSurface surface;
        drawer.Draw(surface, nullptr);
        ASSERT_EQ(1u, surface.images.size());
        EXPECT_EQ(C2DPoint(0, 0), surface.images[0].source);
        EXPECT_TRUE(drawer.HitTest(C2DPoint(9, 29)));
    }
}

TEST(FilmStrip, StripChangeRedrawsOnlyForAnotherPicture)
{
    std::unique_ptr<CSharedImage> one(Solid(10, 30)), two(Solid(10, 30));
    CWatched<CMultiFilmStripDrawer> drawer;
    drawer.m_catalog.SetImagesCount(4);
    drawer.m_catalog.SetImage(0, *one, nullptr);
    drawer.m_catalog.SetImage(1, *one, nullptr);
    drawer.m_catalog.SetImage(2, *two, nullptr);
    drawer.SetImageIndex(1);
    EXPECT_EQ(0u, drawer.redraws.rects.size());
    drawer.SetImageIndex(2);
    EXPECT_EQ(1u, drawer.redraws.rects.size());
    drawer.SetImageIndex(3);
    EXPECT_EQ(2u, drawer.redraws.rects.size());
}

} // namespace
