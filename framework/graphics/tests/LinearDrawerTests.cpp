/*
 * Drives a linear bar drawer that covers its area from two image catalogs, the selected one for
 * the filled part and the plain one for the rest, and checks the layout without looking at pixels.
 * The fixture gives both catalogs one picture, draws into a recording surface and turns the
 * recorded calls into tagged rectangles, which tests compare with hand-worked layouts. A listener
 * on the drawer records redraw requests, so a test can tell a setter that changed something from
 * one that did not.
 */
#include <cmath>
#include <memory>
#include <vector>

#include "framework/graphics/CMultiBitmapLinearDrawer.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::DataModel::GUIWidgets::CMultiBitmapLinearDrawer;
using Morvik::Graphics::CSharedImage;

// A bar whose plain and selected pictures are told apart by their handles.
class LinearBar : public testing::Test
{
protected:
    LinearBar() : plain(Solid(100, 100)), selected(Solid(100, 100))
    {
        bar.m_plainCatalog.SetImagesCount(1);
        bar.m_selectedCatalog.SetImagesCount(1);
        bar.m_plainCatalog.SetImage(0, *plain, nullptr);
        bar.m_selectedCatalog.SetImage(0, *selected, nullptr);
        bar.SetSize(C2DSize(100, 100));
        bar.GetRedrawEventProvider().AddListener(redraws);
    }
    // Members are destroyed in reverse order, so redraws goes before bar. Removing the listener
    // here keeps the drawer from holding a pointer to a dead recorder.
    ~LinearBar() override { bar.GetRedrawEventProvider().RemoveListener(&redraws); }

    // Each drawn piece as 'S' or 'P' with its rectangle (empty pieces draw nothing).
    std::vector<std::pair<char, C2DRectangle>> Pieces()
    {
        CRecordingSurface surface;
        bar.Draw(surface, nullptr);
        std::vector<std::pair<char, C2DRectangle>> pieces;
        for (const CImageCall& call : surface.images) {
            if (call.size.cx <= 0 || call.size.cy <= 0)
                continue;
            // Both pictures are 100 by 100, so size cannot tell them apart. Any handle other than
            // the selected one counts as 'P'.
            const char kind = call.image->GetNativeHandle() == selected->GetNativeHandle() ? 'S' : 'P';
            pieces.emplace_back(kind, C2DRectangle(call.destination, call.size));
        }
        return pieces;
    }

    std::unique_ptr<CSharedImage> plain;
    std::unique_ptr<CSharedImage> selected;
    CMultiBitmapLinearDrawer bar;
    CRedrawRecorder redraws;
};

TEST_F(LinearBar, HorizontalPiecesAtHalf)
{
    bar.SetHorizontal(true);
    bar.SetMarginBefore(10);
    bar.SetMarginAfter(10);
    // The margins leave 100 - 10 - 10 = 80 pixels for the middle, and half of that is filled:
    // selected covers 0..10 and 10..50, plain covers 50..90 and 90..100.
    bar.SetPosition(0.5f);
    const auto pieces = Pieces();
    ASSERT_EQ(4u, pieces.size());
    EXPECT_EQ('S', pieces[0].first);
    EXPECT_EQ(C2DRectangle(0, 0, 10, 100), pieces[0].second);
    EXPECT_EQ('S', pieces[1].first);
    EXPECT_EQ(C2DRectangle(10, 0, 40, 100), pieces[1].second);
    EXPECT_EQ('P', pieces[2].first);
    EXPECT_EQ(C2DRectangle(50, 0, 40, 100), pieces[2].second);
    EXPECT_EQ('P', pieces[3].first);
    EXPECT_EQ(C2DRectangle(90, 0, 10, 100), pieces[3].second);
}

TEST_F(LinearBar, FullAndEmptyEnds)
{
    bar.SetHorizontal(true);
    bar.SetMarginBefore(10);
    bar.SetMarginAfter(10);
    // At 1 the plain middle part has no width and Pieces drops it, so three pieces remain and the
    // end margin turns selected as well. At 0 the same happens to the selected middle part.
    bar.SetPosition(1.0f);
    auto pieces = Pieces();
    ASSERT_EQ(3u, pieces.size());
    EXPECT_EQ(C2DRectangle(10, 0, 80, 100), pieces[1].second);
    EXPECT_EQ('S', pieces[2].first);
    bar.SetPosition(0.0f);
    pieces = Pieces();
    ASSERT_EQ(3u, pieces.size());
    EXPECT_EQ('P', pieces[0].first);
    EXPECT_EQ(C2DRectangle(10, 0, 80, 100), pieces[1].second);
}

TEST_F(LinearBar, ReverseSwapsTheCatalogs)
{
    bar.SetHorizontal(true);
    bar.SetMarginBefore(10);
    bar.SetMarginAfter(10);
    bar.SetPosition(0.5f);
    // At one half the rectangles are the same in both directions, so checking the kinds is enough
    // here.
    bar.SetReverse(true);
    const auto pieces = Pieces();
    ASSERT_EQ(4u, pieces.size());
    EXPECT_EQ('P', pieces[0].first);
    EXPECT_EQ('P', pieces[1].first);
    EXPECT_EQ('S', pieces[2].first);
    EXPECT_EQ('S', pieces[3].first);
}

