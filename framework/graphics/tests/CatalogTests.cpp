/*
 * Checks which pictures the slots of a catalog hold and how masks decide hits and alpha. Slots are
 * filled with small pictures of one colour, and the share count of the picture tells whether a
 * slot took or gave back its hold, so the expected counts include the test's own share. Catalog
 * draws go to a recording surface, which lets the clipped source and size be compared without
 * pixels, while the masking tests read the resulting pixel words.
 */
#include <memory>
#include <vector>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CDynamicImageCatalog.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/IRGBPixelAccess.h"
#include "framework/graphics/ImageFunctions.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CDIBBitmap;
using Morvik::Graphics::CDynamicImageCatalog;
using Morvik::Graphics::CImageCatalog;
using Morvik::Graphics::CSharedImage;
using Morvik::Graphics::IImage;
using Morvik::Graphics::ISharedImage;

// An 8-bit grey mask of one level.
CDIBBitmap* GreyMask(int width, int height, uint8_t level)
{
    // The caller takes ownership of the mask.
    CDIBBitmap* mask = new CDIBBitmap(C2DSize(width, height), 8);
    std::unique_ptr<Morvik::Graphics::IRGBPixelAccess> access(mask->CreatePixelAccess());
    // Equal channels pass through the weighted grey unchanged, for example (51 + 102 + 51) >> 2 =
    // 51, so the stored byte is the level itself.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            access->SetPixel(C2DPoint(x, y), CColor(level, level, level));
    return mask;
}

TEST(Catalog, SlotsHoldTheirOwnShares)
{
    std::unique_ptr<CSharedImage> image(Solid(4, 3, 0xFF102030u));
    {
        CImageCatalog catalog(2);
        catalog.SetImage(0, *image, nullptr);
        EXPECT_EQ(2, image->GetShareCount());
        EXPECT_EQ(C2DSize(4, 3), catalog.GetImageSize(0));
    }
    EXPECT_EQ(1, image->GetShareCount());
}

TEST(Catalog, IndicesOutsideTheSlotsAreIgnored)
{
    std::unique_ptr<CSharedImage> image(Solid(2, 2, 0xFFFFFFFFu));
    CImageCatalog catalog(2);
    catalog.SetImage(2, *image, nullptr);
    catalog.SetImage(-1, *image, nullptr);
    EXPECT_EQ(1, image->GetShareCount());
    // Slot 1 lies in range but was never filled; it must answer just like an index outside.
    for (int index : {-1, 1, 2}) {
        EXPECT_EQ(C2DSize(0, 0), catalog.GetImageSize(index));
        EXPECT_TRUE(catalog.IsTransparent(index));
        EXPECT_FALSE(catalog.HitTest(index, C2DPoint(0, 0), 0.2f, C2DPoint()));
    }
    CRecordingSurface surface;
    catalog.Draw(5, surface, C2DRectangle(0, 0, 2, 2), C2DPoint());
    EXPECT_TRUE(surface.images.empty());
}

TEST(Catalog, AlphaElementsDrawThroughTheAlphaOperation)
{
    std::unique_ptr<CSharedImage> image(Solid(10, 10, 0xFFFFFFFFu));
    CImageCatalog catalog(2);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetAlphaImage(1, *image, nullptr, 128);
    EXPECT_FALSE(catalog.IsTransparent(0));
    // The picture is opaque, so it is the alpha operation and not the pixels that makes this
    // element transparent.
    EXPECT_TRUE(catalog.IsTransparent(1));
    CRecordingSurface surface;
    // The 20 x 4 rectangle starts at (2, 3) in a 10 x 10 picture, so the width is cut to 10 - 2 =
    // 8 while the height of 4 fits.
    catalog.Draw(0, surface, C2DRectangle(2, 3, 20, 4), C2DPoint(7, 8));
    catalog.Draw(1, surface, C2DRectangle(0, 0, 5, 5), C2DPoint());
    ASSERT_EQ(2u, surface.images.size());
    EXPECT_EQ(-1, surface.images[0].alpha);
    EXPECT_EQ(C2DPoint(2, 3), surface.images[0].source);
    EXPECT_EQ(C2DPoint(7, 8), surface.images[0].destination);
    EXPECT_EQ(C2DSize(8, 4), surface.images[0].size);
    EXPECT_EQ(128, surface.images[1].alpha);
}

