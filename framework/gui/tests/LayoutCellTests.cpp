/*
 * Checks layout options, single cells and group and table cells: when they report changes, how
 * they measure and place children, where values are bounded, and who owns a child. Tests build a
 * container, add leaves, then lay out by SetActive, LayoutAt or UpdateSize and read sizes,
 * positions and each leaf's count of placements. The last argument of AddCell decides ownership:
 * with 1 the container takes the cell over, with 0 it stays with the caller. Group constructors
 * take width, height, horizontal margin, vertical margin, spacing and direction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "framework/gui/tests/CCounter.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/gui/layout/LayoutLimits.h"
#include "framework/gui/tests/LayoutTestSupport.h"

using namespace Morvik;
using namespace Morvik::Layout;
using GuiTest::CCounter;
using GuiTest::CLeaf;

namespace {

Core::C2DPoint At(int x, int y)
{
    return Core::C2DPoint(x, y);
}

} // namespace

// NaN compares unequal to everything, itself included, so a plain comparison would report a
// change; it must be refused and leave 0.5 in place. -0.0f equals 0.0f and so is no change either.
// That leaves one event, from the first call.
TEST(LayoutOptions, FloatSettersFireOnlyOnARealChange)
{
    CLayoutOptions o;
    CCounter changed;
    o.GetChangedEventProvider().AddListener(&changed);
    o.SetWidth(0.5f);
    o.SetWidth(0.5f);
    o.SetWidth(std::nanf(""));
    o.SetFlex(-0.0f);
    EXPECT_EQ(changed.count, 1);
    EXPECT_EQ(o.GetWidth(), 0.5f);
}

// Whether a position is set is kept apart from its value: the first 0 counts as a change and marks
// the position set, the second changes nothing.
TEST(LayoutOptions, APositionCountsOnceSet)
{
    CLayoutOptions o;
    CCounter changed;
    o.GetChangedEventProvider().AddListener(&changed);
    EXPECT_FALSE(o.IsHPositionSet());
    o.SetHPosition(0);
    o.SetHPosition(0);
    EXPECT_EQ(changed.count, 1);
    EXPECT_TRUE(o.IsHPositionSet());
}

TEST(LayoutCell, SettingTheSameSizeChangesNothing)
{
    CLeaf leaf(10, 10);
    // Measures first, so the dirty flag is clear and a later change to it can come from SetSize
    // alone.
    leaf.UpdateSize();
    ASSERT_FALSE(leaf.IsDirty());
    CCounter sized;
    leaf.GetSizeEventProvider().AddListener(&sized);
    leaf.SetSize(Core::C2DSize(10, 10));
    EXPECT_EQ(sized.count, 0);
    EXPECT_FALSE(leaf.IsDirty());
}

TEST(LayoutCell, AnInactiveTreeLaysOutOnceWhenActivated)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    CLeaf* leaf = new CLeaf(20, 10);
    row.AddCell(leaf, CLayoutOptions(), 1);
    // While the tree is inactive this leaves the row dirty without placing the leaf; activation
    // then does the one pass.
    row.Invalidate();
    EXPECT_EQ(leaf->placed, 0);
    EXPECT_TRUE(row.IsDirty());
    row.SetActive(true);
    EXPECT_EQ(leaf->placed, 1);
    EXPECT_EQ(row.GetSize(), Core::C2DSize(20, 10));
}

TEST(LayoutCell, ADeepTreeIsLaidOutOnceWhenActivated)
{
    // Each level of zero size used to place its whole subtree again.
    CGroupLayoutCell root(0, 0, 0, 0, 0, eHorizontal);
    // Walks down as the tree grows, so each new group goes inside the one before and the last leaf
    // sits 2000 levels deep. Extra passes multiply with depth: two per level would place a leaf
    // ten levels down 1024 times.
    CGroupLayoutCell* parent = &root;
    std::vector<CLeaf*> leaves;
    for (int i = 0; i < 2000; ++i) {
        auto* group = new CGroupLayoutCell(0, 0, 0, 0, 0, eHorizontal);
        auto* leaf = new CLeaf(0, 0);
        group->AddCell(leaf, CLayoutOptions(), 1);
        parent->AddCell(group, CLayoutOptions(), 1);
        leaves.push_back(leaf);
        parent = group;
    }
    root.SetActive(true);
    for (CLeaf* leaf : leaves)
        ASSERT_EQ(leaf->placed, 1);
}

// Extent is bounded per side, area by scaling both sides. 16384 x 2048 is twice the area of 4096 x
// 4096, so each side is divided by the square root of two and rounded down, giving 11585 x 1448. A
// negative size passes unchanged.
TEST(LayoutCell, SizesStayWithinTheExtentAndAreaLimits)
{
    const struct
    {
        Core::C2DSize asked, kept;
    } cases[] = {
        {Core::C2DSize(300, 200), Core::C2DSize(300, 200)},
        {Core::C2DSize(2147483647, 20), Core::C2DSize(kMaxExtent, 20)},
        {Core::C2DSize(100000, 100000), Core::C2DSize(4096, 4096)},
        {Core::C2DSize(16384, 2048), Core::C2DSize(11585, 1448)},
        {Core::C2DSize(-5, 7), Core::C2DSize(-5, 7)},
    };
    for (const auto& c : cases) {
        CLeaf leaf(0, 0);
        leaf.SetSize(c.asked);
        EXPECT_EQ(leaf.GetSize(), c.kept) << c.asked.cx << " x " << c.asked.cy;
        // Multiplied as long long so that the check itself cannot overflow.
        EXPECT_LE(static_cast<long long>(leaf.GetSize().cx) * leaf.GetSize().cy, kMaxArea);
    }
}

TEST(GroupLayout, HugeSizesMarginsAndPositionsNeverOverflowTheSums)
{
    // The vertical margin is the lowest int, written as a difference because 2147483648 does not
    // fit an int literal.
    CGroupLayoutCell row(0, 0, 2147483647, -2147483647 - 1, 2147483647, eHorizontal);
    std::vector<CLeaf*> leaves;
    for (int i = 0; i < 300; ++i) {
        auto* leaf = new CLeaf(2147483647, 2147483647);
        CLayoutOptions options;
        // Every third leaf also gets the largest vertical position, so positioned and flowing
        // children are mixed in one row.
        if (i % 3 == 0)
            options.SetVPosition(2147483647);
        row.AddCell(leaf, options, 1);
        leaves.push_back(leaf);
    }
    row.SetActive(true);
    // A sum that wrapped around would show up as a negative length here, or as a negative position
    // below.
    EXPECT_GE(row.GetContentSize().cx, 0);
    EXPECT_LE(row.GetSize().cx, kMaxExtent);
    for (CLeaf* leaf : leaves) {
        EXPECT_LE(leaf->GetSize().cx, kMaxExtent);
        EXPECT_GE(leaf->GetPosition().x, 0);
    }
}

// A row of cells of the largest extent measures them whole up to the coordinate bound, and stops there past it.
TEST(GroupLayout, ARowsLengthStopsAtTheCoordinateBound)
{
    // The integer division gives the greatest number of full extents that stay within the bound;
    // one more cell goes past it and the length must stop at the bound.
    const int fitting = kMaxCoordinate / kMaxExtent;
    for (int count : {fitting, fitting + 1}) {
        CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
        for (int i = 0; i < count; ++i)
            row.AddCell(new CLeaf(kMaxExtent, 1), CLayoutOptions(), 1);
        row.SetActive(true);
        EXPECT_EQ(row.GetContentSize().cx, std::min<long long>(1LL * count * kMaxExtent, kMaxCoordinate)) << count;
    }
}

// Margins and spacings a skin publishes may be written with any value its range allows.
TEST(GroupLayout, MarginAndSpacingWritesStayWithinTheExtentBound)
{
    // Pairs of the value written and the value kept. Negative margins and spacings are allowed, so
    // the bound works on both sides of zero and -7 stays as it is.
    const int cases[][2] = {{2147483647, kMaxExtent}, {-2147483647 - 1, -kMaxExtent}, {kMaxExtent + 1, kMaxExtent},
        {-kMaxExtent - 1, -kMaxExtent}, {-7, -7}};
    for (const auto& c : cases) {
        CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
        row.SetHMargin(c[0]);
        row.SetVMargin(c[0]);
        row.SetSpacing(c[0]);
        EXPECT_EQ(row.GetHMargin(), c[1]) << c[0];
        EXPECT_EQ(row.GetVMargin(), c[1]) << c[0];
        EXPECT_EQ(row.GetSpacing(), c[1]) << c[0];
    }
}

// An empty row is its two horizontal margins wide, 4 + 4 = 8, and has no height; a column is 3 + 3
// = 6 high and has no width; a stack measures nothing. The spacing of 5 does not count without
// children.
TEST(GroupLayout, EmptyAutomaticGroupsMeasureTheirMargins)
{
    struct
    {
        ELayoutType type;
        Core::C2DSize size;
    } cases[] = {{eHorizontal, {8, 0}}, {eVertical, {0, 6}}, {eStack, {0, 0}}};
    for (auto& c : cases) {
        CGroupLayoutCell group(0, 0, 4, 3, 5, c.type);
        group.UpdateSize();
        EXPECT_EQ(group.GetSize(), c.size) << c.type;
    }
}

TEST(GroupLayout, InternalCenteringShiftsTheRow)
{
    CGroupLayoutCell row(300, 50, 10, 10, 0, eHorizontal);
    // Keeps the row at 300 wide. An automatic width would shrink to the content and leave nothing
    // to centre in.
    row.SetAutoWidth(false);
    row.SetInternalHAlign(Core::Align::eHCenter);
    CLeaf* a = new CLeaf(100, 10);
    CLeaf* b = new CLeaf(80, 10);
    row.AddCell(a, CLayoutOptions(), 1);
    row.AddCell(b, CLayoutOptions(), 1);
    row.SetActive(true);
    // The content is 10 + 100 + 80 + 10 = 200, which leaves 100 free. Half of that shifts the row
    // by 50, so the first leaf lands at 50 + 10 = 60 and the second at 60 + 100 = 160.
    ASSERT_EQ(row.GetContentSize().cx, 200);
    EXPECT_EQ(a->GetPosition().x, 60);
    EXPECT_EQ(b->GetPosition().x, 160);
}

TEST(GroupLayout, FlexSharesTheFreeSpaceWithCarry)
{
    struct
    {
        std::vector<float> flex;
        int freeSpace;
        // Sharing 10 among three equal parts gives 3.33 each: the first rounds to 3 and carries
        // 0.33, the second comes to 3.67 and rounds to 4, the third is left with 3, so the growths
        // add up to exactly 10. Negative free space is shared the same way and shrinks the leaves.
        std::vector<int> growth;
    } cases[] = {{{1, 2}, 30, {10, 20}}, {{1, 1, 1}, 10, {3, 4, 3}}, {{1, 1}, -4, {-2, -2}}};
    for (auto& c : cases) {
        CGroupLayoutCell row(0, 20, 0, 0, 0, eHorizontal);
        std::vector<CLeaf*> leaves;
        for (float f : c.flex) {
            leaves.push_back(new CLeaf(10, 10));
            CLayoutOptions o;
            o.SetFlex(f);
            row.AddCell(leaves.back(), o, 1);
        }
        row.SetAutoWidth(false);
        // The leaves ask for 10 each, so the width beyond that is the case's free space.
        row.SetFixedSize(Core::C2DSize(int(10 * c.flex.size()) + c.freeSpace, 20));
        row.SetActive(true);
        for (size_t i = 0; i < leaves.size(); ++i)
            EXPECT_EQ(leaves[i]->GetSize().cx, 10 + c.growth[i]) << i;
    }
}

// Half of the inner width 200 is 100, while a side with a negative share keeps the leaf's own 5. A
// share of 1e30 is far outside the int range, where converting a float is undefined, so it must be
// bounded before it becomes a pixel count.
TEST(GroupLayout, RelativeSizesTakeAShareOfTheInnerSizeWithinTheExtentBound)
{
    // The inner size is 200 x 30; a negative share is none.
    const struct
    {
        float width, height;
        Core::C2DSize size;
    } cases[] = {
        {0.5f, -1.0f, Core::C2DSize(100, 5)},
        {1e30f, -1.0f, Core::C2DSize(kMaxExtent, 5)},
        {-1.0f, 1e30f, Core::C2DSize(5, kMaxExtent)},
        {-1e30f, -1e30f, Core::C2DSize(5, 5)},
    };
    for (const auto& c : cases) {
        CGroupLayoutCell row(220, 30, 10, 0, 0, eHorizontal);
        row.SetAutoSize(false);
        row.SetFixedSize(Core::C2DSize(220, 30));
        CLeaf* leaf = new CLeaf(5, 5);
        CLayoutOptions o;
        o.SetWidth(c.width);
        o.SetHeight(c.height);
        row.AddCell(leaf, o, 1);
        row.SetActive(true);
        EXPECT_EQ(leaf->GetSize(), c.size) << c.width << " x " << c.height;
    }
}

TEST(GroupLayout, HiddenChildrenTakeNoRoomInARowButStayPlacedInAStack)
{
    CGroupLayoutCell row(0, 0, 2, 2, 3, eHorizontal);
    CLeaf* a = new CLeaf(10, 10);
    CLeaf* b = new CLeaf(10, 10);
    CLeaf* c = new CLeaf(10, 10);
    for (CLeaf* leaf : {a, b, c})
        row.AddCell(leaf, CLayoutOptions(), 1);
    b->SetVisible(false);
    // The row's margin puts the first leaf at 102. The hidden one adds neither width nor spacing,
    // so the third stands at 102 + 10 + 3 = 115, and the hidden one keeps its old position.
    row.LayoutAt(At(100, 100));
    EXPECT_EQ(b->GetPosition(), At(0, 0));
    EXPECT_EQ(c->GetPosition(), At(115, 102));
    EXPECT_EQ(row.GetSize().cx, 2 + 10 + 3 + 10 + 2);

    CGroupLayoutCell stack(0, 0, 0, 0, 0, eStack);
    CLeaf* hidden = new CLeaf(4, 4);
    hidden->SetVisible(false);
    CLayoutOptions o;
    o.SetHPosition(7);
    o.SetVPosition(9);
    stack.AddCell(hidden, o, 1);
    // In a stack the hidden child is still placed: origin (1, 1) plus its own position (7, 9)
    // gives (8, 10).
    stack.LayoutAt(At(1, 1));
    EXPECT_EQ(hidden->GetPosition(), At(8, 10));
}

// The position counts from the row's origin, so the first leaf is at 40 and not at 50 with the
// margin. The next one continues from there: 40 + 10 + 5 = 55.
TEST(GroupLayout, APositionedChildIgnoresTheMarginAndTheNextFollowsIt)
{
    CGroupLayoutCell row(0, 0, 10, 0, 5, eHorizontal);
    CLeaf* a = new CLeaf(10, 10);
    CLeaf* b = new CLeaf(10, 10);
    CLayoutOptions o;
    o.SetHPosition(40);
    row.AddCell(a, o, 1);
    row.AddCell(b, CLayoutOptions(), 1);
    row.LayoutAt(At(0, 0));
    EXPECT_EQ(a->GetPosition().x, 40);
    EXPECT_EQ(b->GetPosition().x, 55);
}

TEST(GroupLayout, ColumnAlignsAcrossWithTheWholeWidth)
{
    CGroupLayoutCell column(0, 0, 5, 5, 2, eVertical);
    CLeaf* wide = new CLeaf(40, 10);
    CLeaf* left = new CLeaf(10, 10);
    CLeaf* centre = new CLeaf(10, 10);
    CLeaf* right = new CLeaf(10, 10);
    CLayoutOptions l, r;
    l.SetHAlign(Core::Align::eLeft);
    r.SetHAlign(Core::Align::eRight);
    column.AddCell(wide, CLayoutOptions(), 1);
    column.AddCell(left, l, 1);
    column.AddCell(centre, CLayoutOptions(), 1);
    column.AddCell(right, r, 1);
    column.LayoutAt(At(0, 0));
    // The widest child sets the width, 40 + 5 + 5 = 50. Each child starts 10 + 2 below the one
    // before: 5, 17, 29, 41. Across, the centred leaf is at 5 + (40 - 10) / 2 = 20 and the right
    // one at 50 - 5 - 10 = 35.
    EXPECT_EQ(column.GetSize(), Core::C2DSize(50, 5 + 4 * 10 + 3 * 2 + 5));
    EXPECT_EQ(left->GetPosition(), At(5, 17));
    EXPECT_EQ(centre->GetPosition(), At(20, 29));
    EXPECT_EQ(right->GetPosition(), At(35, 41));
}

// The leaf is a local although the row was told to own it, so it has to be taken out without
// destroying it before the row ends. Unlike a cell added with 0, it keeps its parent link after
// removal.
TEST(GroupLayout, RemovingWithoutDestroyKeepsTheChildAndItsLink)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    CLeaf leaf(10, 10);
    row.AddCell(&leaf, CLayoutOptions(), 1);
    row.RemoveCell(&leaf, false);
    EXPECT_TRUE(leaf.HasParent());
    row.UpdateSize();
    EXPECT_EQ(row.GetSize().cx, 0);
}

// A cell its group or table does not own outlives it: once let go (removed, cleared, its row removed, the
// container's end) it has no parent, so nothing it does later reads the container; while one place of it is
// left, or another container took it, it keeps that parent.
TEST(GroupLayout, ACellNotOwnedKeepsNoParentOnceLetGo)
{
    const struct
    {
        const char* what;
        // Acts on the cell with containers of its own; whether the cell has a parent then.
        std::function<bool(CLeaf&)> run;
        // The answer expected while the containers of the case are still alive.
        bool parent;
    } kCases[] = {
        {"in a group",
            [](CLeaf& cell) {
                CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
                row.AddCell(&cell, CLayoutOptions(), 0);
                return cell.HasParent();
            },
            true},
        {"removed from a group",
            [](CLeaf& cell) {
                CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
                row.AddCell(&cell, CLayoutOptions(), 0);
                row.RemoveCell(&cell, true);
                return cell.HasParent();
            },
            false},
        {"a group cleared",
            [](CLeaf& cell) {
                CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
                row.AddCell(&cell, CLayoutOptions(), 0);
                row.Clear();
                return cell.HasParent();
            },
            false},
        {"one of two places in a group removed",
            [](CLeaf& cell) {
                CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
                row.AddCell(&cell, CLayoutOptions(), 0);
                row.AddCell(&cell, CLayoutOptions(), 0);
                // One removal takes out one place, so the cell still stands in the row and must
                // keep its parent.
                row.RemoveCell(&cell, false);
                return cell.HasParent();
            },
            true},
        {"both places in a group removed",
            [](CLeaf& cell) {
                CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
                row.AddCell(&cell, CLayoutOptions(), 0);
                row.AddCell(&cell, CLayoutOptions(), 0);
                row.RemoveCell(&cell, false);
                row.RemoveCell(&cell, false);
                return cell.HasParent();
            },
            false},
        {"taken by a second group, removed from the first",
            [](CLeaf& cell) {
                CGroupLayoutCell first(0, 0, 0, 0, 0, eHorizontal);
                CGroupLayoutCell second(0, 0, 0, 0, 0, eVertical);
                first.AddCell(&cell, CLayoutOptions(), 0);
                // The second group becomes the parent, so the first must not clear the link when
                // it lets the cell go.
                second.AddCell(&cell, CLayoutOptions(), 0);
                first.RemoveCell(&cell, false);
                return cell.HasParent();
            },
            true},
        {"in a table",
            [](CLeaf& cell) {
                CTableLayoutCell table(0, 0, 0, 0, 0, 0);
                // The table cases add a row before the cell, as the row is what holds it.
                table.AddRow(CTableLayoutCell::CRowSize(-1.0f, -1));
                table.AddCell(&cell, CLayoutOptions(), 0);
                return cell.HasParent();
            },
            true},
        {"removed from a table",
            [](CLeaf& cell) {
                CTableLayoutCell table(0, 0, 0, 0, 0, 0);
                table.AddRow(CTableLayoutCell::CRowSize(-1.0f, -1));
                table.AddCell(&cell, CLayoutOptions(), 0);
                table.RemoveCell(&cell, true);
                return cell.HasParent();
            },
            false},
        {"its table row removed",
            [](CLeaf& cell) {
                CTableLayoutCell table(0, 0, 0, 0, 0, 0);
                ITableLayoutRow* row = table.AddRow(CTableLayoutCell::CRowSize(-1.0f, -1));
                table.AddCell(&cell, CLayoutOptions(), 0);
                // The cell is let go through its row here, without the table being asked to remove
                // the cell itself.
                row->Remove();
                return cell.HasParent();
            },
            false},
        {"one of two places in a table removed",
            [](CLeaf& cell) {
                CTableLayoutCell table(0, 0, 0, 0, 0, 0);
                table.AddRow(CTableLayoutCell::CRowSize(-1.0f, -1));
                table.AddCell(&cell, CLayoutOptions(), 0);
                table.AddRow(CTableLayoutCell::CRowSize(-1.0f, -1));
                table.AddCell(&cell, CLayoutOptions(), 0);
                table.RemoveCell(&cell, false);
                return cell.HasParent();
            },
            true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        // A fresh cell per case. The containers are locals of the function, which works out its
        // answer before they are destroyed, so the check after it sees the cell with its
        // containers gone.
        CLeaf cell(10, 10);
        EXPECT_EQ(c.parent, c.run(cell));
        // Every container is gone: the cell reads none of them.
        EXPECT_FALSE(cell.HasParent());
        // Calls that could reach for a parent; a link left behind would lead to a destroyed
        // container. Without a parent the cell counts as displayed, and detaching it again changes
        // nothing.
        cell.SetActive(true);
        cell.SetSize(Core::C2DSize(20, 20));
        cell.Invalidate();
        EXPECT_TRUE(cell.IsDisplayed());
        cell.DetachFromParent();
    }
}

TEST(GroupLayout, InsertionPointsPlaceNewCells)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    CLeaf* a = new CLeaf(1, 1);
    CLeaf* b = new CLeaf(2, 1);
    CLeaf* c = new CLeaf(4, 1);
    row.AddCell(a, CLayoutOptions(), 1);
    row.AddCell(b, CLayoutOptions(), 1);
    // New cells go in after the insertion point, which then moves to the cell just added. The
    // order becomes widths 1, 4, 2, so the cells start at 0, 1 and 5.
    row.SetInsertionPoint(a);
    EXPECT_EQ(row.GetInsertionPoint(), a);
    row.AddCell(c, CLayoutOptions(), 1);
    EXPECT_EQ(row.GetInsertionPoint(), c);
    row.LayoutAt(At(0, 0));
    EXPECT_EQ(c->GetPosition().x, 1);
    EXPECT_EQ(b->GetPosition().x, 5);
    row.SetInsertionPoint(nullptr);
    EXPECT_EQ(row.GetInsertionPoint(), nullptr);
    // Destroys the owned leaves, so the first three pointers must not be used after this.
    row.Clear();
    CLeaf* d = new CLeaf(1, 1);
    row.AddCell(d, CLayoutOptions(), 1);
    EXPECT_EQ(row.GetInsertionPoint(), d);
}

// Children that go, and insertion points after children, find each child where it is in the
// order, whichever end of a long row it sits at; a cell added twice goes first where it came first.
TEST(GroupLayout, ChildrenGoAndTakeInsertionPointsWhereverTheyAre)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    std::vector<CLeaf*> leaves;
    for (int i = 0; i < 6; ++i) {
        // Widths are powers of two, so each sum of widths tells which cells stand before a
        // position.
        leaves.push_back(new CLeaf(1 << i, 1));
        row.AddCell(leaves.back(), CLayoutOptions(), 1);
    }
    row.RemoveCell(leaves[5], true);
    row.RemoveCell(leaves[0], true);
    row.RemoveCell(leaves[3], true);
    row.SetInsertionPoint(leaves[2]);
    CLeaf* inserted = new CLeaf(64, 1);
    row.AddCell(inserted, CLayoutOptions(), 1);
    row.LayoutAt(At(0, 0));
    // Left: 2, 4, 64, 16 (widths) in that order.
    EXPECT_EQ(leaves[1]->GetPosition().x, 0);
    EXPECT_EQ(leaves[2]->GetPosition().x, 2);
    EXPECT_EQ(inserted->GetPosition().x, 6);
    EXPECT_EQ(leaves[4]->GetPosition().x, 70);
    EXPECT_EQ(row.GetSize().cx, 86);

    CLeaf twice(8, 1);
    // A null insertion point means the front of the row, so this cell is added before all the
    // others.
    row.SetInsertionPoint(nullptr);
    row.AddCell(&twice, CLayoutOptions(), 0);
    row.SetInsertionPoint(leaves[4]);
    row.AddCell(&twice, CLayoutOptions(), 0);
    row.UpdateSize();
    // The cell added twice is measured at both places, 2 x 8 = 16 more.
    EXPECT_EQ(row.GetSize().cx, 86 + 16);
    // Moves the point away from the second place, where the last AddCell left it, so the next call
    // has to search for the cell anew.
    row.SetInsertionPoint(leaves[1]);
    row.SetInsertionPoint(&twice); // after its first place, at the front
    CLeaf* afterFirst = new CLeaf(128, 1);
    row.AddCell(afterFirst, CLayoutOptions(), 1);
    row.RemoveCell(&twice, false);
    row.RemoveCell(&twice, false);
    row.RemoveCell(&twice, false); // no longer there: nothing happens
    row.LayoutAt(At(0, 0));
    // The new cell went in behind the front place of the doubled cell. With both places of that
    // cell gone, it leads the row, the width 2 leaf follows at 128, and the total is 86 + 128.
    EXPECT_EQ(afterFirst->GetPosition().x, 0);
    EXPECT_EQ(leaves[1]->GetPosition().x, 128);
    EXPECT_EQ(row.GetSize().cx, 86 + 128);
}

TEST(GroupLayout, HidingAChildRePlacesTheGroupEvenAtTheSameSize)
{
    CGroupLayoutCell outer(0, 0, 0, 0, 0, eVertical);
    CGroupLayoutCell* row = new CGroupLayoutCell(100, 20, 0, 0, 0, eHorizontal);
    // With a fixed size, hiding a child leaves the row at 100 x 20, so placing the children again
    // cannot hinge on a size change.
    row->SetAutoSize(false);
    CLeaf* a = new CLeaf(10, 10);
    CLeaf* b = new CLeaf(10, 10);
    row->AddCell(a, CLayoutOptions(), 1);
    row->AddCell(b, CLayoutOptions(), 1);
    outer.AddCell(row, CLayoutOptions(), 1);
    outer.SetActive(true);
    int before = b->placed;
    a->SetVisible(false);
    EXPECT_GT(b->placed, before);
    EXPECT_EQ(b->GetPosition().x, 0);
    // Hiding the row leaves the child's own visible flag alone; whether it is displayed also
    // depends on the cells above it.
    row->SetVisible(false);
    EXPECT_FALSE(b->IsDisplayed());
    EXPECT_TRUE(b->IsVisible());
}

// A root has no parent to lay it out again, so it does so itself, exactly once, and from its
// current position (7, 8) and not from the origin.
TEST(GroupLayout, AHiddenRootRePlacesItselfWhereItStands)
{
    CGroupLayoutCell root(0, 0, 0, 0, 0, eHorizontal);
    CLeaf* a = new CLeaf(10, 10);
    root.AddCell(a, CLayoutOptions(), 1);
    root.SetActive(true);
    root.LayoutAt(At(7, 8));
    int before = a->placed;
    root.SetVisible(false);
    EXPECT_EQ(a->placed, before + 1);
    EXPECT_EQ(root.GetPosition(), At(7, 8));
}

TEST(GroupLayout, ChangingAChildsOptionsReLaysOutTheGroup)
{
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    CLeaf* a = new CLeaf(10, 10);
    // AddCell returns the options the row uses for this child, so a change made through them lays
    // the active row out again. A null cell adds nothing and returns null.
    ILayoutOptions* options = row.AddCell(a, CLayoutOptions(), 1);
    row.SetActive(true);
    options->SetHPosition(25);
    EXPECT_EQ(a->GetPosition().x, 25);
    EXPECT_EQ(row.AddCell(nullptr, CLayoutOptions(), 1), nullptr);
}