TEST_F(LinearBar, VerticalFillLiesAtTheBottomAndHitsThere)
{
    // The bar is vertical unless told otherwise. With no margins, 0.25 of 100 gives 25 filled rows
    // at y 75..100, under 75 plain rows.
    bar.SetPosition(0.25f);
    const auto pieces = Pieces();
    ASSERT_EQ(2u, pieces.size());
    EXPECT_EQ('P', pieces[0].first);
    EXPECT_EQ(C2DRectangle(0, 0, 100, 75), pieces[0].second);
    EXPECT_EQ('S', pieces[1].first);
    EXPECT_EQ(C2DRectangle(0, 75, 100, 25), pieces[1].second);
    // The hit test splits where the fill is drawn; give the selected
    // picture a hole so the catalogs can be told apart.
    bar.m_selectedCatalog.SetImagesCount(0);
    // Shrinking to 0 and growing back leaves slot 0 without a picture. Row 74 is the last plain
    // row and still hits; row 75 is the first selected row and misses.
    bar.m_selectedCatalog.SetImagesCount(1);
    EXPECT_TRUE(bar.HitTest(C2DPoint(50, 74)));
    EXPECT_FALSE(bar.HitTest(C2DPoint(50, 75)));
}

struct CFillCase
{
    int length;
    float position;
    int filled;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CFillCase. A failing case then reads like "5 at 0.5".
void PrintTo(const CFillCase& c, std::ostream* os)
{
    *os << c.length << " at " << c.position;
}

class LinearBarFill : public testing::TestWithParam<CFillCase>
{
};

TEST_P(LinearBarFill, FilledLengthRoundsHalfUp)
{
    const CFillCase c = GetParam();
    std::unique_ptr<CSharedImage> picture(Solid(c.length, 1));
    CMultiBitmapLinearDrawer bar;
    // The plain catalog stays empty, so the width measured below comes from the selected picture.
    bar.m_selectedCatalog.SetImagesCount(1);
    bar.m_selectedCatalog.SetImage(0, *picture, nullptr);
    bar.SetHorizontal(true);
    bar.SetSize(C2DSize(c.length, 1));
    bar.SetPosition(c.position);
    CRecordingSurface surface;
    bar.Draw(surface, nullptr);
    ASSERT_GE(surface.images.size(), 1u);
    int filled = 0;
    // The filled part starts at x 0 because there are no margins. If several calls start there,
    // the last one recorded gives the width.
    for (const CImageCall& call : surface.images)
        if (call.destination.x == 0)
            filled = call.size.cx;
    EXPECT_EQ(c.filled, filled);
}

// 5 * 0.5 = 2.5 must give 3, which truncation would miss; 5 * 0.4 gives 2 and 100 * 0.25 gives 25.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinearBarFill, testing::Values(CFillCase{5, 0.5f, 3}, CFillCase{5, 0.4f, 2}, CFillCase{100, 0.25f, 25}));

TEST_F(LinearBar, SettersFireOnlyOnChange)
{
    bar.SetPosition(0.0f);
    bar.SetImageIndex(0);
    bar.SetReverse(false);
    bar.SetHorizontal(false);
    bar.SetMarginBefore(0);
    bar.SetMarginAfter(0);
    EXPECT_TRUE(redraws.rects.empty());
    // NaN compares unequal even to itself, so a plain "differs from the old value" test would
    // report a change on both calls. The position must ignore it.
    bar.SetPosition(NAN);
    bar.SetPosition(NAN);
    EXPECT_TRUE(redraws.rects.empty());
    bar.SetMarginAfter(3);
    ASSERT_EQ(1u, redraws.rects.size());
    EXPECT_EQ(C2DRectangle(0, 0, 100, 100), redraws.rects[0]);
}

TEST(LinearBarSize, LargestOverBothCatalogs)
{
    std::unique_ptr<CSharedImage> plain(Solid(20, 100)), selected(Solid(24, 90));
    CMultiBitmapLinearDrawer bar;
    bar.SizeToLargestImage();
    EXPECT_EQ(C2DSize(0, 0), bar.GetSize());
    bar.m_plainCatalog.SetImagesCount(1);
    bar.m_selectedCatalog.SetImagesCount(1);
    bar.m_plainCatalog.SetImage(0, *plain, nullptr);
    bar.m_selectedCatalog.SetImage(0, *selected, nullptr);
    bar.SizeToLargestImage();
    // Width and height are taken separately: 24 comes from the selected picture and 100 from the
    // plain one.
    EXPECT_EQ(C2DSize(24, 100), bar.GetSize());
    EXPECT_FALSE(bar.IsTransparent());
    // Index 3 lies past the single slot of both catalogs, so there is nothing to draw or to hit.
    bar.SetImageIndex(3);
    EXPECT_TRUE(bar.IsTransparent());
    EXPECT_FALSE(bar.HitTest(C2DPoint(0, 0)));
}

} // namespace
