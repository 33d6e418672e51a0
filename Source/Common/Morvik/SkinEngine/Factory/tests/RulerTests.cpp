/*
 * Loads short skin bodies through the SSkin fixture and checks the rulers, curve scales and zoom
 * pad that result. Each test declares its model objects in the body, lets the widgets name them by
 * identifier, then finds the widgets by type and compares what they point to with the model's own
 * objects. Widgets that connect to nothing are recognised by the model's not-found objects. Refer
 * adds a reference to an identifier, so that the property it names can be looked up afterwards.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "framework/datamodel/guiwidgets/CGUIRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXCurveRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"
#include "framework/datamodel/guiwidgets/CGUIYCurveRuler.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
namespace Widgets = Morvik::DataModel::GUIWidgets;

TEST(SkinFactoryRuler, ARulerFollowsTheNamedInfoAndIsOneLabelHigh)
{
    SSkin skin;
    // The first ruler gives no height, so only a positive one is asked of it below; the second
    // gives both dimensions and must be exactly 30 by 7.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"a\" max=\"8\"/></MODEL><RULER id=\"r\" param_info_id=\"a.info\" "
                              "zoom=\"2\" margin=\"4\" font_size=\"14\"/><RULER width=\"30\" height=\"7\"/>"
        + Refer("r.zoom")));
    auto* ruler = skin.Find<Widgets::CGUIRuler>();
    ASSERT_NE(nullptr, ruler);
    // The maximum of 8 belongs to parameter "a" and reaches the ruler through "a.info".
    EXPECT_FLOAT_EQ(8.0f, ruler->GetConfig().GetParamInfo().GetMax());
    EXPECT_FLOAT_EQ(2.0f, skin.Param("r.zoom")->GetValue());
    EXPECT_GT(ruler->GetGraphics().GetSize().cy, 0);
    auto* sized = skin.Find<Widgets::CGUIRuler>(1);
    ASSERT_NE(nullptr, sized);
    EXPECT_EQ(Core::C2DSize(30, 7), sized->GetGraphics().GetSize());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryRuler, ABadLabelFormatIsReported)
{
    SSkin skin;
    // A bad format is only a warning, so the load still succeeds. The three different letters tell
    // which element each message comes from.
    EXPECT_TRUE(skin.LoadBody("<RULER value_format=\"a\" orientation=\"vertical\"/><CURVE_XSCALE value_format=\"b\"/>"
                              "<CURVE_YSCALE value_format=\"c\"/>"));
    EXPECT_TRUE(skin.HasMessage(kWarning, "RULER, 'a' : Invalid value format. Using default."));
    EXPECT_TRUE(skin.HasMessage(kWarning, "CURVE_XSCALE, 'b' : Invalid value format. Using default."));
    EXPECT_TRUE(skin.HasMessage(kWarning, "CURVE_YSCALE, 'c' : Invalid value format. Using default."));
}

TEST(SkinFactoryRuler, CurveScalesFollowTheNamedCurveAndTakeTheirGivenSize)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"p\" max=\"4\"/><CURVE_FROM_PARAM_OVER_TIME id=\"c\" param_id=\"p\"/>"
                              "</MODEL><CURVE_XSCALE curve_id=\"c\" width=\"80\" height=\"12\"/>"
                              "<CURVE_YSCALE curve_id=\"c\" height=\"60\"/>"));
    auto* x = skin.Find<Widgets::CGUIXCurveRuler>();
    auto* y = skin.Find<Widgets::CGUIYCurveRuler>();
    ASSERT_TRUE(x && y);
    // An unresolved curve would be the model's not-found object, so a different address shows that
    // "c" was found.
    EXPECT_NE(&skin.model.GetNotFoundCurve(), &x->GetCurveViewer().GetCurve());
    EXPECT_EQ(Core::C2DSize(80, 12), x->GetGraphics().GetSize());
    EXPECT_EQ(Core::C2DSize(0, 60), y->GetGraphics().GetSize());
}

// Each axis reads its attributes behind its own prefix: "x_zoom_param_id" connects the x zoom
// axis, and "x_zoom_zoom" is the zoom property of that same axis.
TEST(SkinFactoryPads, AZoomSelectorConnectsItsSixAxesByPrefix)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"a\"/><PARAM id=\"b\"/><PARAM id=\"z\" max=\"8\"/></MODEL>"
                              "<XY_ZOOM_SELECT_PAD id=\"pad\" x_param_id=\"a\" y_param_id=\"b\" x_zoom_param_id=\"z\" "
                              "y_offset_param_id=\"a\" x_zoom_zoom=\"3\" color=\"#00FF00\" width=\"50\"/>"
                              "<XY_ZOOM_SELECT_PAD/>"
        + Refer("pad.x_zoom_zoom")));
    auto* pad = skin.Find<Widgets::CGUIXYZoomSelector>();
    ASSERT_NE(nullptr, pad);
    EXPECT_EQ(skin.Param("a"), &pad->GetXControl().GetParam());
    EXPECT_EQ(skin.Param("b"), &pad->GetYControl().GetParam());
    EXPECT_EQ(skin.Param("z"), &pad->GetXZoomControl().GetParam());
    EXPECT_EQ(skin.Param("a"), &pad->GetYOffsetControl().GetParam());
    // No "y_zoom_param_id" is given, so this axis stays on the not-found parameter, without any
    // warning.
    EXPECT_EQ(&skin.model.GetNotFoundParam(), &pad->GetYZoomControl().GetParam());
    EXPECT_FLOAT_EQ(3.0f, skin.Param("pad.x_zoom_zoom")->GetValue());
    EXPECT_EQ(50, pad->GetGraphics().GetSize().cx);
    // No warning without any identifier.
    EXPECT_TRUE(skin.Messages(kWarning).empty());
}