struct CMaskCase
{
    uint8_t level;
    C2DPoint point;
    bool hit;
};

void PrintTo(const CMaskCase& c, std::ostream* os)
{
    *os << "grey " << int(c.level) << " at " << c.point.x << "," << c.point.y;
}

class CatalogMaskHit : public testing::TestWithParam<CMaskCase>
{
};

TEST_P(CatalogMaskHit, GreyLevelDecidesAgainstTheThreshold)
{
    const CMaskCase c = GetParam();
    std::unique_ptr<CSharedImage> image(Solid(4, 4, 0xFFFFFFFFu));
    std::unique_ptr<CDIBBitmap> mask(GreyMask(4, 4, c.level));
    CImageCatalog catalog(1);
    catalog.SetImage(0, *image, mask.get());
    EXPECT_EQ(c.hit, catalog.HitTest(0, c.point, 0.2f, C2DPoint()));
}

// The threshold of 0.2 belongs to the hit: 51 / 255 is 0.2 and hits, 50 / 255 is about 0.196 and
// misses. A full mask still misses where the point lies outside the 4 x 4 picture.
INSTANTIATE_TEST_SUITE_P(Levels, CatalogMaskHit,
    testing::Values(CMaskCase{51, C2DPoint(1, 1), true}, CMaskCase{50, C2DPoint(1, 1), false},
        CMaskCase{255, C2DPoint(1, 4), false}, CMaskCase{255, C2DPoint(-1, 0), false}));

TEST(Catalog, WithoutMaskTheWholeRectangleHits)
{
    // Fully transparent pixels, to show that without a mask the pixels do not count, just the
    // rectangle.
    std::unique_ptr<CSharedImage> image(Solid(5, 3, 0x00000000u));
    CImageCatalog catalog(1);
    catalog.SetImage(0, *image, nullptr);
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(4, 2), 0.2f, C2DPoint()));
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(5, 0), 0.2f, C2DPoint()));
    EXPECT_FALSE(catalog.HitTest(0, C2DPoint(0, 3), 0.2f, C2DPoint()));
    // The last argument is taken off the point first: (7, 2) less (3, 0) is (4, 2), the last
    // pixel.
    EXPECT_TRUE(catalog.HitTest(0, C2DPoint(7, 2), 0.2f, C2DPoint(3, 0)));
}

TEST(Catalog, SameImageNeedsTwoFilledSlotsOfOnePicture)
{
    std::unique_ptr<CSharedImage> image(Solid(2, 2, 0xFFFFFFFFu));
    std::unique_ptr<CSharedImage> other(Solid(2, 2, 0xFFFFFFFFu));
    CImageCatalog catalog(4);
    catalog.SetImage(0, *image, nullptr);
    catalog.SetAlphaImage(1, *image, nullptr, 10);
    catalog.SetImage(2, *other, nullptr);
    // Drawing with another opacity does not make it another picture, while equal pixels in a
    // separate image do not make it the same one.
    EXPECT_TRUE(catalog.IsSameImage(0, 1));
    EXPECT_FALSE(catalog.IsSameImage(0, 2));
    EXPECT_FALSE(catalog.IsSameImage(0, 3));
    EXPECT_FALSE(catalog.IsSameImage(0, 9));
}

