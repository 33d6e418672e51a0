/*
 * Checks what lines, points, rectangles and fills leave in a bitmap's memory by reading the pixels
 * back. The fixture gives its tests a fresh 16 × 16 bitmap and a surface with a red pen; they draw
 * through the surface and judge the result through At, CountSet and Weight. Integer coordinates
 * are expected to set whole pixels, float coordinates to blend, so the first kind compares exact
 * words and the second mostly the red channel. The layout tests at the end build their own targets
 * to pin down the byte order and packing of other depths.
 */
#include <memory>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/IAdaptedDrawSurface.h"
#include "framework/graphics/SurfaceFactory.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Core::C2DFloatPoint;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CDIBBitmap;
using Morvik::Graphics::IDrawSurface;

// A 32-bit bitmap of 16 × 16 grey-zero pixels with a red pen surface.
class SoftwareSurface : public testing::Test
{
protected:
    SoftwareSurface() : bitmap(C2DSize(16, 16), 32), surface(bitmap.CreateDrawSurface(0))
    {
        surface->SetColor(CColor(255, 0, 0));
    }
    uint32_t At(int x, int y) const { return Word(bitmap, x, y); }
    int CountSet() const
    {
        // Counts non-zero words, so a painted pixel of any colour with alpha 255 counts, even
        // black.
        int n = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                n += At(x, y) != 0;
        return n;
    }
    // The red weight a blended pixel received on a black background.
    int Weight(int x, int y) const { return (At(x, y) >> 16) & 0xFF; }

    // Must stay declared before surface: the constructor creates the surface from it, and reverse
    // destruction lets the surface go first.
    CDIBBitmap bitmap;
    std::unique_ptr<IDrawSurface> surface;
};

TEST_F(SoftwareSurface, IntegerLineSetsTheBresenhamPixels)
{
    // The slope is 1/3, so y is 0.33 at x 1 and rounds to 0, and 0.67 at x 2 and rounds to 1.
    surface->DrawLine(C2DPoint(0, 0), C2DPoint(3, 1));
    for (const C2DPoint& p : {C2DPoint(0, 0), C2DPoint(1, 0), C2DPoint(2, 1), C2DPoint(3, 1)})
        EXPECT_EQ(0xFFFF0000u, At(p.x, p.y)) << p;
    EXPECT_EQ(4, CountSet());
    // The word 0xFFFF0000 lies in memory as blue, green, red, alpha.
    const uint8_t* bytes = bitmap.GetData();
    EXPECT_EQ(0, bytes[0]);
    EXPECT_EQ(0, bytes[1]);
    EXPECT_EQ(255, bytes[2]);
    EXPECT_EQ(255, bytes[3]);
}

TEST_F(SoftwareSurface, DegenerateLineSetsOnePixel)
{
    surface->DrawLine(C2DPoint(5, 6), C2DPoint(5, 6));
    EXPECT_EQ(0xFFFF0000u, At(5, 6));
    EXPECT_EQ(1, CountSet());
}

TEST_F(SoftwareSurface, LinesAreClippedToTheClipEdges)
{
    // Both ends lie left of x 0, so no part of the line reaches the bitmap.
    surface->DrawLine(C2DPoint(-10, 3), C2DPoint(-2, 9));
    EXPECT_EQ(0, CountSet());
    // The clip covers x 2 to 5, which leaves four pixels of the sixteen on row 3; x 6 is the first
    // one outside.
    surface->ClipToRect(C2DRectangle(2, 2, 4, 4));
    surface->DrawLine(C2DPoint(0, 3), C2DPoint(15, 3));
    EXPECT_EQ(4, CountSet());
    EXPECT_EQ(0xFFFF0000u, At(2, 3));
    EXPECT_EQ(0xFFFF0000u, At(5, 3));
    EXPECT_EQ(0u, At(6, 3));
}

TEST_F(SoftwareSurface, TranslateMovesPointsAndOrigin)
{
    CDIBBitmap big(C2DSize(40, 40), 32);
    std::unique_ptr<IDrawSurface> s(big.CreateDrawSurface(0));
    s->Translate(C2DPoint(10, 20));
    EXPECT_EQ(C2DPoint(10, 20), s->GetOrigin());
    s->SetColor(CColor(0, 0, 255));
    s->DrawPoint(C2DPoint(0, 0));
    EXPECT_EQ(0xFF0000FFu, Word(big, 10, 20));
}

