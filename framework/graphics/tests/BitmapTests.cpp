/*
 * Checks bitmaps both in the raw bytes they store and in the colours read back through a pixel
 * access made from them. The first tests cover row layout, refused sizes, shares and resizing, the
 * next ones write a pixel and look at its bytes in four layouts, and the last fills the drawing
 * memory budget and empties it again. That budget is read through static counters, so its test
 * compares with the amounts held at its start and has to give back what it took.
 */
#include <memory>
#include <vector>

#include "framework/graphics/BitmapContext.h"
#include "framework/graphics/CBitmapAdapter.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/IRGBPixelAccess.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CColor;
using Morvik::Graphics::CDIBBitmap;
using Morvik::Graphics::IRGBPixelAccess;
using Morvik::Graphics::ISharedBitmap;

// Expected layout of a bitmap 3 pixels wide. Rows are padded to a multiple of 4 bytes, so 8-bit
// pixels take 3 bytes and get 4, 16-bit pixels take 6 and get 8, and 32-bit pixels need exactly
// 12. Depth 1 is stored as 8 bits and depth 24 as 32.
struct CLayoutCase
{
    int depth;
    int bitsPerPixel;
    int bytesPerRow;
};

void PrintTo(const CLayoutCase& c, std::ostream* os)
{
    *os << "depth " << c.depth;
}

class BitmapLayout : public testing::TestWithParam<CLayoutCase>
{
};

TEST_P(BitmapLayout, RowSizeAndDepthFollowTheDepthAskedFor)
{
    const CLayoutCase c = GetParam();
    CDIBBitmap bitmap(C2DSize(3, 2), c.depth);
    EXPECT_EQ(c.bitsPerPixel, bitmap.GetBitsPerPixel());
    EXPECT_EQ(c.bytesPerRow, NativeContextGetBytesPerRow(bitmap.GetNativeHandle()));
    for (int i = 0; i < c.bytesPerRow * 2; ++i)
        EXPECT_EQ(0, bitmap.GetData()[i]);
}

INSTANTIATE_TEST_SUITE_P(Depths, BitmapLayout,
    testing::Values(CLayoutCase{1, 8, 4}, CLayoutCase{8, 8, 4}, CLayoutCase{16, 16, 8}, CLayoutCase{24, 32, 12},
        CLayoutCase{32, 32, 12}));

TEST(Bitmap, UnsupportedDepthOrZeroSizeGivesNoContext)
{
    // A bitmap without a context still answers calls: the makers return null and Clear must simply
    // come back.
    CDIBBitmap odd(C2DSize(4, 4), 12);
    EXPECT_EQ(nullptr, odd.GetNativeHandle());
    EXPECT_EQ(C2DSize(0, 0), odd.GetSize());
    EXPECT_EQ(nullptr, odd.GetData());
    EXPECT_EQ(nullptr, odd.CreateDrawSurface(0));
    EXPECT_EQ(nullptr, odd.CreatePixelAccess());
    odd.Clear();
}

TEST(Bitmap, EmptyBitmapRemembersItsDepthUntilResized)
{
    // One zero side makes the bitmap empty, yet the depth is kept, so the later Resize can make
    // 32-bit pixels without being told again.
    CDIBBitmap bitmap(C2DSize(0, 5), 32);
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    EXPECT_EQ(nullptr, bitmap.GetData());
    bitmap.Resize(C2DSize(10, 10));
    EXPECT_EQ(C2DSize(10, 10), bitmap.GetSize());
    EXPECT_EQ(32, bitmap.GetBitsPerPixel());
    bitmap.Resize(C2DSize(0, 4));
    EXPECT_EQ(C2DSize(0, 0), bitmap.GetSize());
    EXPECT_EQ(nullptr, bitmap.GetData());
}

TEST(Bitmap, OversizedBitmapIsRefusedBeforeAllocating)
{
    // At 4 bytes a pixel this would be 40,000,000,000 bytes, more than a 32-bit size can express.
    CDIBBitmap huge(C2DSize(100000, 100000), 32);
    EXPECT_EQ(nullptr, huge.GetNativeHandle());
    CDIBBitmap negative(C2DSize(-5, 10), 32);
    EXPECT_EQ(nullptr, negative.GetNativeHandle());
}

