/*
 * Builds tables of fixed-size leaves and checks the sizes and positions that the layout gives
 * them. Rows come first and cells go into the row at the insertion point, which is the newest row
 * unless a test moves it. UpdateSize is enough to read the table's size and counts, while LayoutAt
 * also places the cells. The expected numbers are sums of margins, spacings and the widest or
 * highest cells.
 */
#include <gtest/gtest.h>

#include "framework/gui/layout/CTableLayoutCell.h"
#include "framework/gui/layout/LayoutLimits.h"
#include "framework/gui/tests/LayoutTestSupport.h"

using namespace Morvik;
using namespace Morvik::Layout;
using GuiTest::CLeaf;

namespace {

// With both the share and the fixed height negative, neither applies, and the row is as high as
// its cells need.
const CTableLayoutCell::CRowSize kAutoRow(-1.0f, -1);

// The leaves are handed to the table and not deleted here; the returned pointers serve to inspect
// or address them later.
std::vector<CLeaf*> AddRowOf(CTableLayoutCell& table, std::vector<int> widths, int height = 10)
{
    table.AddRow(kAutoRow);
    std::vector<CLeaf*> leaves;
    for (int w : widths) {
        leaves.push_back(new CLeaf(w, height));
        table.AddCell(leaves.back(), CLayoutOptions(), 1);
    }
    return leaves;
}

} // namespace

TEST(TableLayout, ColumnsAreAsWideAsTheirWidestCell)
{
    CTableLayoutCell table(0, 0, 2, 0, 4, 0);
    AddRowOf(table, {10, 20, 30});
    AddRowOf(table, {25, 5, 5});
    table.UpdateSize();
    // The columns are 25, 20 and 30 wide, 75 together; two gaps of 4 and a margin of 2 on both
    // sides make 87.
    EXPECT_EQ(table.GetSize().cx, 87);
    EXPECT_EQ(table.GetColumnCount(), 3);
}

TEST(TableLayout, AnInvisibleCellTakesNoColumn)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    std::vector<CLeaf*> row = AddRowOf(table, {10, 10, 10});
    row[1]->SetVisible(false);
    table.LayoutAt(Core::C2DPoint(50, 50));
    // The layout skips the hidden cell, so it keeps its initial position, and the third cell moves
    // up to 50 + 10.
    EXPECT_EQ(row[1]->GetPosition(), Core::C2DPoint(0, 0));
    EXPECT_EQ(row[2]->GetPosition().x, 60);
}

// A fixed row of 40 over a relative row: the relative row takes its share of the height inside the margins. A
// share past any height makes the row as high as a coordinate may reach, with the cell filling it as tall as a
// cell may be and centred in it; nothing above it moves.
TEST(TableLayout, FixedAndRelativeRowHeights)
{
    const struct
    {
        float share;
        int height; // of the cell filling the relative row
        int y;
    } cases[] = {{0.5f, 100, 50}, {0.0f, 0, 50}, {1e30f, kMaxExtent, 50 + (kMaxCoordinate - kMaxExtent) / 2}};
    for (const auto& c : cases) {
        CTableLayoutCell table(0, 220, 0, 10, 0, 0);
        // The height must stay at 220 here, since the relative row's share is taken from it: 220
        // less two margins of 10 leaves 200, and 0.5 of that is 100.
        table.SetAutoHeight(false);
        table.AddRow(CTableLayoutCell::CRowSize(-1.0f, 40));
        CLeaf* fixed = new CLeaf(5, 5);
        CLayoutOptions bottom;
        bottom.SetVAlign(Core::Align::eBottom);
        table.AddCell(fixed, bottom, 1);
        table.AddRow(CTableLayoutCell::CRowSize(c.share, -1));
        CLeaf* relative = new CLeaf(5, 5);
        CLayoutOptions fill;
        fill.SetHeight(1.0f);
        table.AddCell(relative, fill, 1);
        table.LayoutAt(Core::C2DPoint(0, 0));
        // Top margin plus row height less the leaf's own height: the leaf sits on the row's bottom
        // edge.
        EXPECT_EQ(fixed->GetPosition().y, 10 + 40 - 5) << c.share;
        EXPECT_EQ(relative->GetSize().cy, c.height) << c.share;
        EXPECT_EQ(relative->GetPosition().y, c.y) << c.share;
    }
}

TEST(TableLayout, RightAlignedCellTouchesTheColumnEdge)
{
    CTableLayoutCell table(0, 0, 3, 0, 0, 0);
    AddRowOf(table, {50});
    table.AddRow(kAutoRow);
    CLeaf* small = new CLeaf(10, 10);
    CLayoutOptions right;
    right.SetHAlign(Core::Align::eRight);
    table.AddCell(small, right, 1);
    table.LayoutAt(Core::C2DPoint(0, 0));
    // The column is 50 wide because of the first row, so a leaf of 10 starts 40 into it, after the
    // margin of 3.
    EXPECT_EQ(small->GetPosition().x, 3 + 40);
}

TEST(TableLayout, CellsNeedARow)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    CLeaf leaf(1, 1);
    // The refused leaf is a local object, so the table must not adopt it.
    EXPECT_EQ(table.AddCell(&leaf, CLayoutOptions(), 0), nullptr);
    EXPECT_FALSE(leaf.HasParent());
}

TEST(TableLayout, RemovingARowLowersTheHeightByItAndOneSpacing)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 6);
    AddRowOf(table, {10}, 10);
    AddRowOf(table, {10}, 20);
    table.UpdateSize();
    // 10 + 20 + 6; removing the last row takes away its 20 and the 6, leaving 10.
    EXPECT_EQ(table.GetSize().cy, 36);
    ITableLayoutRow* last = table.GetRowInsertionPoint();
    last->Remove();
    table.UpdateSize();
    EXPECT_EQ(table.GetSize().cy, 10);
    EXPECT_EQ(table.GetRowCount(), 1);
}

TEST(TableLayout, InsertionPointsMoveBetweenRows)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    std::vector<CLeaf*> first = AddRowOf(table, {1, 2});
    AddRowOf(table, {3});
    table.SetInsertionPoint(first[0]);
    CLeaf* inserted = new CLeaf(7, 1);
    table.AddCell(inserted, CLayoutOptions(), 1);
    table.LayoutAt(Core::C2DPoint(0, 0));
    EXPECT_EQ(table.GetColumnCount(), 3);
    // The second row makes column 0 three wide, so x = 3 means column 1, directly behind first[0].
    // At the row's end it would be 3 + 2 = 5.
    EXPECT_EQ(inserted->GetPosition().x, 3);
    table.RemoveCell(inserted, true);
    EXPECT_EQ(table.GetColumnCount(), 2);
}
