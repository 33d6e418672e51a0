/*
 * Checks which image and frame the drawers pick, and where they place their parts, using plain
 * images of known size. Most tests give a graphics object a control and a state value, then change
 * the parameter or the state and read the result: the value selects a frame or moves a thumb, the
 * state selects an image. Others give only images and a size, and check layout, transparency and
 * hit tests. Sizes and positions are in whole pixels, so the expected numbers depend on rounding
 * and on half the size of the thumb.
 */
#include "../WidgetsTestSupport.h"

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeterGraphics.h"
#include "framework/datamodel/guiwidgets/CImageGroupBoxGraphics.h"
#include "framework/datamodel/guiwidgets/CImageJoystickGraphics.h"
#include "framework/datamodel/guiwidgets/CParamKnobGraphics.h"
#include "framework/datamodel/guiwidgets/CPushableImageWidgetGraphics.h"
#include "framework/datamodel/guiwidgets/CSkinParamLinearSliderGraphics.h"
#include "framework/foundation/core/TValue.h"
#include "framework/graphics/CSharedImage.h"
#include "ImageTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DSize;
using Morvik::Core::TValue;
using Morvik::DataModel::Controls::CParamControl;
using Morvik::Graphics::CSharedImage;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CTestParam;
using WidgetsTest::Solid;

namespace {

// A float parameter 0..1 with a control, and a pushable state value.
struct SKnobFixture
{
    // The order of the members matters: the control is built on the parameter, so it must come
    // after it and be destroyed before it.
    CTestParam param{2, 0.0f, 1.0f, 0.0f, 0.0f};
    CParamControl control{param};
    TValue<PushableWidget::EStateValue> state{PushableWidget::kNormal};
};

} // namespace

TEST(ParamKnobGraphics, FrameFollowsValueAndStripFollowsState)
{
    SKnobFixture f;
    CParamKnobGraphics graphics(f.control, f.state);
    graphics.SetImagesCount(10);
    EXPECT_EQ(10, f.control.GetPositionsCount());
    // Setting 10 images also gave the control 10 positions. Removing them leaves the drawer's own
    // rounding to be tested.
    f.control.SetPositionsCount(-1);
    // The frame is the value times 9, rounded: 0.05 gives 0.45 and frame 0, 0.06 gives 0.54 and
    // frame 1, and 1 gives the last frame, 9.
    const float cases[][2] = {{0.0f, 0}, {0.05f, 0}, {0.06f, 1}, {1.0f, 9}};
    for (const auto& c : cases) {
        f.param.SetValue(c[0]);
        EXPECT_EQ(static_cast<int>(c[1]), graphics.GetDrawer().GetFrameIndex()) << c[0];
    }
    f.state.SetValue(PushableWidget::kPushed);
    EXPECT_EQ(4, graphics.GetDrawer().GetImageIndex());
}

TEST(ParamKnobGraphics, FramesBelowOneCountAsOne)
{
    // Both counts are raised to one frame, so even the top value shows frame 0, and the control
    // gets one position instead of none or a negative count.
    for (int count : {0, -5}) {
        SKnobFixture f;
        CParamKnobGraphics graphics(f.control, f.state);
        graphics.SetImagesCount(count);
        f.param.SetValue(1.0f);
        EXPECT_EQ(1, graphics.GetFramesCount());
        EXPECT_EQ(0, graphics.GetDrawer().GetFrameIndex());
        EXPECT_EQ(1, f.control.GetPositionsCount());
    }
}

TEST(ParamKnobGraphics, SizeIsOneFrameOfTheLargestStrip)
{
    SKnobFixture f;
    CParamKnobGraphics graphics(f.control, f.state);
    graphics.SetImagesCount(4);
    // Four frames are stacked in an image 120 high, so one frame is 120 / 4 = 30 high and keeps
    // the full width of 30.
    std::unique_ptr<CSharedImage> strip = Solid(30, 120);
    graphics.SetImage(PushableWidget::kNormal, *strip, nullptr);
    graphics.UpdateSizeFromImage();
    EXPECT_EQ(30, graphics.GetSize().cx);
    EXPECT_EQ(30, graphics.GetSize().cy);
}

TEST(ImageParamMeterGraphics, KeepsThePositionsWhenAsked)
{
    CTestParam param(2, 0.0f, 1.0f, 0.0f, 1.0f);
    CParamControl viewer(param);
    TValue<InactiveWidget::EStateValue> state(InactiveWidget::kActive);
    CGUIImageParamMeterGraphics graphics(viewer, state);
    // The second argument keeps the control's positions: it stays at -1 instead of taking 5. The
    // value 1 still selects the last of the five frames, 4.
    graphics.SetImagesCount(5, true);
    EXPECT_EQ(-1, viewer.GetPositionsCount());
    EXPECT_EQ(4, graphics.GetDrawer().GetFrameIndex());
    state.SetValue(InactiveWidget::kInactive);
    EXPECT_EQ(0, graphics.GetDrawer().GetImageIndex());
}