TEST(Bitmap, SharesKeepThePixelsUntilTheLastGoes)
{
    std::unique_ptr<CDIBBitmap> bitmap(new CDIBBitmap(C2DSize(4, 4), 32));
    bitmap->GetData()[0] = 7;
    std::unique_ptr<ISharedBitmap> share(bitmap->CreateShare());
    EXPECT_EQ(2, bitmap->GetShareCount());
    EXPECT_EQ(2, share->GetShareCount());
    bitmap.reset();
    EXPECT_EQ(1, share->GetShareCount());
    EXPECT_EQ(7, share->GetData()[0]);
}

TEST(Bitmap, ResizeLeavesOtherHoldersTheOldPixels)
{
    CDIBBitmap bitmap(C2DSize(4, 4), 32);
    std::unique_ptr<ISharedBitmap> share(bitmap.Clone());
    // Resize moves this bitmap to new pixels and drops its hold on the old ones, so the two counts
    // of 2 become 1 on either side.
    bitmap.Resize(C2DSize(8, 8));
    EXPECT_EQ(C2DSize(4, 4), share->GetSize());
    EXPECT_EQ(1, share->GetShareCount());
    EXPECT_EQ(1, bitmap.GetShareCount());
}

TEST(PixelAccess, ThirtyTwoBitStoresBGRAWithOpaqueAlpha)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    access->SetPixel(C2DPoint(0, 0), CColor(1, 2, 3));
    const uint8_t* d = bitmap.GetData();
    EXPECT_EQ(3, d[0]);
    EXPECT_EQ(2, d[1]);
    EXPECT_EQ(1, d[2]);
    EXPECT_EQ(255, d[3]);
    EXPECT_EQ(CColor(1, 2, 3), access->GetPixel(C2DPoint(0, 0)));
}

TEST(PixelAccess, SixteenBitReadsBackOnTheScaleWritesTake)
{
    CDIBBitmap bitmap(C2DSize(3, 1), 16);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    access->SetPixel(C2DPoint(1, 0), CColor(255, 255, 255));
    // White fills three 5-bit channels, 0x7FFF, and leaves the top bit clear. It must read back as
    // 255, not as the 248 that a plain shift of 31 by 3 would give.
    EXPECT_EQ(0x7FFF, reinterpret_cast<const uint16_t*>(bitmap.GetData())[1]);
    EXPECT_EQ(CColor(255, 255, 255), access->GetPixel(C2DPoint(1, 0)));
    access->SetPixel(C2DPoint(2, 0), CColor(128, 64, 0));
    const CColor back = access->GetPixel(C2DPoint(2, 0));
    // A channel has 32 levels, about 8 apart, so a value may come back up to one step off.
    EXPECT_NEAR(128, back.r, 8);
    EXPECT_NEAR(64, back.g, 8);
    EXPECT_EQ(0, back.b);
}

TEST(PixelAccess, EightBitStoresWeightedGrey)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 8);
    std::unique_ptr<IRGBPixelAccess> access(bitmap.CreatePixelAccess());
    access->SetPixel(C2DPoint(1, 1), CColor(100, 200, 40));
    // Green counts twice: 540 >> 2 is 135. The 2-pixel row is padded to 4 bytes, so pixel (1, 1)
    // is byte 4 + 1.
    EXPECT_EQ((100 + 400 + 40) >> 2, bitmap.GetData()[4 + 1]);
    EXPECT_EQ(CColor(135, 135, 135), access->GetPixel(C2DPoint(1, 1)));
}

