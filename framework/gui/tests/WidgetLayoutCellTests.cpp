#include <gtest/gtest.h>

#include <memory>

#include "framework/gui/CLightWidgetLayoutCell.h"
#include "framework/gui/CWidgetLayoutCell.h"
#include "framework/gui/tests/LayoutTestSupport.h"
#include "testsupport/gui/LightTestSupport.h"

using namespace GuiTest;
using namespace Morvik::Layout;

namespace {

// A widget with a frame: its client area starts at (2, 0) and is 4 pixels narrower.
class CFramedWidget : public CTestWidget
{
public:
    Core::C2DRectangle GetClientRect() const override
    {
        Core::C2DSize size = GetSize();
        return Core::C2DRectangle(2, 0, size.cx - 4, size.cy);
    }
};

} // namespace

TEST(LightWidgetLayoutCell, MeasuresAndPlacesItsWidget)
{
    std::vector<std::string> log;
    CTestLight widget(log, "w", Core::C2DSize(80, 20));
    CLightWidgetLayoutCell cell(&widget, 0, 0, 0, eStack);
    cell.LayoutAt(Core::C2DPoint(5, 6));
    EXPECT_EQ(cell.GetSize(), Core::C2DSize(80, 20));
    EXPECT_EQ(widget.GetPosition(), Core::C2DPoint(5, 6));
    EXPECT_EQ(widget.GetSize(), Core::C2DSize(80, 20));
}

TEST(LightWidgetLayoutCell, AFixedSizeSetFirstWinsOverTheWidgetsSize)
{
    std::vector<std::string> log;
    CTestLight widget(log, "w", Core::C2DSize(80, 20));
    CLightWidgetLayoutCell cell(&widget, 0, 0, 0, eStack);
    cell.SetFixedSize(Core::C2DSize(120, 30));
    cell.LayoutAt(Core::C2DPoint(0, 0));
    EXPECT_EQ(widget.GetSize(), Core::C2DSize(120, 30));
}

TEST(LightWidgetLayoutCell, ShowingTheWidgetFollowsTheCellsDisplay)
{
    std::vector<std::string> log;
    CTestLight widget(log, "w", Core::C2DSize(10, 10));
    CGroupLayoutCell group(0, 0, 0, 0, 0, eHorizontal);
    CLightWidgetLayoutCell* cell = new CLightWidgetLayoutCell(&widget, 0, 0, 0, eStack);
    group.AddCell(cell, CLayoutOptions(), 1);
    cell->SetWidgetShown(false);
    EXPECT_FALSE(widget.IsVisible());
    group.SetVisible(false);
    cell->SetWidgetShown(true);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_TRUE(cell->IsWidgetShown());
}

// A row of cells whose widgets got their size after the cells were made, as a skin's widgets do: each
// widget's size is taken while the row measures it, without laying the row out again for every cell (which
// took time and stack in proportion to the cells before it: a skin's row of 49,000 value texts overflowed
// the stack).
TEST(LightWidgetLayoutCell, WidgetsSizedAfterTheirCellsAreLaidOutInOnePass)
{
    class CPlacedLight : public CTestLight
    {
    public:
        using CTestLight::CTestLight;
        void SetPosition(const Core::C2DPoint& position) override
        {
            ++placed;
            CTestLight::SetPosition(position);
        }
        int placed = 0;
    };
    std::vector<std::string> log;
    const int kCells = 200;
    std::vector<std::unique_ptr<CPlacedLight>> widgets;
    CGroupLayoutCell row(0, 0, 0, 0, 0, eHorizontal);
    for (int i = 0; i < kCells; ++i) {
        widgets.emplace_back(new CPlacedLight(log, "w", Core::C2DSize(0, 0)));
        row.AddCell(new CLightWidgetLayoutCell(widgets.back().get(), 0, 0, 0, eStack), CLayoutOptions(), 1);
        widgets.back()->SetSize(Core::C2DSize(10, 4));
    }
    // Switched on once built, as a skin's layout is.
    row.SetActive(true);
    EXPECT_EQ(row.GetSize(), Core::C2DSize(10 * kCells, 4));
    int placed = 0;
    for (int i = 0; i < kCells; ++i) {
        EXPECT_EQ(widgets[size_t(i)]->GetPosition(), Core::C2DPoint(10 * i, 0));
        placed += widgets[size_t(i)]->placed;
    }
    EXPECT_LE(placed, 2 * kCells) << "the row is laid out once, not once per cell";
}

// The same for widgets: a bound text sized by its value once its cell was made is measured within the
// column's single layout (each one laid the column out again: a bank of 1,024 rows of two bound texts took
// seconds to load).
TEST(WidgetLayoutCell, WidgetsSizedAfterTheirCellsAreLaidOutInOnePass)
{
    class CPlacedWidget : public CTestWidget
    {
    public:
        void SetPosition(const Core::C2DPoint& position) override
        {
            ++placed;
            CTestWidget::SetPosition(position);
        }
        int placed = 0;
    };
    const int kCells = 200;
    std::vector<std::unique_ptr<CPlacedWidget>> widgets;
    CGroupLayoutCell column(0, 0, 0, 0, 0, eVertical);
    for (int i = 0; i < kCells; ++i) {
        widgets.emplace_back(new CPlacedWidget);
        column.AddCell(new CWidgetLayoutCell(widgets.back().get(), 0, 0, 0, eStack), CLayoutOptions(), 1);
        widgets.back()->SetSize(Core::C2DSize(10, 4));
    }
    column.SetActive(true);
    EXPECT_EQ(column.GetSize(), Core::C2DSize(10, 4 * kCells));
    int placed = 0;
    for (int i = 0; i < kCells; ++i) {
        EXPECT_EQ(widgets[size_t(i)]->GetPosition(), Core::C2DPoint(0, 4 * i));
        placed += widgets[size_t(i)]->placed;
    }
    EXPECT_LE(placed, 2 * kCells) << "the column is laid out once, not once per cell";
}

TEST(WidgetLayoutCell, InnerCellsArePlacedFromTheClientOrigin)
{
    CFramedWidget widget;
    widget.SetSize(Core::C2DSize(50, 40));
    CWidgetLayoutCell cell(&widget, 0, 0, 0, eHorizontal);
    CLeaf* inner = new CLeaf(10, 10);
    CLayoutOptions topLeft;
    topLeft.SetHAlign(Core::Align::eLeft);
    topLeft.SetVAlign(Core::Align::eTop);
    cell.AddCell(inner, topLeft, 1);
    cell.LayoutAt(Core::C2DPoint(7, 8));
    EXPECT_EQ(widget.GetPosition(), Core::C2DPoint(7, 8));
    EXPECT_EQ(inner->GetPosition(), Core::C2DPoint(2, 0));
}

TEST(WidgetLayoutCell, AnAutomaticCellAddsTheWidgetsFrame)
{
    CFramedWidget widget;
    widget.SetSize(Core::C2DSize(10, 10));
    CWidgetLayoutCell cell(&widget, 0, 0, 0, eHorizontal);
    cell.AddCell(new CLeaf(100, 10), CLayoutOptions(), 1);
    cell.SetAutoWidth(true);
    cell.UpdateSize();
    EXPECT_EQ(cell.GetSize().cx, 104);
    cell.UpdateSize();
    EXPECT_EQ(cell.GetSize().cx, 104);
}