TEST(PushableImageWidgetGraphics, ShowsTheImageOfTheState)
{
    TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CPushableImageWidgetGraphics graphics(state);
    // Neither image is the larger in both directions. The size takes the greatest width and the
    // greatest height separately: 9 from one, 7 from the other.
    std::unique_ptr<CSharedImage> small = Solid(5, 7);
    std::unique_ptr<CSharedImage> large = Solid(9, 3);
    graphics.SetImage(PushableWidget::kNormal, *small, nullptr);
    graphics.SetImage(PushableWidget::kPushed, *large, nullptr);
    graphics.SizeToImages();
    EXPECT_EQ(C2DSize(9, 7).cx, graphics.GetSize().cx);
    EXPECT_EQ(C2DSize(9, 7).cy, graphics.GetSize().cy);
    EXPECT_EQ(1, graphics.GetDrawer().GetImageIndex());
    state.SetValue(PushableWidget::kHover);
    // The index follows the state even though no image was set for it.
    EXPECT_EQ(3, graphics.GetDrawer().GetImageIndex());
    // The point is inside the 9 by 7 size, but the hover state has no image to hit.
    EXPECT_FALSE(graphics.HitTest(C2DPoint(1, 1)));
}

TEST(LinearBarGraphics, ThumbTravelsBetweenTheMargins)
{
    SKnobFixture f;
    TValue<Morvik::GUI::IWidgetBase::EWidgetState> state(Morvik::GUI::IWidgetBase::eNormal);
    CSkinParamLinearSliderGraphics graphics(f.control, state);
    graphics.SetHorizontal(true);
    std::unique_ptr<CSharedImage> bar = Solid(100, 6);
    std::unique_ptr<CSharedImage> thumb = Solid(11, 11);
    // Slot 1 is the one used in the normal state, which this test keeps throughout.
    graphics.GetBarDrawer().m_plainCatalog.SetImage(1, *bar, nullptr);
    graphics.GetThumbDrawer().m_catalog.SetImage(1, *thumb, nullptr);
    graphics.GetBarDrawer().SizeToLargestImage();
    graphics.GetThumbDrawer().SizeToLargestImage();
    // The middle of the thumb must reach both ends of the bar, so the width is 100 + 11 - 1 = 110
    // and the bar starts 5 pixels in, half a thumb. The height is that of the taller image, the
    // thumb.
    graphics.SetSize(graphics.ComputeImageSize());
    EXPECT_EQ(110, graphics.GetSize().cx);
    EXPECT_EQ(11, graphics.GetSize().cy);
    EXPECT_EQ(100, graphics.GetBarDrawer().GetSize().cx);
    EXPECT_EQ(5, graphics.GetBarOffset().x);
    graphics.UpdateValue();
    EXPECT_EQ(0, graphics.GetThumbPosition().x);
    f.param.SetValue(1.0f);
    // The thumb's left edge travels 110 - 11 = 99 pixels. No UpdateValue call is needed after the
    // parameter changes.
    EXPECT_EQ(99, graphics.GetThumbPosition().x);
    graphics.SetSize(C2DSize(60, 11));
    // A given size works the other way round: 60 - 11 + 1 = 50 pixels remain for the bar.
    EXPECT_EQ(50, graphics.GetBarDrawer().GetSize().cx);
}

TEST(LinearBarGraphics, ImageOfTheStateAndReversal)
{
    SKnobFixture f;
    TValue<Morvik::GUI::IWidgetBase::EWidgetState> state(Morvik::GUI::IWidgetBase::eNormal);
    CSkinParamLinearSliderGraphics slider(f.control, state);
    state.SetValue(Morvik::GUI::IWidgetBase::eMouseOver);
    EXPECT_EQ(3, slider.GetBarDrawer().GetImageIndex());
    // Reversal is set on the control, and the drawer has to report it.
    f.control.SetReverse(true);
    EXPECT_TRUE(slider.GetBarDrawer().IsReverse());
}

