/*
 * Checks 3D viewers and the objects inside them, built from skin text: the view they take from
 * attributes, the parameters they publish and the errors for elements in the wrong place. The
 * viewpoint is tied to the model both ways, so a written parameter moves the view and a moved view
 * shows in the saved model state. Viewer properties are published when the skin refers to them,
 * or, for the six viewpoint values, when the viewer is persistent. Refused elements must leave the
 * parse stacks as they found them.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "framework/gui/opengl/C3DColorSurface.h"
#include "framework/gui/opengl/C3DGrid.h"
#include "framework/gui/opengl/C3DXYZCurves.h"
#include "framework/gui/opengl/CGUI3DObjectViewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using Morvik::GUI::OpenGL::CGUI3DObjectViewer;

TEST(SkinFactory3D, AViewerTakesItsViewAndPublishesItsViewpoint)
{
    SSkin skin;
    // Only the width is given, so the height stays 0. "transform.tz" is referred to but not set,
    // which shows its default of -2 and its range of -20 to 0.
    ASSERT_TRUE(skin.LoadBody("<VIEW_3D id=\"v\" transform.rx=\"90\" x_ratio=\"0.5\" width=\"200\"/>"
        + Refer("v.transform.rx") + Refer("v.transform.tz") + Refer("v.x_ratio")));
    CGUI3DObjectViewer* viewer = skin.FindWidget<CGUI3DObjectViewer>();
    ASSERT_NE(nullptr, viewer);
    EXPECT_NEAR(90.0f, viewer->GetRotationX(), 1e-4f);
    EXPECT_FLOAT_EQ(-2.0f, viewer->GetTranslationZ());
    EXPECT_FLOAT_EQ(0.5f, viewer->GetScaleX());
    EXPECT_EQ(Core::C2DSize(200, 0), viewer->GetSize());
    ParamObject* rx = skin.Param("v.transform.rx");
    ParamObject* tz = skin.Param("v.transform.tz");
    ASSERT_TRUE(rx && tz);
    EXPECT_NEAR(90.0f, rx->GetValue(), 1e-4f);
    EXPECT_FLOAT_EQ(-20.0f, tz->GetInfo().GetMin());
    EXPECT_FLOAT_EQ(0.0f, tz->GetInfo().GetMax());
    EXPECT_FLOAT_EQ(-2.0f, tz->GetInfo().GetDefault());
    // Writing the model moves the view; nothing else is published.
    rx->SetValue(45.0f);
    EXPECT_NEAR(45.0f, viewer->GetRotationX(), 1e-4f);
    // The viewer has this rotation too, but neither a reference nor "persistent_viewpoint" asks
    // for its parameter.
    EXPECT_EQ(nullptr, skin.Param("v.transform.ry"));
}

TEST(SkinFactory3D, APersistentViewpointSurvivesSavingAndRestoringTheModelState)
{
    SSkin skin;
    // No Refer is used here: the persistent attribute alone must publish all six viewpoint
    // parameters.
    ASSERT_TRUE(skin.LoadBody("<VIEW_3D id=\"v\" persistent_viewpoint=\"true\"/>"));
    CGUI3DObjectViewer* viewer = skin.FindWidget<CGUI3DObjectViewer>();
    ASSERT_NE(nullptr, viewer);
    for (const char* name :
        {"v.transform.tx", "v.transform.ty", "v.transform.tz", "v.transform.rx", "v.transform.ry", "v.transform.rz"})
        EXPECT_NE(nullptr, skin.Param(name)) << name;
    viewer->SetRotationY(30.0f);
    viewer->SetTranslationX(1.5f);
    CSkinModel::CState state;
    // The view was moved through the viewer and not through its parameters, so this state holds 30
    // and 1.5 only if the model follows the view.
    skin.model.GetState(state);
    // Resetting between saving and restoring makes sure that the values checked at the end come
    // from the state and not from what the viewer still held.
    viewer->ResetView();
    EXPECT_NEAR(0.0f, viewer->GetRotationY(), 1e-4f);
    skin.model.SetState(state);
    EXPECT_NEAR(30.0f, viewer->GetRotationY(), 1e-4f);
    EXPECT_FLOAT_EQ(1.5f, viewer->GetTranslationX());
}

// A ratio or a viewpoint a float cannot hold is left at its default: the view draws, and a persistent viewpoint is
// saved finite.
TEST(SkinFactory3D, AViewerTakesNoRatioOrViewpointThatIsNotFinite)
{
    // Each row pairs an attribute with the getter that reads it back and the value expected when
    // the text is refused. Ratios fall back to 1 and viewpoint values to 0, except "transform.tz",
    // which falls back to -2.
    const struct
    {
        const char* attribute;
        float (CGUI3DObjectViewer::*getter)() const;
        float fallback;
    } axes[] = {
        {"x_ratio", &CGUI3DObjectViewer::GetScaleX, 1.0f},
        {"y_ratio", &CGUI3DObjectViewer::GetScaleY, 1.0f},
        {"z_ratio", &CGUI3DObjectViewer::GetScaleZ, 1.0f},
        {"transform.tx", &CGUI3DObjectViewer::GetTranslationX, 0.0f},
        {"transform.ty", &CGUI3DObjectViewer::GetTranslationY, 0.0f},
        {"transform.tz", &CGUI3DObjectViewer::GetTranslationZ, -2.0f},
        {"transform.rx", &CGUI3DObjectViewer::GetRotationX, 0.0f},
        {"transform.ry", &CGUI3DObjectViewer::GetRotationY, 0.0f},
        {"transform.rz", &CGUI3DObjectViewer::GetRotationZ, 0.0f},
    };
    for (const auto& axis : axes) {
        // "1e39" is an ordinary number but beyond the largest float, about 3.4e38, so it must be
        // refused like the infinities. "0.5" is the one usable text and shows that the attribute
        // is really read.
        for (const char* text : {"nan", "-nan", "inf", "-inf", "1e39", "0.5"}) {
            SCOPED_TRACE(std::string(axis.attribute) + "=" + text);
            SSkin skin;
            ASSERT_TRUE(skin.LoadBody(std::string("<VIEW_3D id=\"v\" persistent_viewpoint=\"true\" ") + axis.attribute
                + "=\"" + text + "\"/>" + Refer("v.x_ratio") + Refer("v.y_ratio") + Refer("v.z_ratio")));
            CGUI3DObjectViewer* viewer = skin.FindWidget<CGUI3DObjectViewer>();
            ASSERT_NE(nullptr, viewer);
            const float expected = std::string(text) == "0.5" ? 0.5f : axis.fallback;
            EXPECT_NEAR(expected, (viewer->*axis.getter)(), 1e-4f);
            CSkinModel::CState state;
            skin.model.GetState(state);
            // Nine parameters are published here, three ratios by reference and six viewpoint
            // values by persistence, but only the six viewpoint values belong to the saved state.
            EXPECT_EQ(6u, state.GetParams().size());
            for (const auto& entry : state.GetParams())
                EXPECT_TRUE(std::isfinite(entry.GetValue())) << entry.GetName();
        }
    }
}

TEST(SkinFactory3D, ARefusedViewerPopsNothingItDidNotPush)
{
    SSkin skin;
    // The inner viewer is refused; the outer one still gets the objects after it.
    EXPECT_FALSE(skin.LoadBody("<ROW><VIEW_3D id=\"outer\"><VIEW_3D id=\"inner\"/><GRID_3D id=\"g\"/></VIEW_3D>"
                               "<TEXT text=\"after\"/></ROW>"));
    EXPECT_TRUE(skin.HasMessage(kError, "Cannot instantiate a 3D viewer within another"));
    // Only the outer viewer counts: the inner one was refused, and the text is a light widget,
    // kept in a separate list.
    EXPECT_EQ(1u, skin.ui.GetWidgetCount());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactory3D, ObjectsOutsideAViewerAreRefused)
{
    SSkin skin;
    EXPECT_FALSE(skin.LoadBody("<GRID_3D/><ROW><XY_CURVES_3D><COLOR_SURFACE_3D/></XY_CURVES_3D></ROW>"));
    const std::vector<std::string> errors = skin.Messages(kError);
    // The surface is inside curves that were themselves refused, and it still reports its own
    // error. With the grid and the curves that makes three.
    EXPECT_EQ(3, std::count(errors.begin(), errors.end(), "Cannot create 3D Object outside of a 3D Viewer"));
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactory3D, ObjectsTakeTheirAttributesAndPublishTheirProperties)
{
    SSkin skin;
    // The objects are nested in one another as well as in the viewer, so a 3D object can hold
    // further objects.
    ASSERT_TRUE(skin.LoadBody(
        "<VIEW_3D text_color=\"#FF0000\"><COLOR_SURFACE_3D id=\"s\" draw_style=\"points\" opacity=\"1.5\">"
        "<XY_CURVES_3D id=\"c\" visible=\"false\"/></COLOR_SURFACE_3D><GRID_3D id=\"g\" visible=\"False\"/></VIEW_3D>"
        + Refer("s.draw_style") + Refer("s.opacity") + Refer("c.positions_count") + Refer("c.visible")));
    ParamObject* style = skin.Param("s.draw_style");
    ASSERT_NE(nullptr, style);
    EXPECT_FLOAT_EQ(0.0f, style->GetValue());
    EXPECT_FLOAT_EQ(1.0f, style->GetInfo().GetMin());
    // The opacity of a surface is kept as written, 1.5, unlike the window's opacity, which is cut
    // to 1.
    EXPECT_FLOAT_EQ(1.5f, skin.Param("s.opacity")->GetValue());
    // The skin sets no count, so 1024 is the default; the write that follows shows that the
    // parameter can be changed.
    EXPECT_FLOAT_EQ(1024.0f, skin.Param("c.positions_count")->GetValue());
    EXPECT_FLOAT_EQ(0.0f, skin.Param("c.visible")->GetValue());
    skin.Param("c.positions_count")->SetValue(16.0f);
    EXPECT_FLOAT_EQ(16.0f, skin.Param("c.positions_count")->GetValue());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactory3D, ObjectsConnectByIdentifier)
{
    SSkin skin;
    // An identifier that cannot be found fails the load, as the second skin shows, so a successful
    // load is enough to prove that "p.info" was connected.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"p\" max=\"8\"/></MODEL><VIEW_3D>"
                              "<GRID_3D z_param_info_id=\"p.info\"/></VIEW_3D>"));
    EXPECT_FALSE(skin.LoadBody("<VIEW_3D><XY_CURVES_3D x_curve_id=\"nothing\"/></VIEW_3D>"));
    EXPECT_TRUE(skin.HasMessage(kError, "nothing: Unknown identifier (object does not exist)."));
}

TEST(SkinFactory3D, TheDriverStringsArePublishedWhenReferredTo)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<VIEW_3D id=\"v\"/><TEXT string_id=\"v.renderer\"/>"));
    auto* renderer = LookupModelObject<ConstStringObject>(skin.model.GetObjects(), "v.renderer", false);
    ASSERT_NE(nullptr, renderer);
    // No native view, no driver yet.
    EXPECT_STREQ("", renderer->GetValue());
    // Only "v.renderer" is named by the text element, so the vendor string is not published,
    // although it belongs to the same viewer.
    EXPECT_EQ(nullptr, LookupModelObject<ConstStringObject>(skin.model.GetObjects(), "v.vendor", false));
}