TEST_F(SoftwareSurface, ANegativeTranslationPutsLinesOnTheFillsAndInsideTheClip)
{
    // Logical (5, 5) becomes bitmap (5 - 3, 5 - 2) = (2, 3). The fill and the point must agree on
    // that pixel, or the two drawing paths round or shift differently.
    surface->Translate(C2DPoint(-3, -2));
    EXPECT_EQ(C2DPoint(-3, -2), surface->GetOrigin());
    surface->FillRect(C2DRectangle(5, 5, 1, 1));
    const uint32_t fill = At(2, 3);
    EXPECT_NE(0u, fill);
    surface->SetColor(CColor(0, 0, 255));
    surface->DrawPoint(C2DPoint(5, 5));
    EXPECT_EQ(0xFF0000FFu, At(2, 3));
    // A clip ending at x 6 (3 on the bitmap): nothing lands on column 3.
    surface->ClipToRect(C2DRectangle(4, 4, 2, 8));
    // Row 8 lands on bitmap row 6, and the clip's x 4 and 5 land on columns 1 and 2; columns 0 and
    // 3 check both edges.
    surface->DrawLine(C2DPoint(0, 8), C2DPoint(15, 8));
    EXPECT_EQ(0xFF0000FFu, At(1, 6));
    EXPECT_EQ(0xFF0000FFu, At(2, 6));
    EXPECT_EQ(0u, At(3, 6));
    EXPECT_EQ(0u, At(0, 6));
}

TEST_F(SoftwareSurface, PolylineAndPointsIgnoreTooFewPoints)
{
    const C2DPoint one[] = {C2DPoint(1, 1)};
    surface->DrawPolyline(one, 1);
    surface->DrawPoints(one, 0);
    // The cast picks the integer overload, since a bare nullptr would fit the float one as well.
    surface->DrawPolyline(static_cast<const C2DPoint*>(nullptr), 3);
    EXPECT_EQ(0, CountSet());
}

TEST_F(SoftwareSurface, RectOutlineIsRasterised)
{
    // A 3 × 3 outline is nine pixels less the centre, hence 8. The later rectangle has no width
    // and must add nothing.
    surface->DrawRect(C2DRectangle(1, 1, 3, 3));
    EXPECT_EQ(8, CountSet());
    EXPECT_EQ(0u, At(2, 2));
    surface->DrawRect(C2DRectangle(8, 8, 0, 5));
    EXPECT_EQ(8, CountSet());
}

TEST_F(SoftwareSurface, OnePixelRectIsOnePixel)
{
    surface->DrawRect(C2DRectangle(4, 7, 1, 1));
    EXPECT_EQ(0xFFFF0000u, At(4, 7));
    EXPECT_EQ(1, CountSet());
}

TEST_F(SoftwareSurface, FloatPointWeightsAreBilinear)
{
    // The expected values follow weight * 255 >> 8: a full weight of 255 gives 254, three quarters
    // (191) gives 190 and one quarter (63) gives 62.
    surface->DrawPoint(C2DFloatPoint(5.0f, 5.0f));
    EXPECT_EQ(254, Weight(5, 5));
    EXPECT_EQ(0, Weight(6, 6));
    EXPECT_EQ(0, Weight(6, 5));
    surface->DrawPoint(C2DFloatPoint(9.25f, 9.0f));
    EXPECT_GT(Weight(9, 9), Weight(10, 9));
    EXPECT_EQ(190, Weight(9, 9));
    EXPECT_EQ(62, Weight(10, 9));
}

TEST_F(SoftwareSurface, FloatPointNeverTouchesTheOuterClipRows)
{
    surface->DrawPoint(C2DFloatPoint(0.0f, 0.0f));
    EXPECT_EQ(0u, At(0, 0));
}

TEST_F(SoftwareSurface, FloatLineOnARowIsOpaqueInsideAndHalfAtTheEnds)
{
    // The line lies exactly on row 4, so rows 3 and 5 get no share. Each end gets half weight: 127
    // * 255 >> 8 is 126.
    surface->DrawLine(C2DFloatPoint(2.0f, 4.0f), C2DFloatPoint(10.0f, 4.0f));
    for (int x = 3; x <= 9; ++x)
        EXPECT_EQ(0xFFFF0000u, At(x, 4)) << x;
    EXPECT_EQ(127 * 255 >> 8, Weight(2, 4));
    EXPECT_EQ(127 * 255 >> 8, Weight(10, 4));
    EXPECT_EQ(0u, At(5, 5));
    EXPECT_EQ(0u, At(5, 3));
}

TEST_F(SoftwareSurface, FloatDiagonalSpreadsOverTwoRows)
{
    // The slope is 5.5 / 11 = 0.5, so y is 2.0 at x 2 and 2.5 at x 3. However a column's red is
    // split between rows, its sum should stay near 255; the end columns 1 and 12 are left out
    // because they are not full.
    surface->DrawLine(C2DFloatPoint(1.0f, 1.5f), C2DFloatPoint(12.0f, 7.0f));
    int painted = 0;
    for (int x = 2; x < 12; ++x) {
        int column = 0;
        for (int y = 0; y < 16; ++y)
            column += Weight(x, y);
        EXPECT_NEAR(255, column, 4) << x;
        painted += column > 0;
    }
    EXPECT_EQ(10, painted);
}