TEST(ImageGroupBoxGraphics, PlacesCornersEdgesAndCentre)
{
    CImageGroupBoxGraphics box;
    std::unique_ptr<CSharedImage> corner = Solid(10, 10);
    std::unique_ptr<CSharedImage> centre = Solid(4, 4);
    // Relies on the centre coming last in the enumeration, after the corners and edges.
    for (int part = kTopLeft; part < kCenter; ++part)
        box.SetPartImage(part, *corner, nullptr);
    box.SetPartImage(kCenter, *centre, nullptr);
    box.SetSize(C2DSize(100, 60));
    // Given as x, y, width and height, for the four corners, then top, left, right, bottom and
    // centre. Corners keep their 10 by 10 size and the other parts fill what is left: 100 - 20 =
    // 80 across and 60 - 20 = 40 down.
    const int expected[][4] = {{0, 0, 10, 10}, {90, 0, 10, 10}, {0, 50, 10, 10}, {90, 50, 10, 10}, {10, 0, 80, 10},
        {0, 10, 10, 40}, {90, 10, 10, 40}, {10, 50, 80, 10}, {10, 10, 80, 40}};
    for (int part = 0; part < kGroupBoxPartsCount; ++part) {
        EXPECT_EQ(expected[part][0], box.GetPartPosition(part).x) << part;
        EXPECT_EQ(expected[part][1], box.GetPartPosition(part).y) << part;
        EXPECT_EQ(expected[part][2], box.GetPartSize(part).cx) << part;
        EXPECT_EQ(expected[part][3], box.GetPartSize(part).cy) << part;
    }
    EXPECT_FALSE(box.IsTransparent());
    // Two corners need 20 pixels but the box has 15. The edge between them gets 0 and not -5.
    box.SetSize(C2DSize(15, 15));
    EXPECT_EQ(0, box.GetPartSize(kTop).cx);
}

TEST(ImageGroupBoxGraphics, OnlyACentreIsTransparent)
{
    CImageGroupBoxGraphics box;
    std::unique_ptr<CSharedImage> centre = Solid(4, 4);
    box.SetPartImage(kCenter, *centre, nullptr);
    box.SetSize(C2DSize(20, 20));
    // The 4 by 4 image is stretched over the whole box, as there are no corners or edges to leave
    // room for.
    EXPECT_EQ(20, box.GetPartSize(kCenter).cx);
    EXPECT_TRUE(box.IsTransparent());
    // Being transparent does not stop the box from taking hits.
    EXPECT_TRUE(box.HitTest(C2DPoint(17, 3)));
}

TEST(ImageJoystickGraphics, ThumbPlacedInsideTheMargins)
{
    CTestParam x(2, 0.0f, 1.0f, 0.0f, 0.0f);
    CTestParam y(2, 0.0f, 1.0f, 0.0f, 1.0f);
    CParamControl xControl(x);
    CParamControl yControl(y);
    TValue<PushableWidget::EStateValue> state(PushableWidget::kNormal);
    CImageJoystickGraphics graphics(state, xControl, yControl);
    std::unique_ptr<CSharedImage> thumb = Solid(20, 16);
    graphics.SetThumbImage(PushableWidget::kNormal, *thumb, nullptr);
    graphics.SetSize(C2DSize(120, 80));
    // The margin of 10 on both sides leaves 120 - 20 = 100 pixels for the thumb's middle. Its left
    // edge is then 10 + 100 * x - 10, so 0.5 gives 50.
    graphics.SetHMargin(10);
    const float xs[][2] = {{0.0f, 0}, {1.0f, 100}, {0.5f, 50}};
    for (const auto& c : xs) {
        x.SetValue(c[0]);
        EXPECT_EQ(static_cast<int>(c[1]), graphics.GetThumbPosition().x) << c[0];
    }
    // The vertical axis points up and has no margin here: the value 1 puts the thumb's middle at
    // 0, so its top is half its height of 16 above the edge. The value 0 puts it at 80 - 8 = 72.
    EXPECT_EQ(-8, graphics.GetThumbPosition().y);
    y.SetValue(0.0f);
    EXPECT_EQ(72, graphics.GetThumbPosition().y);
    // Only the thumb takes hits. It now covers 50 to 69 across and starts at 72 down, which holds
    // the first point and not the second.
    EXPECT_TRUE(graphics.HitTest(C2DPoint(55, 75)));
    EXPECT_FALSE(graphics.HitTest(C2DPoint(5, 5)));
}

TEST(EmptyGraphics, HitInsideItsRectangleOnly)
{
    Morvik::Graphics::C2DEmptyGraphics graphics;
    graphics.SetSize(C2DSize(40, 20));
    EXPECT_TRUE(graphics.HitTest(C2DPoint(0, 0)));
    EXPECT_TRUE(graphics.HitTest(C2DPoint(39, 19)));
    // The right edge is exclusive: 39 is the last column of a width of 40.
    EXPECT_FALSE(graphics.HitTest(C2DPoint(40, 5)));
    EXPECT_TRUE(graphics.IsTransparent());
    // With both flags false, a point inside the rectangle is no longer a hit.
    Morvik::Graphics::C2DEmptyGraphics solid(false, false);
    solid.SetSize(C2DSize(40, 20));
    EXPECT_FALSE(solid.HitTest(C2DPoint(1, 1)));
}
