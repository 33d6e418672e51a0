/*
 * Loads small skin bodies and checks what the skin's elements turn into: light widgets in the ui,
 * parameters published in the model, and logged warnings or errors. Most tests create a skin, load
 * a body, find a widget by class and position, then compare its state with the published
 * properties, in both directions. A property is published when the body refers to it, so bodies
 * end with references to what the test reads. Picture tests write files into a shared skin folder,
 * and a picture cache outlives each skin, so their file names and clean-up matter. The last group
 * applies font attributes directly, without a skin.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/guiwidgets/CGUIColorScaleViewer.h"
#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMap.h"
#include "framework/datamodel/guiwidgets/CGUIGrid.h"
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"
#include "framework/datamodel/guiwidgets/CParamScratchPad.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/datamodel/guiwidgets/CSkinLinearParamSlider.h"
#include "framework/datamodel/guiwidgets/CXYCurvesViewer.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"
#include "framework/graphics/CFontDescription.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"
#include "testsupport/core/SAskCount.h"

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace Morvik {
namespace SkinEngine {
namespace {

using Testing::kError;
using Testing::kWarning;
using Testing::Refer;
using Testing::SSkin;
using Testing::WritePicture;

// The current value of a published property, or NaN when it is missing.
float Value(SSkin& skin, const char* name)
{
    // NaN compares unequal to everything and fails ordered comparisons too, so a property that was
    // not published fails the test that reads it rather than passing as 0.
    ParamObject* object = skin.Param(name);
    return object ? object->GetValue() : std::nanf("");
}

// One layout element and the value one of its properties must publish. The element has to carry
// the id "c", because the test looks the property up as "c." followed by the property name.
struct SLayoutCase
{
    // Becomes part of the generated test's name, so it must be unique in its suite and made of
    // letters, digits or underscores.
    const char* name;
    const char* element;
    const char* property;
    float expected;
};

class SkinFactoryLayout : public ::testing::TestWithParam<SLayoutCase>
{
};

TEST_P(SkinFactoryLayout, PublishesTheCellSettings)
{
    SSkin skin;
    // The same name serves twice: appended as a reference it gets the property published, and
    // afterwards it finds the value.
    const std::string property = std::string("c.") + GetParam().property;
    ASSERT_TRUE(skin.LoadBody(std::string(GetParam().element) + Refer(property)));
    EXPECT_FLOAT_EQ(GetParam().expected, Value(skin, property.c_str()));
}

// The cases pin the number behind each word: for layout_type, row is 0, column 1 and layer_stack
// 2. Words are case sensitive, and an unknown one falls back to a default: "ROW" gives 1, not 0,
// "Left" gives 1 where "left" gives 0, and display="FALSE" stays 1. A v_margin of 0 overrides
// margin="4" for its own direction and leaves h_margin at 4.
INSTANTIATE_TEST_SUITE_P(Cells, SkinFactoryLayout,
    ::testing::Values(SLayoutCase{"RowMargins", "<ROW id=\"c\" margin=\"4\" v_margin=\"0\"/>", "h_margin", 4.0f},
        SLayoutCase{"RowVMargin", "<ROW id=\"c\" margin=\"4\" v_margin=\"0\"/>", "v_margin", 0.0f},
        SLayoutCase{"CellColumn", "<CELL id=\"c\" layout_type=\"column\"/>", "layout_type", 1.0f},
        SLayoutCase{"CellCapitals", "<CELL id=\"c\" layout_type=\"ROW\"/>", "layout_type", 1.0f},
        SLayoutCase{"CellRow", "<CELL id=\"c\" layout_type=\"row\"/>", "layout_type", 0.0f},
        SLayoutCase{"CellStack", "<CELL id=\"c\" layout_type=\"layer_stack\"/>", "layout_type", 2.0f},
        SLayoutCase{"FlexAbsent", "<COLUMN id=\"c\"/>", "flex", 0.0f},
        SLayoutCase{"Flex", "<COLUMN id=\"c\" flex=\"2.5\"/>", "flex", 2.5f},
        SLayoutCase{"HAlignLeft", "<COLUMN id=\"c\" h_align=\"left\"/>", "h_align", 0.0f},
        SLayoutCase{"HAlignOther", "<COLUMN id=\"c\" h_align=\"Left\"/>", "h_align", 1.0f},
        SLayoutCase{"InternalLeft", "<COLUMN id=\"c\" internal_h_align=\"left\"/>", "internal_h_align", 0.0f},
        SLayoutCase{"InternalVDefault", "<COLUMN id=\"c\" internal_h_align=\"left\"/>", "internal_v_align", 1.0f},
        SLayoutCase{"DisplayCapitals", "<COLUMN id=\"c\" display=\"FALSE\"/>", "display", 1.0f},
        SLayoutCase{"DisplayFalse", "<COLUMN id=\"c\" display=\"false\"/>", "display", 0.0f},
        SLayoutCase{"Spacing", "<ROW id=\"c\" spacing=\"7px\"/>", "spacing", 7.0f},
        SLayoutCase{"WidgetCellMargin", "<IMAGE id=\"c\" margin=\"3\"/>", "h_margin", 3.0f},
        SLayoutCase{"WidgetVisible", "<IMAGE id=\"c\"/>", "visible", 1.0f}),
    Testing::SCaseName());

TEST(SkinFactoryLayout, EnumerationWritesStayInTheirRange)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<COLUMN id=\"c\"/>" + Refer("c.h_align") + Refer("c.layout_type")));
    // Writes are clamped to the enumeration's range: 7 comes back as 2 and -3 as 0. NaN passes no
    // ordinary range comparison, so it is tried separately and must also read back as 0.
    skin.Param("c.h_align")->SetValue(7.0f);
    EXPECT_FLOAT_EQ(2.0f, Value(skin, "c.h_align"));
    skin.Param("c.layout_type")->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(0.0f, Value(skin, "c.layout_type"));
    skin.Param("c.layout_type")->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(0.0f, Value(skin, "c.layout_type"));
}

TEST(SkinFactoryLayout, OnlyReferredPropertiesArePublished)
{
    SSkin skin;
    // The second COLUMN has no id and must load without trouble. The first one has several
    // properties, but the single reference publishes flex alone.
    ASSERT_TRUE(skin.LoadBody("<COLUMN id=\"k\"/><COLUMN/>" + Refer("k.flex")));
    EXPECT_NE(nullptr, skin.Param("k.flex"));
    EXPECT_EQ(nullptr, skin.Param("k.h_align"));
    EXPECT_EQ(nullptr, skin.Param("k.spacing"));
}

TEST(SkinFactoryLayout, ADuplicateIdentifierFailsTheSecondElement)
{
    SSkin skin;
    // The error names the property and not the bare id, so the reference to w.focus is part of
    // what the test needs: it is the name both images claim.
    EXPECT_FALSE(skin.LoadBody("<IMAGE id=\"w\"/><IMAGE id=\"w\"/>" + Refer("w.focus")));
    EXPECT_TRUE(skin.HasMessage(kError, "'w.focus' : this object identifier already exists, use another identifier."));
}

TEST(SkinFactoryLayout, TableRowOutsideATableFails)
{
    SSkin skin;
    EXPECT_FALSE(skin.LoadBody("<TABLE_ROW/>"));
    EXPECT_TRUE(skin.HasMessage(kError, "Cannot TABLE_ROW element outside a TABLE element."));
    // The recorded depth has to return to 0 although the element failed, or later elements would
    // be placed inside something never closed.
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryLayout, ATableBuildsItsRowsAndCells)
{
    SSkin skin;
    // Includes input that must be tolerated: a negative h_spacing, a row height that is no number,
    // and a TABLE_ROW nested in a ROW which itself stands inside a table's row. None of them may
    // fail the load or leave the depth above 0.
    EXPECT_TRUE(skin.LoadBody("<TABLE spacing=\"3\" h_spacing=\"-1\"><IMAGE width=\"5\" height=\"5\"/>"
                              "<TABLE_ROW height=\"40%\"><IMAGE width=\"5\" height=\"5\"/></TABLE_ROW>"
                              "<TABLE_ROW height=\"abc\"><ROW><TABLE_ROW/></ROW></TABLE_ROW></TABLE>"));
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryWidgets, CommonPropertiesFollowTheWidget)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<IMAGE id=\"w\" opacity=\"0.25\"/>" + Refer("w.opacity") + Refer("w.focus")
        + Refer("w.mouse_over") + Refer("w.enabled") + Refer("w.visible")));
    auto* image = skin.Find<GUI::LightWidgets::CBitmapLightWidget>();
    ASSERT_NE(nullptr, image);
    // The attribute sets the published parameter's default. A later change on the widget moves the
    // value to 0.5 and must leave that default at 0.25.
    EXPECT_FLOAT_EQ(0.25f, skin.Param("w.opacity")->GetInfo().GetDefault());
    image->SetOpacity(0.5f);
    EXPECT_FLOAT_EQ(0.5f, Value(skin, "w.opacity"));
    EXPECT_FLOAT_EQ(0.25f, skin.Param("w.opacity")->GetInfo().GetDefault());
    // The opposite direction to the opacity check: here the parameter is written and the widget
    // has to follow.
    skin.Param("w.enabled")->SetValue(0.0f);
    EXPECT_FALSE(image->IsEnabled());
    // mouse_over is published read-only: it is found as a ConstParamObject, while the lookup for a
    // writable parameter gives null.
    ConstParamObject* over = LookupModelObject<ConstParamObject>(skin.model.GetObjects(), "w.mouse_over", false);
    ASSERT_NE(nullptr, over);
    EXPECT_EQ(nullptr, skin.Param("w.mouse_over"));
}

// One element and whether its widget takes the mouse once loaded.
struct SSensitiveCase
{
    const char* name;
    const char* element;
    bool expected;
};

class SkinFactorySensitivity : public ::testing::TestWithParam<SSensitiveCase>
{
};

TEST_P(SkinFactorySensitivity, FollowsTheElementsDefault)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody(GetParam().element));
    // Widget 0 is the skin's root, so the element's own widget is number 1. The size is asserted
    // first because indexing a shorter list would be undefined.
    ASSERT_LE(2u, skin.ui.GetLightWidgets().size());
    EXPECT_EQ(GetParam().expected, skin.ui.GetLightWidgets()[1]->IsMouseSensitive());
}

// "yes" is neither "true" nor "false", so it shows each element's default: the image stays
// insensitive and the knob stays sensitive. A TEXT_FIELD without the attribute is sensitive. Its
// string is declared after it in the body, and the load still succeeds.
INSTANTIATE_TEST_SUITE_P(Elements, SkinFactorySensitivity,
    ::testing::Values(SSensitiveCase{"ImageYes", "<IMAGE mouse_sensitive=\"yes\"/>", false},
        SSensitiveCase{"ImageTrue", "<IMAGE mouse_sensitive=\"true\"/>", true},
        SSensitiveCase{"KnobYes", "<IMAGE_PARAM_KNOB mouse_sensitive=\"yes\"/>", true},
        SSensitiveCase{"KnobFalse", "<IMAGE_PARAM_KNOB mouse_sensitive=\"false\"/>", false},
        SSensitiveCase{"TextField", "<TEXT_FIELD string_id=\"s\"/><MODEL><STRING id=\"s\"/></MODEL>", true}),
    Testing::SCaseName());

TEST(SkinFactoryWidgets, CursorsAreLookedUpByName)
{
    SSkin skin;
    // The system:: prefix picks a built-in cursor by its exact name, so "Hand" is unknown while
    // "open_hand" is found. A name without the prefix is a file in the skin's folder. Failures of
    // either kind are warnings, so the load still succeeds.
    ASSERT_TRUE(skin.LoadBody("<IMAGE cursor=\"system::Hand\"/><IMAGE cursor=\"system::open_hand\"/>"
                              "<IMAGE cursor=\"hand.png\"/>"));
    EXPECT_TRUE(skin.HasMessage(kWarning, "'Hand': unknown system cursor. Using default cursor instead."));
    EXPECT_FALSE(skin.HasMessage(kWarning, "'open_hand': unknown system cursor. Using default cursor instead."));
    EXPECT_TRUE(skin.HasMessage(
        kWarning, "'" + Testing::SkinFolder() + "/hand.png': could not load cursor. Using default cursor instead."));
}

TEST(SkinFactoryWidgets, KnobConfigurationAndValue)
{
    SSkin skin;
    // Two attributes are below what the knob accepts: fine_ratio 0 becomes 1, and zoom 0.5 becomes
    // 1, both as the value and as the published default.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"gain\" max=\"10\"/></MODEL><IMAGE_PARAM_KNOB id=\"k\" "
                              "param_id=\"gain\" reverse=\"true\" zoom=\"0.5\" fine_ratio=\"0\"/>"
        + Refer("k.value") + Refer("k.reverse") + Refer("k.zoom")));
    auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    EXPECT_EQ(1, knob->GetControl().GetFineRatio());
    EXPECT_FLOAT_EQ(1.0f, Value(skin, "k.reverse"));
    EXPECT_FLOAT_EQ(1.0f, Value(skin, "k.zoom"));
    EXPECT_FLOAT_EQ(1.0f, skin.Param("k.zoom")->GetInfo().GetDefault());
    // With reverse set, the lowest position stands for the highest value: writing 0 to k.value
    // gives gain its max, 10.
    skin.Param("k.value")->SetValue(0.0f);
    EXPECT_FLOAT_EQ(10.0f, skin.Param("gain")->GetValue());
    skin.Param("k.value")->BeginCapture();
    EXPECT_TRUE(skin.Param("k.value")->IsCapturing());
    skin.Param("k.value")->EndCapture();
    EXPECT_FALSE(skin.Param("k.value")->IsCapturing());
    // A capture started on the control itself is counted by the ui as a gesture in progress. The
    // matching EndCapture must bring the count back to 0, or the ui would go on believing that a
    // gesture runs.
    knob->GetControl().BeginCapture();
    EXPECT_EQ(1, skin.ui.GetGesturesInProgress());
    knob->GetControl().EndCapture();
    EXPECT_EQ(0, skin.ui.GetGesturesInProgress());
}

// A control's "response_curve" names the curve between its parameter's value and its position; an unknown name,
// one of another case, one of the curves no skin can choose, or none gives the straight line. An axis of a pad
// reads it behind its prefix.
TEST(SkinFactoryWidgets, AControlsResponseFollowsItsResponseCurve)
{
    // Pairs each name with the index SetResponseCurve takes. The rows with index 6 are the
    // straight line: the null entry stands for an absent attribute, the others for names that are
    // not accepted. Indexes 3 and 9 are left out because no name here leads to them.
    const struct
    {
        const char* curve;
        int index;
    } cases[] = {
        {"log3", 0},
        {"log2", 1},
        {"log1", 2},
        {"square_root", 4},
        {"log", 5},
        {"exp", 7},
        {"square", 8},
        {"exp1", 10},
        {"exp2", 11},
        {"exp3", 12},
        {nullptr, 6},
        {"linear", 6},
        {"Square", 6},
        {"log0", 6},
        {"exp0", 6},
    };
    // The pad also carries an unprefixed response_curve="exp3". Its x axis must ignore it: when
    // x_response_curve is absent the expected curve is still 6, not 12.
    const struct
    {
        const char* element;
        const char* attribute;
        const char* value;
    } controls[] = {
        {"<IMAGE_PARAM_KNOB id=\"c\" param_id=\"gain\" positions_count=\"-1\" ", "response_curve", "c.value"},
        {"<XY_PARAM_PAD id=\"c\" x_param_id=\"gain\" response_curve=\"exp3\" ", "x_response_curve", "c.x_value"},
    };
    for (const auto& control : controls) {
        for (const auto& c : cases) {
            const std::string attribute
                = c.curve ? std::string(control.attribute) + "=\"" + c.curve + "\"" : std::string();
            SCOPED_TRACE(control.element + attribute);
            SSkin skin;
            ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"gain\" max=\"1\"/></MODEL>" + std::string(control.element)
                + attribute + "/>" + Refer(control.value)));
            // The expected numbers come from a separate configuration set by index, so the test
            // checks which curve the name chose and not the curve's formula. Both directions are
            // compared: gain 0.3 to a position, then position 0.6 back to gain.
            const DataModel::Objects::CParamInfo info(2, 0.0f, 1.0f, 0.0f);
            DataModel::Controls::CParamViewerConfig expected(info);
            expected.SetResponseCurve(c.index);
            skin.Param("gain")->SetValue(0.3f);
            EXPECT_NEAR(expected.ValueToNormalized(0.3f, true), Value(skin, control.value), 1e-5);
            skin.Param(control.value)->SetValue(0.6f);
            EXPECT_NEAR(expected.NormalizedToValue(0.6f), skin.Param("gain")->GetValue(), 1e-5);
        }
    }
}

TEST(SkinFactoryWidgets, KnobTakesTheSizeOfOneFrame)
{
    WritePicture("strip.png", 20, 60);
    SSkin skin;
    // The strip is 20 by 60. Three frames stacked along it give 60 / 3 = 20, so the first knob is
    // 20 by 20. A count of -4 is treated as one frame, and the second knob takes the whole 20 by
    // 60.
    ASSERT_TRUE(skin.LoadBody("<IMAGE_PARAM_KNOB image=\"strip.png\" images_count=\"3\"/>"
                              "<IMAGE_PARAM_KNOB image=\"strip.png\" images_count=\"-4\"/>"
                              "<IMAGE image=\"strip.png\"/><IMAGE image=\"missing.png\"/>"));
    auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    EXPECT_EQ(Core::C2DSize(20, 20), knob->GetGraphics().GetSize());
    auto* single = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>(1);
    ASSERT_NE(nullptr, single);
    EXPECT_EQ(Core::C2DSize(20, 60), single->GetGraphics().GetSize());
    auto* image = skin.Find<GUI::LightWidgets::CBitmapLightWidget>();
    ASSERT_NE(nullptr, image);
    EXPECT_EQ(Core::C2DSize(20, 60), image->GetImage().GetSize());
    auto* missing = skin.Find<GUI::LightWidgets::CBitmapLightWidget>(1);
    ASSERT_NE(nullptr, missing);
    EXPECT_EQ(Core::C2DSize(0, 0), missing->GetImage().GetSize());
    EXPECT_TRUE(skin.Messages(kWarning).empty());
}

// A skin's picture decodes with the load's stop, asked between its rows: a stop raised while it decodes ends the
// picture at its next row and the load with it, quietly. (Two files of one picture: the first one loaded is cached.)
TEST(SkinFactoryWidgets, AStopWhileAPictureDecodesEndsItAtItsNextRow)
{
    // One pixel wide and 8192 high: hardly any data, but a row, and so a chance to ask for the
    // stop, 8192 times.
    WritePicture("tall-counted.png", 1, 8192);
    WritePicture("tall-stopped.png", 1, 8192);
    // The first load has a limit it does not reach, so it runs to its end and just counts how
    // often the stop is asked.
    SAskCount never{INT_MAX};
    {
        SSkin skin;
        skin.parser.GetBudget().SetStopCheck(Core::CStopCheck(SAskCount::Asked, &never));
        ASSERT_TRUE(skin.LoadBody("<IMAGE image=\"tall-counted.png\"/>"));
        ASSERT_GE(never.asks, 8192);
    }
    SSkin skin;
    // Half of the counted asks falls among the picture's rows: with 8200 asks in all, the stop
    // would come at ask 4100, well before the last row.
    SAskCount stop{never.asks / 2};
    skin.parser.GetBudget().SetStopCheck(Core::CStopCheck(SAskCount::Asked, &stop));
    // A stopped load returns false like a failed one. WasStopped and the empty error list tell the
    // two apart.
    EXPECT_FALSE(skin.LoadBody("<IMAGE image=\"tall-stopped.png\"/>"));
    EXPECT_TRUE(skin.parser.WasStopped());
    EXPECT_TRUE(skin.Messages(kError).empty());
    // Besides the row that met it, only the load's last look asks it again.
    EXPECT_LE(stop.asks, stop.stopAt + 2) << "the picture decoded on after the stop";
}

// A picture a skin names that is not there is not reported: the element is still made, measured from what was
// found (nothing), and the skin loads. The same element naming a picture that is there takes its size, so each row
// names the picture its element reads; the variants it looks for beside it (states, masks) are missing then too.
TEST(SkinFactoryWidgets, AWidgetNamingAMissingPictureIsMadeWithoutItSilently)
{
    WritePicture("here.png", 8, 6);
    // Each body is the text before, the picture's name and the text after. An images_count of 1
    // makes the whole file one frame, so the size does not depend on how a strip would be divided.
    const struct
    {
        const char* before;
        const char* after;
    } elements[] = {
        {"<IMAGE image=\"", "\"/>"},
        {"<IMAGE_PARAM_KNOB image=\"", "\" images_count=\"1\"/>"},
        {"<IMAGE_PARAM_BUTTON image=\"", "\" images_count=\"1\"/>"},
        {"<IMAGE_PARAM_METER image=\"", "\" images_count=\"1\"/>"},
        {"<IMAGE_PARAM_SLIDER image=\"", "\"/>"},
        {"<IMAGE_PARAM_SLIDER thumb_image=\"", "\"/>"},
        {"<IMAGE_PARAM_LINEAR_METER image=\"", "\"/>"},
        {"<IMAGE_PARAM_TOGGLE_SWITCH image=\"", "\"/>"},
        {"<IMAGE_PARAM_MENU_BUTTON image=\"", "\"/>"},
        {"<IMAGE_ACTION_BUTTON image=\"", "\"/>"},
    };
    for (const auto& element : elements) {
        // The second name is the control: without it, a widget that never measured its picture
        // would pass the 0 by 0 check as well.
        for (const char* picture : {"nowhere.png", "here.png"}) {
            const std::string body = std::string(element.before) + picture + element.after;
            SCOPED_TRACE(body);
            SSkin skin;
            EXPECT_TRUE(skin.LoadBody(body));
            EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
            EXPECT_EQ(skin.Messages(kWarning), std::vector<std::string>{});
            // The skin's root, then the element's widget.
            ASSERT_EQ(skin.ui.GetLightWidgets().size(), 2u);
            const Core::C2DSize size = skin.ui.GetLightWidgets()[1]->GetGraphics().GetSize();
            if (std::string(picture) == "here.png")
                EXPECT_NE(size, Core::C2DSize(0, 0));
            else
                EXPECT_EQ(size, Core::C2DSize(0, 0));
        }
    }
}

// A picture file that is there but does not load (cut short, not a PNG file, larger than a picture file may be, a
// folder, a named pipe, which is not waited on) says why, once a file; the skin loads without it.
TEST(SkinFactoryWidgets, APictureThatIsThereButDoesNotLoadSaysWhyOnce)
{
    WritePicture("whole.png", 8, 6);
    const std::string folder = Testing::SkinFolder() + "/";
    std::ifstream whole(folder + "whole.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    // A PNG file ends with a 12-byte IEND chunk, so dropping 20 bytes removes it and the last 8
    // bytes before it. The signature and the header stay intact, so the file still starts as a
    // PNG.
    std::ofstream(folder + "cut.png", std::ios::binary) << bytes.substr(0, bytes.size() - 20);
    std::ofstream(folder + "words.png", std::ios::binary) << "not a picture";
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // truncate lengthens it with zeros to one byte over the limit. It begins with a valid picture,
    // so its size is the reason to refuse it.
    std::ofstream(folder + "huge.png", std::ios::binary) << bytes;
    ASSERT_EQ(0, truncate((folder + "huge.png").c_str(), static_cast<off_t>(Limits::kPictureFileBytes + 1)));
    std::filesystem::create_directory(folder + "folder.png");
    // Nobody writes to this pipe, and a plain blocking open for reading would wait for a writer
    // and hang the test.
    ASSERT_EQ(0, mkfifo((folder + "pipe.png").c_str(), 0600));
    SSkin skin;
    // cut.png is named twice but may warn once. whole.png comes last to show that the refused
    // files before it do not spoil a good one.
    EXPECT_TRUE(skin.LoadBody("<IMAGE image=\"cut.png\"/><IMAGE image=\"cut.png\"/><IMAGE image=\"words.png\"/>"
                              "<IMAGE image=\"huge.png\"/><IMAGE image=\"folder.png\"/><IMAGE image=\"pipe.png\"/>"
                              "<IMAGE image=\"whole.png\"/>"));
    // Removed before the comparisons: mkfifo fails when its path exists, so a leftover pipe would
    // break the next run in the same folder.
    std::remove((folder + "pipe.png").c_str());
    std::filesystem::remove(folder + "folder.png");
    // The whole list is compared, not single messages, so order, number and wording all count:
    // five lines for seven images.
    EXPECT_EQ(skin.Messages(kWarning),
        (std::vector<std::string>{folder + "cut.png: the picture does not load (a damaged or cut short PNG file).",
            folder + "words.png: the picture does not load (not a PNG file).",
            folder + "huge.png: the picture does not load (larger than a picture file may be).",
            folder + "folder.png: the picture does not load (not a regular file).",
            folder + "pipe.png: the picture does not load (not a regular file)."}));
}

// The picture files a skin's load decodes are bounded together, each file once: past the bound a picture does
// not load and says so in a warning, the skin loading without it. The files here are sparse, of zeros: the decoder refuses each at its first chunk.
TEST(SkinFactoryWidgets, ThePicturesOfALoadAreBoundedTogether)
{
    // The first two files add up to the bound exactly, even for an odd bound: 5 would split into 2
    // and 3. The single byte of the third is then the first to pass it.
    const long long half = Limits::kSkinPictureBytes / 2;
    const struct
    {
        const char* name;
        long long bytes;
    } files[] = {{"half1.png", half}, {"half2.png", Limits::kSkinPictureBytes - half}, {"byte.png", 1}};
    for (const auto& file : files) {
        const std::string path = Testing::SkinFolder() + "/" + file.name;
        // The eight bytes are the PNG signature. truncate then sets the wanted length: it extends
        // the two large files with zeros and cuts byte.png down to its first byte.
        std::ofstream(path, std::ios::binary) << "\x89PNG\r\n\x1a\n";
        ASSERT_EQ(0, truncate(path.c_str(), static_cast<off_t>(file.bytes)));
    }
    SSkin skin;
    // half1.png is named again after the bound is full. It was already counted, so a repeat adds
    // nothing to the sum.
    EXPECT_TRUE(skin.LoadBody("<IMAGE image=\"half1.png\"/><IMAGE image=\"half2.png\"/><IMAGE image=\"half1.png\"/>"
                              "<IMAGE image=\"byte.png\"/>"));
    const std::string folder = Testing::SkinFolder() + "/";
    EXPECT_EQ(skin.Messages(kError), std::vector<std::string>{});
    EXPECT_TRUE(skin.HasMessage(kWarning,
        folder + "byte.png: the skin's pictures would pass " + std::to_string(Limits::kSkinPictureBytes)
            + " bytes decoded together; the picture does not load."));
    // half2.png brings the sum to the bound itself and is still handed to the decoder, whose
    // complaint this is. Reaching the bound is allowed, passing it is not.
    EXPECT_TRUE(
        skin.HasMessage(kWarning, folder + "half2.png: the picture does not load (a damaged or cut short PNG file)."));
}

TEST(SkinFactoryWidgets, MissingPicturesAreNotRememberedByThePictureCacheSoOnesAddedLaterLoad)
{
    // Each knob names its picture, mask or mouse mask explicitly: none of the files is there yet.
    const std::string body
        = "<IMAGE_PARAM_KNOB image=\"late.png\" images_count=\"1\"/>"
          "<IMAGE_PARAM_KNOB image=\"late.png\" image_mask=\"late_alpha.png\" images_count=\"1\"/>"
          "<IMAGE_PARAM_KNOB image=\"late.png\" image_mouse_mask=\"late_hit.png\" images_count=\"1\"/>";
    // The cache belongs to a singleton, so the two skins below share it. A failed lookup kept by
    // the first would be seen by the second.
    Graphics::CGraphicResourcesManager& cache = GUI::CResourcesManager::GetInstance()->m_graphicResources;
    const std::string folder = Testing::SkinFolder() + "/";
    // Clears what an earlier run may have left in the folder, since the first load depends on
    // these files being absent.
    for (const char* name : {"late.png", "late_alpha.png", "late_hit.png"})
        std::remove((folder + name).c_str());
    {
        // The scope ends the first skin before the picture is written, so the second skin starts
        // with nothing but the shared cache in common.
        SSkin skin;
        ASSERT_TRUE(skin.LoadBody(body));
        for (int i = 0; i < 3; ++i) {
            auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>(i);
            ASSERT_NE(nullptr, knob);
            EXPECT_EQ(Core::C2DSize(0, 0), knob->GetGraphics().GetSize()) << i;
        }
        for (const char* name : {"late.png", "late_alpha.png", "late_hit.png"})
            EXPECT_FALSE(cache.IsImageCached(folder + name)) << name;
    }
    // Just the picture is added. The two masks stay absent, and the knobs that name them must
    // still take the picture's 6 by 4.
    WritePicture("late.png", 6, 4);
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody(body));
    for (int i = 0; i < 3; ++i) {
        auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>(i);
        ASSERT_NE(nullptr, knob);
        EXPECT_EQ(Core::C2DSize(6, 4), knob->GetGraphics().GetSize()) << i;
    }
    // The second load asked for the masks again without finding them, and that must leave no entry
    // either.
    EXPECT_FALSE(cache.IsImageCached(folder + "late_alpha.png"));
    EXPECT_FALSE(cache.IsImageCached(folder + "late_hit.png"));
}

TEST(SkinFactoryWidgets, SliderSizeSpansBarAndThumb)
{
    WritePicture("bar.png", 10, 100);
    WritePicture("thumb.png", 30, 11);
    SSkin skin;
    // The first slider adds its thumb to the bar: 14 + 16 = 30 across, and half of the thumb's 11
    // pixels, rounded down to 5, at each end along. The second has no thumb and a pixel_range of
    // 0, which must not fail the load.
    ASSERT_TRUE(skin.LoadBody("<IMAGE_PARAM_SLIDER image=\"bar.png\" thumb_image=\"thumb.png\"/>"
                              "<IMAGE_PARAM_SLIDER image=\"bar.png\" width=\"50\" pixel_range=\"0\"/>"));
    auto* slider = skin.Find<DataModel::GUIWidgets::CSkinLinearParamSlider>();
    ASSERT_NE(nullptr, slider);
    // Across: max(4, 14) + max(10 - 4, 30 - 14); along: 100 + 5 + 5.
    EXPECT_EQ(Core::C2DSize(30, 110), slider->GetGraphics().GetSize());
    auto* wide = skin.Find<DataModel::GUIWidgets::CSkinLinearParamSlider>(1);
    ASSERT_NE(nullptr, wide);
    // The width attribute replaces the bar's 10 pixels, and with no thumb nothing is added to the
    // bar's length of 100.
    EXPECT_EQ(Core::C2DSize(50, 100), wide->GetGraphics().GetSize());
}

// A switch with pictures measures the widest and the highest of its state pictures, whatever size the element
// asks; one without pictures takes the size the element gives, nothing for what it leaves out or gives below 0.
TEST(SkinFactoryWidgets, SwitchesTakeTheSizeOfTheirPicturesOrTheGivenOne)
{
    WritePicture("switch.png", 30, 10);
    WritePicture("switch_pushed.png", 20, 16);
    WritePicture("plain.png", 12, 8);
    // The first case takes its width from one picture and its height from another: switch.png is
    // 30 by 10, and switch_pushed.png, found by its name alone, is 20 by 16, giving 30 by 16. In
    // the third, switch.png serves as the hover picture of plain.png, and its own pushed variant
    // is not counted: the height is max(8, 10) = 10 and not 16.
    const struct
    {
        const char* element;
        Core::C2DSize size;
    } cases[] = {
        {"<IMAGE_PARAM_TOGGLE_SWITCH image=\"switch.png\"/>", Core::C2DSize(30, 16)},
        {"<IMAGE_PARAM_TOGGLE_SWITCH image=\"plain.png\"/>", Core::C2DSize(12, 8)},
        {"<IMAGE_PARAM_TOGGLE_SWITCH image=\"plain.png\" image_hover=\"switch.png\"/>", Core::C2DSize(30, 10)},
        {"<IMAGE_PARAM_TOGGLE_SWITCH image=\"switch.png\" width=\"50\" height=\"50\"/>", Core::C2DSize(30, 16)},
        {"<INVISIBLE_PARAM_TOGGLE_SWITCH/>", Core::C2DSize(0, 0)},
        {"<INVISIBLE_PARAM_TOGGLE_SWITCH width=\"40\" height=\"20\"/>", Core::C2DSize(40, 20)},
        {"<INVISIBLE_PARAM_TOGGLE_SWITCH width=\"40\"/>", Core::C2DSize(40, 0)},
        {"<INVISIBLE_PARAM_TOGGLE_SWITCH width=\"-5\" height=\"20\"/>", Core::C2DSize(0, 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        SSkin skin;
        ASSERT_TRUE(skin.LoadBody(c.element));
        // The table mixes two widget classes. Each skin holds one of them, so the second lookup
        // runs when the first finds nothing.
        GUI::ILightWidget* widget = skin.Find<DataModel::GUIWidgets::CGUIImageParamToggleSwitch>();
        if (!widget)
            widget = skin.Find<DataModel::GUIWidgets::CGUIInvisibleParamToggleSwitch>();
        ASSERT_NE(nullptr, widget);
        EXPECT_EQ(c.size, widget->GetGraphics().GetSize());
    }
}

TEST(SkinFactoryWidgets, TextsInheritFontAndColour)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody(
        "<COLUMN text_color=\"#FF8000\" font_size=\"20\"><TEXT value=\"a\" font_weight=\"bold\"/></COLUMN>"
        "<TEXT value=\"b\"/>"));
    // Find counts widgets of the class in document order, so the text inside the COLUMN is number
    // 0 and the one after it number 1.
    auto* inner = skin.Find<GUI::LightWidgets::CTextLightWidget>();
    auto* outer = skin.Find<GUI::LightWidgets::CTextLightWidget>(1);
    ASSERT_TRUE(inner && outer);
    // #FF8000 splits into 255, 128 and 0. The size also comes from the COLUMN, while bold, weight
    // 700, is the text's own attribute.
    EXPECT_EQ(255, inner->GetDrawer().GetTextColor().r);
    EXPECT_EQ(128, inner->GetDrawer().GetTextColor().g);
    EXPECT_EQ(0, inner->GetDrawer().GetTextColor().b);
    EXPECT_EQ(20, inner->GetDrawer().GetFont()->GetHeight());
    EXPECT_EQ(700, inner->GetDrawer().GetFont()->GetWeight());
    // The second text stands after the COLUMN closed. Neither its colour nor the sibling's bold
    // may carry over, so red is 0 and the weight 400.
    EXPECT_EQ(0, outer->GetDrawer().GetTextColor().r);
    EXPECT_EQ(400, outer->GetDrawer().GetFont()->GetWeight());
}

// A font's description in one text, to compare two fonts.
std::string Describe(const Graphics::IFontDescription& font)
{
    // The face name may be null, and building a std::string from a null pointer is undefined, so
    // it is replaced by an empty text.
    return std::string(font.GetFaceName() ? font.GetFaceName() : "") + "/" + std::to_string(font.GetHeight()) + "/"
        + std::to_string(font.GetWidth()) + "/" + std::to_string(font.GetWeight()) + "/"
        + std::to_string(font.GetQuality()) + "/" + std::to_string(font.IsItalic()) + "/"
        + std::to_string(font.IsUnderline()) + "/" + std::to_string(font.GetEscapement());
}

// Texts that keep the font they inherit share one font object; one that changes it gets its own.
TEST(SkinFactoryWidgets, TextsThatKeepTheirFontShareIt)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<COLUMN font_size=\"20\"><TEXT value=\"a\"/><TEXT value=\"b\"/></COLUMN>"
                              "<TEXT value=\"c\"/>"));
    auto* a = skin.Find<GUI::LightWidgets::CTextLightWidget>();
    auto* b = skin.Find<GUI::LightWidgets::CTextLightWidget>(1);
    auto* c = skin.Find<GUI::LightWidgets::CTextLightWidget>(2);
    ASSERT_TRUE(a && b && c);
    // GetFont returns a pointer, so this compares the identity of the font objects and not just
    // their look.
    EXPECT_EQ(a->GetDrawer().GetFont(), b->GetDrawer().GetFont());
    EXPECT_EQ(20, a->GetDrawer().GetFont()->GetHeight());
    EXPECT_NE(20, c->GetDrawer().GetFont()->GetHeight());
}

// Texts that change the same font by the same attributes share the font made for the first;
// another value, another attribute or another font changed gives a font of its own, and a font
// set on one text later does not reach the other.
TEST(SkinFactoryWidgets, TextsChangingTheirFontAlikeShareIt)
{
    SSkin skin;
    // Text a is the reference and b repeats it. Text c changes the value, d leaves out the face,
    // and e repeats the attributes but starts from a bold font. Text f repeats a after all of
    // these.
    ASSERT_TRUE(skin.LoadBody("<TEXT value=\"a\" font_size=\"20\" font_face=\"DejaVu Serif\"/>"
                              "<TEXT value=\"b\" font_size=\"20\" font_face=\"DejaVu Serif\"/>"
                              "<TEXT value=\"c\" font_size=\"21\" font_face=\"DejaVu Serif\"/>"
                              "<TEXT value=\"d\" font_size=\"20\"/>"
                              "<COLUMN font_weight=\"bold\">"
                              "<TEXT value=\"e\" font_size=\"20\" font_face=\"DejaVu Serif\"/></COLUMN>"
                              "<TEXT value=\"f\" font_size=\"20\" font_face=\"DejaVu Serif\"/>"));
    std::vector<GUI::LightWidgets::CTextLightWidget*> texts;
    for (int i = 0; i < 6; ++i) {
        texts.push_back(skin.Find<GUI::LightWidgets::CTextLightWidget>(i));
        ASSERT_NE(nullptr, texts.back());
    }
    // Returns the pointer, so comparing two results asks whether the object is shared, while
    // Describe compares what the fonts contain. Call it again after SetFont, as a text's font can
    // be replaced.
    auto font = [&texts](int i) { return texts[static_cast<size_t>(i)]->GetDrawer().GetFont(); };
    EXPECT_EQ(font(0), font(1));
    EXPECT_STREQ("DejaVu Serif", font(0)->GetFaceName());
    EXPECT_EQ(20, font(0)->GetHeight());
    const struct
    {
        int text;
        const char* differs;
    } kOwnFonts[] = {{2, "value"}, {3, "attributes"}, {4, "font changed"}};
    for (const auto& own : kOwnFonts) {
        SCOPED_TRACE(own.differs);
        // Both checks are needed: separate objects with equal contents would mean that the
        // differing attribute was lost.
        EXPECT_NE(font(0), font(own.text));
        EXPECT_NE(Describe(*font(0)), Describe(*font(own.text)));
    }
    EXPECT_EQ(21, font(2)->GetHeight());
    EXPECT_EQ(700, font(4)->GetWeight());
    // Only the look is compared for f. Whether it still shares a's object after other fonts were
    // made in between is left open.
    EXPECT_EQ(Describe(*font(0)), Describe(*font(5)));

    // Taken as text, not as a pointer: texts 0 and 1 share one font, and a change made in place
    // would alter both sides of a pointer comparison and go unseen.
    const std::string before = Describe(*font(0));
    texts[1]->GetDrawer().SetFont(*font(4));
    EXPECT_EQ(700, font(1)->GetWeight());
    EXPECT_EQ(before, Describe(*font(0)));
}

// One font attribute, written as it stands in the element. Its value must differ from the default
// font's, or the two texts would describe alike.
struct SFontAttributeCase
{
    const char* name;
    const char* attribute;
};

class SkinFactoryFontAttribute : public ::testing::TestWithParam<SFontAttributeCase>
{
};

// Each font attribute gives the text a font of its own, changed by it.
TEST_P(SkinFactoryFontAttribute, GivesTheTextAFontOfItsOwn)
{
    SSkin skin;
    // The first text has no font attribute and gives the font to compare with. The second differs
    // by the tested attribute alone.
    ASSERT_TRUE(skin.LoadBody(std::string("<TEXT value=\"a\"/><TEXT value=\"b\" ") + GetParam().attribute + "/>"));
    auto* plain = skin.Find<GUI::LightWidgets::CTextLightWidget>();
    auto* changed = skin.Find<GUI::LightWidgets::CTextLightWidget>(1);
    ASSERT_TRUE(plain && changed);
    EXPECT_NE(Describe(*plain->GetDrawer().GetFont()), Describe(*changed->GetDrawer().GetFont()));
}

// Each attribute changes a field that Describe includes. An attribute for a field it leaves out
// would need that field added there first.
INSTANTIATE_TEST_SUITE_P(Attributes, SkinFactoryFontAttribute,
    ::testing::Values(SFontAttributeCase{"Face", "font_face=\"DejaVu Serif\""},
        SFontAttributeCase{"Size", "font_size=\"31\""}, SFontAttributeCase{"Height", "font_height=\"31\""},
        SFontAttributeCase{"Width", "font_width=\"7\""}, SFontAttributeCase{"Weight", "font_weight=\"bold\""},
        SFontAttributeCase{"Decoration", "text_decoration=\"underline\""},
        SFontAttributeCase{"Style", "font_style=\"italic\""},
        SFontAttributeCase{"Quality", "font_quality=\"no_anti_alias\""},
        SFontAttributeCase{"Escapement", "font_escapement=\"90\""}),
    Testing::SCaseName());

TEST(SkinFactoryWidgets, ActionButtonsPreferTheActionAttribute)
{
    SSkin skin;
    // Neither action exists, so the error shows which name was looked up: "first" is reported and
    // "second" is never tried.
    EXPECT_FALSE(skin.LoadBody("<IMAGE_ACTION_BUTTON action=\"first\" action_id=\"second\"/>"));
    EXPECT_TRUE(skin.HasMessage(kError, "first: Unknown identifier (object does not exist)."));
    EXPECT_FALSE(skin.HasMessage(kError, "second: Unknown identifier (object does not exist)."));
}

TEST(SkinFactoryWidgets, ParamTextReportsABadValueFormat)
{
    SSkin skin;
    // An unusable format is a warning and not an error, so the element is still made and the load
    // succeeds.
    ASSERT_TRUE(skin.LoadBody("<PARAM_TEXT value_format=\"x\"/>"));
    EXPECT_TRUE(skin.HasMessage(kWarning, "PARAM_TEXT, 'x' : Invalid value format. Using default."));
}

TEST(SkinFactoryPads, AnXYPadConnectsEachAxisByItsPrefix)
{
    SSkin skin;
    // The first pad is connected on both axes. The second has no parameters and is there to cause
    // the warning, which must not fail the load.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"a\"/><PARAM id=\"b\"/></MODEL><XY_PARAM_PAD id=\"pad\" "
                              "x_param_id=\"a\" y_param_id=\"b\" x_zoom=\"2\" width=\"50\"/><XY_PARAM_PAD/>"
        + Refer("pad.x_zoom") + Refer("pad.y_value")));
    auto* pad = skin.Find<DataModel::GUIWidgets::CGUIParamMouseCoordinates>();
    ASSERT_NE(nullptr, pad);
    // The addresses are compared, so each axis must hold the model's own parameter object. This
    // also catches the two axes being swapped.
    EXPECT_EQ(skin.Param("a"), &pad->GetXControl().GetParam());
    EXPECT_EQ(skin.Param("b"), &pad->GetYControl().GetParam());
    EXPECT_FLOAT_EQ(2.0f, Value(skin, "pad.x_zoom"));
    EXPECT_NE(nullptr, skin.Param("pad.y_value"));
    EXPECT_EQ(50, pad->GetGraphics().GetSize().cx);
    EXPECT_TRUE(skin.HasMessage(kWarning, "XY_PARAM_PAD, not connected to any parameter (x or y)"));
}

TEST(SkinFactoryPads, AJoystickDisablesItsUnconnectedAxes)
{
    SSkin skin;
    // The x axis is connected but switched off by its attribute. The y and z axes have no
    // parameter, which alone is enough to disable them.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"a\"/></MODEL><XYZ_IMAGE_PARAM_JOYSTICK id=\"j\" "
                              "x_param_id=\"a\" x_enabled=\"false\"/>"
        + Refer("j.x_enabled")));
    auto* joystick = skin.Find<DataModel::GUIWidgets::CGUIImageParamJoystick>();
    ASSERT_NE(nullptr, joystick);
    EXPECT_FALSE(joystick->GetXControl().IsEnabled());
    EXPECT_FALSE(joystick->GetYControl().IsEnabled());
    EXPECT_FALSE(joystick->GetZControl().IsEnabled());
    // The published x_enabled property acts on the live control, so writing 1 undoes what the
    // attribute set.
    skin.Param("j.x_enabled")->SetValue(1.0f);
    EXPECT_TRUE(joystick->GetXControl().IsEnabled());
}

TEST(SkinFactoryPads, AScratchPadPublishesItsPixelRanges)
{
    SSkin skin;
    // x_pixel_range is not given, so it publishes the default of 40, next to the 80 set for y.
    ASSERT_TRUE(skin.LoadBody("<XYZ_PARAM_SCRATCH_PAD id=\"s\" y_pixel_range=\"80\"/>" + Refer("s.x_pixel_range")
        + Refer("s.y_pixel_range")));
    EXPECT_TRUE(skin.HasMessage(kWarning, "XYZ_PARAM_SCRATCH_PAD, not connected to any parameter (x, y or z)"));
    EXPECT_FLOAT_EQ(40.0f, Value(skin, "s.x_pixel_range"));
    EXPECT_FLOAT_EQ(80.0f, Value(skin, "s.y_pixel_range"));
    // 1e20 is far beyond an int, and converting such a float directly would be undefined. The
    // pad's range has to come out positive, with no exact limit demanded.
    skin.Param("s.x_pixel_range")->SetValue(1e20f);
    auto* pad = skin.Find<DataModel::GUIWidgets::CParamScratchPad>();
    ASSERT_NE(nullptr, pad);
    EXPECT_LT(0, pad->GetXPixelRange());
}

TEST(SkinFactoryGraphs, AGridWithoutAxesWarnsAndPublishesItsExtraPixels)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<GRID id=\"g\" width=\"100\" height=\"50\"/>" + Refer("g.x_extra_pixels")));
    EXPECT_TRUE(skin.HasMessage(kWarning, "GRID, not connected to any parameter information (x or y)"));
    // The extra pixels are looked up as a read-only object.
    ConstParamObject* extra = LookupModelObject<ConstParamObject>(skin.model.GetObjects(), "g.x_extra_pixels", false);
    ASSERT_NE(nullptr, extra);
    EXPECT_FLOAT_EQ(0.0f, extra->GetValue());
    // The largest int, 2147483647, has no exact float. The nearest one is 2147483648, which is why
    // the expected maximum looks one too high.
    EXPECT_FLOAT_EQ(2147483648.0f, extra->GetInfo().GetMax());
}

TEST(SkinFactoryGraphs, ParameterInfosAreConnectedByIdentifier)
{
    SSkin skin;
    // The information of a parameter has an identifier of its own, the parameter's id followed by
    // ".info". The max of 8 serves as a mark to recognise it in the widgets.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"a\" max=\"8\"/></MODEL><COLOR_SCALE param_info_id=\"a.info\"/>"
                              "<GRID y_param_info_id=\"a.info\"/>"));
    EXPECT_FALSE(skin.HasMessage(kWarning, "GRID, not connected to any parameter information (x or y)"));
    auto* scale = skin.Find<DataModel::GUIWidgets::CGUIColorScaleViewer>();
    auto* grid = skin.Find<DataModel::GUIWidgets::CGUIGrid>();
    ASSERT_TRUE(scale && grid);
    EXPECT_FLOAT_EQ(8.0f, scale->GetConfig().GetParamInfo().GetMax());
    EXPECT_FLOAT_EQ(8.0f, grid->GetYConfig().GetParamInfo().GetMax());
    // The grid's x axis was given no information, so it keeps an empty one with max 0. One
    // connected axis is enough to avoid the warning.
    EXPECT_FLOAT_EQ(0.0f, grid->GetXConfig().GetParamInfo().GetMax());
}

TEST(SkinFactoryGraphs, CurveGraphsConfigureTheirAxesAndOrientation)
{
    SSkin skin;
    // The unknown curve fails the load, but the graph is still made and its properties are
    // published, which the checks below rely on. The unprefixed zoom="5" belongs to no axis.
    EXPECT_FALSE(skin.LoadBody("<CURVE_GRAPH id=\"g\" curve_id=\"nowhere\" orientation=\"vertical\" x_zoom=\"3\" "
                               "anti_alias=\"no\" zoom=\"5\"/><CURVE_GRID/>"
        + Refer("g.orientation") + Refer("g.anti_alias") + Refer("g.x_zoom")));
    EXPECT_TRUE(skin.HasMessage(kError, "nowhere: Unknown identifier (object does not exist)."));
    // Vertical reads as 1. anti_alias="no" also reads as 1, because that word does not switch it
    // off.
    EXPECT_FLOAT_EQ(1.0f, Value(skin, "g.orientation"));
    EXPECT_FLOAT_EQ(1.0f, Value(skin, "g.anti_alias"));
    EXPECT_FLOAT_EQ(3.0f, Value(skin, "g.x_zoom"));
    auto* graph = skin.Find<DataModel::GUIWidgets::CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    // zoom="5" must not leak into the y axis, which had no y_zoom of its own and stays at 1.
    EXPECT_FLOAT_EQ(1.0f, graph->GetCurveViewer().GetYConfig().GetZoom());
}

TEST(SkinFactoryGraphs, AnXYCurvesGraphHasTwoViewersAndACappedCount)
{
    SSkin skin;
    // The x viewer reads its attributes behind "x_curve.", so its x_zoom is 2 and the bare x_zoom
    // of 7 is ignored. The orientation is given once for the graph and reaches the y viewer. The
    // positions count is larger than a 32-bit int can hold.
    ASSERT_TRUE(skin.LoadBody("<XY_CURVES_GRAPH id=\"g\" x_curve.x_zoom=\"2\" x_zoom=\"7\" "
                              "positions_count=\"99999999999\" orientation=\"vertical\"/>"
        + Refer("g.x_curve.x_zoom") + Refer("g.graph_style") + Refer("g.positions_count")
        + Refer("g.y_curve.orientation")));
    EXPECT_FLOAT_EQ(2.0f, Value(skin, "g.x_curve.x_zoom"));
    EXPECT_FLOAT_EQ(0.0f, Value(skin, "g.graph_style"));
    EXPECT_FLOAT_EQ(1.0f, Value(skin, "g.y_curve.orientation"));
    // The limit is the first argument, so this asks for a count of at most 32767. The next check
    // wants the same cap when the property is written later.
    EXPECT_GE(32767.0f, Value(skin, "g.positions_count"));
    skin.Param("g.positions_count")->SetValue(1e12f);
    EXPECT_GE(32767.0f, Value(skin, "g.positions_count"));
}

TEST(SkinFactoryGraphs, AnXYCurvesGraphAsksForItsTwoModelCurves)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><CURVE id=\"lfo\" y_max=\"2\"/><CURVE id=\"delay\"/></MODEL>"
                              "<XY_CURVES_GRAPH x_curve_id=\"lfo\" y_curve_id=\"delay\"/>"));
    auto* graph = skin.Find<DataModel::GUIWidgets::CXYCurvesViewer>();
    ASSERT_NE(nullptr, graph);
    // The y_max of 2 was set on lfo and not on delay, so finding it in the x viewer shows that x
    // took lfo.
    EXPECT_FLOAT_EQ(2.0f, graph->GetXCurveViewer().GetCurve().GetInfo().GetYInfo().GetMax());
}

TEST(SkinFactoryGraphs, ASurfaceMapReadsItsThreeAxes)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<SURFACE_COLORMAP_2DPLOT id=\"s\" z_zoom=\"4\" zoom=\"9\"/>" + Refer("s.z_zoom")));
    // The z axis takes its prefixed zoom of 4. The bare zoom of 9 is no default for the axes, as
    // the x axis still reads 1.
    EXPECT_FLOAT_EQ(4.0f, Value(skin, "s.z_zoom"));
    auto* map = skin.Find<DataModel::GUIWidgets::CGUISurfaceColorMap>();
    ASSERT_NE(nullptr, map);
    EXPECT_FLOAT_EQ(1.0f, map->GetSurfaceViewer().GetXConfig().GetZoom());
}

TEST(SkinFactoryWidgets, MenuButtonsFollowTheirParameter)
{
    SSkin skin;
    // The enumeration's values are split at the semicolon, which gives the menu two entries. The
    // invisible button on the same parameter is there to show that both kinds load together.
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"shape\" type=\"enumeration\" enum_values=\"Sine;Triangle\"/>"
                              "</MODEL><IMAGE_PARAM_MENU_BUTTON param_id=\"shape\"/><INVISIBLE_PARAM_MENU_BUTTON "
                              "param_id=\"shape\" value_format=\"1\"/>"));
    auto* menu = skin.Find<DataModel::GUIWidgets::CGUIImageParamDropDownList>();
    ASSERT_NE(nullptr, menu);
    // The control must hold the model's own parameter, not one that merely looks like it.
    EXPECT_EQ(skin.Param("shape"), &menu->GetControl().GetParam());
    EXPECT_EQ(2u, menu->GetMenuAction().GetItemTexts().size());
}

// One attribute applied to a starting font, and the height and width it must give. The name also
// selects the starting font, so it is more than a label.
struct SFontCase
{
    const char* name;
    const char* attribute;
    const char* value;
    int height;
    int width;
};

class SkinFactoryFont : public ::testing::TestWithParam<SFontCase>
{
};

TEST_P(SkinFactoryFont, SizesAreAbsoluteRelativeOrPercent)
{
    Graphics::CFontDescription font;
    // A name beginning with 'P' starts from height 10 and width 6, the others from height 12 and
    // width 0. A new case named with a leading P therefore gets the first font, and its expected
    // numbers must be worked out from it.
    font.SetHeight(GetParam().name[0] == 'P' ? 10 : 12);
    font.SetWidth(GetParam().name[0] == 'P' ? 6 : 0);
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute(GetParam().attribute, GetParam().value);
    // Called on the class with no skin loaded, so the result depends on the font and the attribute
    // alone.
    CSkinUIElementsHandler::ApplyFontAttributes(font, attributes);
    EXPECT_EQ(GetParam().height, font.GetHeight());
    EXPECT_EQ(GetParam().width, font.GetWidth());
}

// An unsigned percentage scales both sides: 150% of 10 by 6 is 15 by 9. A sign makes the value
// relative: -20 from 12 is -8, which font_height keeps and font_size raises to 0. "+10%" adds 10
// to font_size, giving 22, while "+50%" adds half to font_height, giving 18. Text that is no
// number leaves 12. Results too large for an int stop at 2147483647, also when 12 + 2147483647
// would overflow.
INSTANTIATE_TEST_SUITE_P(Attributes, SkinFactoryFont,
    ::testing::Values(SFontCase{"Size", "font_size", "12", 12, 0}, SFontCase{"PercentSize", "font_size", "150%", 15, 9},
        SFontCase{"SizeFloored", "font_size", "-20", 0, 0}, SFontCase{"HeightNegative", "font_height", "-20", -8, 0},
        SFontCase{"SizePlusPercent", "font_size", "+10%", 22, 0},
        SFontCase{"HeightPlusPercent", "font_height", "+50%", 18, 0},
        SFontCase{"NotANumber", "font_size", "big", 12, 0},
        SFontCase{"Huge", "font_size", "99999999999999999999", 2147483647, 0},
        SFontCase{"HugeRelative", "font_height", "+2147483647", 2147483647, 0}),
    Testing::SCaseName());

} // namespace
} // namespace SkinEngine
} // namespace Morvik