TEST_F(SoftwareSurface, FloatPolylineBlendsInnerVerticesTwice)
{
    // The middle vertex ends one segment and starts the next, so it is blended twice: about 126,
    // then 126 + 129 / 2, roughly 190.
    const C2DFloatPoint points[] = {C2DFloatPoint(2, 4), C2DFloatPoint(6, 4), C2DFloatPoint(10, 4)};
    surface->DrawPolyline(points, 3);
    // Two half-weight blends on black: 127/256 of red, then half of what is left.
    EXPECT_GT(Weight(6, 4), 127 * 255 >> 8);
    EXPECT_LT(Weight(6, 4), 255);
}

TEST_F(SoftwareSurface, DetachedSurfaceDrawsNothing)
{
    auto* adapted = dynamic_cast<Morvik::Graphics::IAdaptedDrawSurface*>(surface.get());
    ASSERT_NE(nullptr, adapted);
    // After detaching, the context belongs to the test, which releases it at the end. The surface
    // must still accept calls and offer a bitmap object, but one without a native handle.
    NativeContextRef context = adapted->DetachNativeContext();
    surface->DrawLine(C2DPoint(0, 0), C2DPoint(5, 5));
    surface->DrawPoint(C2DFloatPoint(3, 3));
    EXPECT_EQ(0, CountSet());
    EXPECT_EQ(nullptr, surface->GetBitmap()->GetNativeHandle());
    NativeContextRelease(context);
}

TEST_F(SoftwareSurface, RestoreStateBringsBackThePenColour)
{
    // Saves the red pen, so the green set next must be gone after the restore.
    surface->SaveState();
    surface->SetColor(CColor(0, 255, 0));
    surface->RestoreState();
    surface->DrawPoint(C2DPoint(1, 1));
    EXPECT_EQ(0xFFFF0000u, At(1, 1));
    // An unmatched restore changes nothing.
    surface->RestoreState();
    surface->DrawPoint(C2DPoint(2, 2));
    EXPECT_EQ(0xFFFF0000u, At(2, 2));
}

TEST(SoftwareSurfaceLayouts, SixteenBitWhiteIsAllFieldsSet)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 16);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->SetColor(CColor(255, 255, 255));
    surface->DrawLine(C2DPoint(0, 0), C2DPoint(1, 0));
    surface->DrawPoint(C2DPoint(3, 3));
    const uint16_t* words = reinterpret_cast<const uint16_t*>(bitmap.GetData());
    // Three fields of five bits fill the low 15 bits, so white is 0x7FFF and the top bit stays
    // clear.
    EXPECT_EQ(0x7FFF, words[0]);
    EXPECT_EQ(0x7FFF, words[1]);
    EXPECT_EQ(0x7FFF, words[3 * 4 + 3]);
}

TEST(SoftwareSurfaceLayouts, EightBitStoresGrey)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 8);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->SetColor(CColor(200, 100, 0));
    surface->DrawPoint(C2DPoint(2, 1));
    // The result is 100, as when green counts twice: (200 + 2 * 100 + 0) / 4. Row 1 starts at byte
    // 4.
    EXPECT_EQ((200 + 200) >> 2, bitmap.GetData()[4 + 2]);
}

TEST(SoftwareSurfaceLayouts, TwentyFourBitContextOfOurOwn)
{
    // Three rows of 12 bytes: nine for the three pixels and three of padding.
    uint8_t memory[3 * 12] = {};
    NativeContextRef context = NativeContextCreateBitmap(memory, 3, 3, 12, kNativePixelBGR24);
    // Surfaces draw top-left, y-down: the context is flipped as bitmaps flip theirs.
    NativeContextTranslateCTM(context, 0, 3);
    NativeContextScaleCTM(context, 1, -1);
    std::unique_ptr<Morvik::Graphics::IAdaptedDrawSurface> surface(Morvik::Graphics::CreateDrawSurface(context));
    ASSERT_NE(nullptr, surface->GetBitmap());
    surface->SetColor(CColor(1, 2, 3));
    surface->DrawLine(C2DPoint(0, 1), C2DPoint(2, 1));
    // Row 1 starts at byte 12 and stores blue first, so the colour (1, 2, 3) reads 3, 2, 1. The
    // red byte of x 2 is at 12 + 2 * 3 + 2, which is 12 + 8.
    EXPECT_EQ(3, memory[12]);
    EXPECT_EQ(2, memory[13]);
    EXPECT_EQ(1, memory[14]);
    EXPECT_EQ(1, memory[12 + 8]);
    surface->SetFillColor(CColor(9, 9, 9));
    surface->FillRect(C2DRectangle(0, 0, 1, 1));
    EXPECT_EQ(9, memory[0]);
    EXPECT_EQ(0, memory[3]);
}

TEST(SoftwareSurfaceLayouts, SurfaceBitmapIsTheBitmapDrawnInto)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    ASSERT_NE(nullptr, surface->GetBitmap());
    // Equal data pointers show that the surface exposes the same pixels, not a copy.
    EXPECT_EQ(bitmap.GetData(), surface->GetBitmap()->GetData());
    EXPECT_EQ(C2DRectangle(0, 0, 4, 4), surface->GetClipBox());
}

} // namespace