TEST(PixelAccess, TwentyFourBitLayoutOfAnAdoptedContext)
{
    // Two rows of 8 bytes, each with 6 bytes of pixels and 2 of padding; pixel (1, 1) starts at
    // byte 8 + 3.
    uint8_t memory[2 * 8] = {};
    Morvik::Graphics::CBitmapAdapter adapter(NativeContextCreateBitmap(memory, 2, 2, 8, kNativePixelBGR24));
    std::unique_ptr<IRGBPixelAccess> access(adapter.CreatePixelAccess());
    ASSERT_NE(nullptr, access);
    access->SetPixel(C2DPoint(1, 1), CColor(9, 8, 7));
    EXPECT_EQ(7, memory[8 + 3]);
    EXPECT_EQ(8, memory[8 + 4]);
    EXPECT_EQ(9, memory[8 + 5]);
    // Detaching takes the context back from the adapter, and the test releases it while the memory
    // below it still exists.
    NativeContextRelease(adapter.DetachNativeContext());
}

TEST(Bitmap, ClearZeroesThePixels)
{
    CDIBBitmap bitmap(C2DSize(3, 3), 16);
    bitmap.GetData()[5] = 9;
    bitmap.Clear();
    EXPECT_EQ(0, bitmap.GetData()[5]);
}

} // namespace

namespace {

// Every bitmap with pixels of its own takes them from what drawing's buffers may hold together, whatever
// it is for: past that a bitmap has no pixels (and a kept bitmap is not kept, though kept bitmaps have room
// left), other buffers' shares are refused, and what a bitmap took comes back when it goes. Bitmaps of the
// largest window still fit beside the rest.
TEST(DrawMemoryBudget, BitmapsAndSharesPastWhatDrawingsBuffersHoldAreNotMade)
{
    using Morvik::Graphics::CDrawMemoryBudget;
    using Morvik::Graphics::CKeptBitmap;
    const int64_t before = CDrawMemoryBudget::GetHeldBytes();
    const int64_t keptBefore = CKeptBitmap::GetHeldBytes();
    const C2DSize largest(4096, 4096);
    const int64_t each = int64_t(largest.cx) * largest.cy * 4;
    std::vector<std::unique_ptr<CDIBBitmap>> bitmaps;
    // As many as fit, and never more whatever the bitmaps hold.
    while (CDrawMemoryBudget::GetHeldBytes() + each <= CDrawMemoryBudget::kMaxHeldBytes
        && int64_t(bitmaps.size()) < CDrawMemoryBudget::kMaxHeldBytes / each) {
        bitmaps.emplace_back(new CDIBBitmap(largest, 32));
        ASSERT_NE(nullptr, bitmaps.back()->GetData()) << bitmaps.size();
    }
    EXPECT_GE(bitmaps.size(), 4u);
    EXPECT_EQ(before + int64_t(bitmaps.size()) * each, CDrawMemoryBudget::GetHeldBytes());
    // Less than one more bitmap fits in what is left, which is why the next one gets no pixels.
    const int64_t left = CDrawMemoryBudget::kMaxHeldBytes - CDrawMemoryBudget::GetHeldBytes();
    const CDIBBitmap past(largest, 32);
    EXPECT_EQ(nullptr, past.GetData());
    CKeptBitmap kept;
    // Starts true so that the false checked below can only come from Keep.
    bool made = true;
    EXPECT_EQ(nullptr, kept.Keep(largest, made));
    EXPECT_FALSE(made);
    EXPECT_EQ(keptBefore, CKeptBitmap::GetHeldBytes());
    CDrawMemoryBudget::CShare share;
    // One byte too many is refused whole, not held in part; exactly the remainder is accepted and
    // brings the total to the limit.
    EXPECT_FALSE(share.Hold(left + 1));
    EXPECT_EQ(0, share.GetBytes());
    EXPECT_TRUE(share.Hold(left));
    EXPECT_EQ(CDrawMemoryBudget::kMaxHeldBytes, CDrawMemoryBudget::GetHeldBytes());
    share.Reset();
    // Makes room for one large bitmap; with only the share given back, the kept one would still be
    // refused.
    bitmaps.pop_back();
    EXPECT_NE(nullptr, kept.Keep(largest, made));
    EXPECT_TRUE(made);
    kept.Reset();
    bitmaps.clear();
    EXPECT_EQ(before, CDrawMemoryBudget::GetHeldBytes());
}

} // namespace