TEST(Catalog, ShrinkingDeletesTheCutElements)
{
    std::unique_ptr<CSharedImage> image(Solid(2, 2, 0xFFFFFFFFu));
    CDynamicImageCatalog catalog(5);
    for (int i = 0; i < 5; ++i)
        catalog.SetImage(i, *image, nullptr);
    // Five slots and the test's own share. Cutting to 2 slots leaves 1 + 2 = 3, and growing again
    // adds empty slots, not the old pictures.
    EXPECT_EQ(6, image->GetShareCount());
    catalog.SetImagesCount(2);
    EXPECT_EQ(3, image->GetShareCount());
    catalog.SetImagesCount(5);
    EXPECT_EQ(5, catalog.GetImagesCount());
    EXPECT_EQ(C2DSize(0, 0), catalog.GetImageSize(4));
    EXPECT_EQ(C2DSize(2, 2), catalog.GetImageSize(1));
}

TEST(MaskedImage, MaskLuminanceBecomesTheAlpha)
{
    std::unique_ptr<CSharedImage> image(Solid(2, 2, 0xFFC86432u));
    // Colour is premultiplied, so it shrinks with the alpha: 200, 100, 50 under grey 128 becomes
    // 100, 50, 25, and under black the whole word is 0.
    struct
    {
        uint32_t mask;
        uint32_t expected;
    } cases[] = {
        {0xFFFFFFFFu, 0xFFC86432u},
        {0xFF000000u, 0x00000000u},
        {0xFF808080u, (128u << 24) | ((200u * 128 / 255) << 16) | ((100u * 128 / 255) << 8) | (50u * 128 / 255)},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CSharedImage> mask(Solid(2, 2, c.mask));
        std::unique_ptr<ISharedImage> masked(Morvik::Graphics::CreateMaskedImage(*image, *mask, 0));
        ASSERT_NE(nullptr, masked);
        const uint32_t* words = reinterpret_cast<const uint32_t*>(NativeImageGetBGRA(masked->GetNativeHandle()));
        EXPECT_EQ(c.expected, words[3]) << std::hex << c.mask;
    }
}

TEST(MaskedImage, SmallerMaskLeavesTheRestTransparent)
{
    std::unique_ptr<CSharedImage> image(Solid(4, 1, 0xFFFFFFFFu));
    std::unique_ptr<CSharedImage> mask(Solid(2, 1, 0xFFFFFFFFu));
    std::unique_ptr<ISharedImage> masked(Morvik::Graphics::CreateMaskedImage(*image, *mask, 0));
    const uint32_t* words = reinterpret_cast<const uint32_t*>(NativeImageGetBGRA(masked->GetNativeHandle()));
    // The mask covers columns 0 and 1; column 2 has no mask pixel and becomes 0.
    EXPECT_EQ(0xFFFFFFFFu, words[1]);
    EXPECT_EQ(0u, words[2]);
}

TEST(MaskedBitmap, MasksOfAnotherDepthOrSizeAreRefused)
{
    CDIBBitmap color(C2DSize(4, 4), 32);
    CDIBBitmap grey(C2DSize(4, 4), 8);
    CDIBBitmap small(C2DSize(2, 4), 32);
    EXPECT_EQ(nullptr, Morvik::Graphics::CreateMaskedBitmap(color, grey));
    EXPECT_EQ(nullptr, Morvik::Graphics::CreateMaskedBitmap(color, small));
    // A mask larger than the bitmap is accepted; the one refused above was too narrow to cover it.
    std::unique_ptr<Morvik::Graphics::IBitmap> ok(Morvik::Graphics::CreateMaskedBitmap(small, color));
    EXPECT_NE(nullptr, ok);
}

TEST(BitmapPixel, OutsideTheBitmapIsBlack)
{
    std::unique_ptr<CDIBBitmap> mask(GreyMask(2, 2, 99));
    // The level 99 cannot be confused with the default colour that the points to the right and
    // above must give.
    EXPECT_EQ(CColor(99, 99, 99), Morvik::Graphics::GetBitmapPixel(*mask, C2DPoint(1, 1)));
    EXPECT_EQ(CColor(), Morvik::Graphics::GetBitmapPixel(*mask, C2DPoint(2, 0)));
    EXPECT_EQ(CColor(), Morvik::Graphics::GetBitmapPixel(*mask, C2DPoint(0, -1)));
}

} // namespace
