#include <gtest/gtest.h>

#include <string>

#include "framework/datamodel/guiwidgets/CGUIRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXCurveRuler.h"
#include "framework/datamodel/guiwidgets/CGUIYCurveRuler.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;

namespace {

// The labels' values and x positions, in drawing order.
void Labels(const CRecordingSurface& s, std::vector<float>& values, std::vector<float>& xs)
{
    for (const CCall& c : s.Texts()) {
        values.push_back(std::stof(c.name));
        xs.push_back(c.values[0]);
    }
}

} // namespace

TEST(GraphRuler, LabelsStartAtTheDefaultThenRunRightThenLeft)
{
    struct Case
    {
        float def;
        std::vector<float> values;
    } cases[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {5, {5, 6, 7, 8, 9, 10, 4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        Objects::CParamInfo info(2, 0, 10, c.def);
        CGUIRuler ruler(info);
        ruler.GetConfig().SetPositionsCount(11);
        ruler.GetRulerGraphics().SetCenterText(false);
        ruler.GetRulerGraphics().SetSize(C2DSize(101, 12));
        CRecordingSurface s;
        ruler.GetRulerGraphics().Draw(s, nullptr);
        std::vector<float> values, xs;
        Labels(s, values, xs);
        EXPECT_EQ(values, c.values) << c.def;
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(xs[i], values[i] * 10.0f) << c.def;
        EXPECT_FALSE(ruler.IsMouseSensitive());
    }
}

TEST(GraphRuler, CentredLabelsMoveLeftByHalfTheirWidthAndFitTheTextHeight)
{
    Objects::CParamInfo info(2, 0, 10, 0);
    CGUIRuler ruler(info);
    ruler.GetConfig().SetPositionsCount(3);
    ruler.GetRulerGraphics().SetSize(C2DSize(101, 40));
    ruler.GetRulerGraphics().FitHeightToText();
    EXPECT_GT(ruler.GetRulerGraphics().GetSize().cy, 0);
    EXPECT_LT(ruler.GetRulerGraphics().GetSize().cy, 40);
    CRecordingSurface s;
    ruler.GetRulerGraphics().Draw(s, nullptr);
    std::vector<float> values, xs;
    Labels(s, values, xs);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_LT(xs[0], 0.0f);
    EXPECT_LT(xs[1], 50.0f);
}

TEST(GraphRuler, FewerThanTwoPositionsDrawNoLabel)
{
    Objects::CParamInfo info(1, 0, 0, 0);
    CGUIRuler ruler(info);
    ruler.GetRulerGraphics().SetSize(C2DSize(1, 12));
    CRecordingSurface s;
    ruler.GetRulerGraphics().Draw(s, nullptr);
    EXPECT_TRUE(s.Texts().empty());
}

TEST(GraphCurveRulers, LabelTheCurvesAxesInTheirOrientations)
{
    CTestCurve curve(0, 4, -1, 1, [](float x) { return x; });
    CGUIXCurveRuler x(curve);
    CGUIYCurveRuler y(curve);
    x.GetCurveViewer().GetXConfig().SetPositionsCount(5);
    y.GetCurveViewer().GetYConfig().SetPositionsCount(3);
    x.GetRulerGraphics().SetCenterText(false);
    y.GetRulerGraphics().SetCenterText(false);
    x.GetRulerGraphics().SetSize(C2DSize(101, 12));
    y.GetRulerGraphics().SetSize(C2DSize(30, 101));
    CRecordingSurface sx, sy;
    x.GetRulerGraphics().Draw(sx, nullptr);
    y.GetRulerGraphics().Draw(sy, nullptr);
    std::vector<float> values, xs;
    Labels(sx, values, xs);
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100}));
    std::vector<CCall> texts = sy.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::stof(texts[0].name), -1.0f);
    EXPECT_EQ(texts[0].values[1], 101.0f);
    EXPECT_EQ(texts[1].values[1], 51.0f);
}
