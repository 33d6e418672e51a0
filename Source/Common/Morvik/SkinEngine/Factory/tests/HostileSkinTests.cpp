/*
 * Feeds awkward, oversized and damaged skin text to the skin factory and checks what is left after
 * each load. The tests build skin text, hand it to a fresh SSkin through LoadBody or Load, then
 * look at the handler's stack depth, the load's result, the widget count or the logged errors.
 * Where input may rightly be refused, the load's result is ignored and only the stack depth is
 * checked. Skins expected to work must also load successfully. No skin object is shared between
 * cases, so their order does not matter.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "testsupport/core/SkinMutation.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <sstream>

namespace Morvik {
namespace SkinEngine {
namespace {

using Testing::SSkin;

// Both element sweeps walk this list, so an element missing here is covered by neither of them.
const char* const kElements[] = {"LOAD_FONT", "COLUMN", "ROW", "CELL", "LAYER_STACK", "TABLE", "TABLE_ROW",
    "IMAGE_GROUP_BOX", "TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "IMAGE", "IMAGE_PARAM_BUTTON",
    "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_SLIDER", "IMAGE_PARAM_METER",
    "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_MENU_BUTTON", "INVISIBLE_PARAM_MENU_BUTTON",
    "XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD", "XY_ZOOM_SELECT_PAD", "PARAM_TEXT",
    "PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON", "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP", "TOOLTIP", "RULER",
    "COLOR_SCALE", "GRID", "CURVE_GRAPH", "XY_CURVES_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE",
    "SURFACE_COLORMAP_2DPLOT", "IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON", "VIEW_3D", "XY_CURVES_3D",
    "COLOR_SURFACE_3D", "GRID_3D", "COLLECTION", "FOREACH"};

// All of these go onto one tag together, so each name may appear only once: XML does not allow a
// repeated attribute, and the tag would be rejected before its values were looked at.
const char* const kAttributes[] = {"id", "width", "height", "margin", "h_margin", "v_margin", "spacing", "h_spacing",
    "flex", "h_position", "width_rel", "images_count", "positions_count", "pixel_range", "zoom", "offset", "max_zoom",
    "fine_ratio", "opacity", "font_escapement", "text_color", "image", "thumb_image", "cursor", "param_id",
    "x_param_id", "string_id", "action", "value_format", "significant_digits", "margin_before", "margin_after",
    "h_center", "thumb_v_center", "min_spacing", "max_h_margin", "file", "font_size"};

// Values are pasted between double quotes without escaping, so an entry holding a quote, an
// ampersand or a less-than sign would break the tag itself. The long run of nines exceeds 64 bits,
// and 1e40 exceeds a float but fits a double.
const char* const kValues[]
    = {"", "abc", "-5", "99999999999999999999", "nan", "-inf", "1e40", "%", "-2147483648", "0x10", "#", "/", "..\\"};

// Names each case by its index, because GoogleTest accepts only letters, digits and underscores in
// these names and values such as "%" or "" would be refused. Value2 is the case for "-5";
// inserting an entry earlier in kValues renumbers those after it.
struct SValueName
{
    std::string operator()(const ::testing::TestParamInfo<int>& info) const
    {
        return "Value" + std::to_string(info.param);
    }
};

// The parameter is an index into kValues. Parameterized cases are registered under the prefix
// Values/, so a filter of SkinFactoryHostile.* selects just the plain tests of the same name.
class SkinFactoryHostile : public ::testing::TestWithParam<int>
{
};

// Every element with every attribute set to one hostile value: a report,
// never a crash, and the stacks empty afterwards.
TEST_P(SkinFactoryHostile, EveryElementWithEveryAttribute)
{
    std::string attributes;
    // Each piece starts with a space so that the result can follow an element name directly; for
    // index 2 it begins with id="-5" width="-5".
    for (const char* name : kAttributes)
        attributes += std::string(" ") + name + "=\"" + kValues[GetParam()] + "\"";
    for (const char* element : kElements) {
        SSkin skin;
        const std::string body = std::string("<") + element + attributes + "><TEXT value=\"in\"/></" + element + ">";
        // The element is given twice, so the second copy, with the same id and values, is parsed
        // after the first has been opened and closed. The result is not checked, since a refusal
        // is acceptable here.
        skin.LoadBody(body + body, attributes);
        EXPECT_EQ(0u, skin.depthAfterParse) << element;
        EXPECT_EQ(0u, skin.factory->GetHandler().GetStackDepth()) << element;
    }
}

// The end of Range is exclusive, so the indexes stay within the array, and a value added to
// kValues is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Values, SkinFactoryHostile,
    ::testing::Range(0, static_cast<int>(sizeof(kValues) / sizeof(kValues[0]))), SValueName());

TEST(SkinFactoryHostile, EveryElementWithoutAttributes)
{
    for (const char* element : kElements) {
        SSkin skin;
        // The self-closing form has neither attributes nor children, so it exercises the handling
        // of whatever an element would normally be told.
        skin.LoadBody(std::string("<") + element + "/>");
        EXPECT_EQ(0u, skin.factory->GetHandler().GetStackDepth()) << element;
    }
}

TEST(SkinFactoryHostile, TenThousandWidgets)
{
    std::ostringstream body;
    body << "<COLUMN>";
    // Even indexes give a TEXT and odd ones an IMAGE, 5,000 of each.
    for (int i = 0; i < 10000; ++i)
        body << (i % 2 ? "<IMAGE width=\"2\" height=\"2\"/>" : "<TEXT value=\"t\" width=\"8\" height=\"4\"/>");
    body << "</COLUMN>";
    SSkin skin;
    EXPECT_TRUE(skin.LoadBody(body.str()));
    // The exact count catches a dropped or doubled widget: 10,000 from the loop and one more from
    // what encloses them.
    EXPECT_EQ(10001u, skin.ui.GetLightWidgets().size());
}

TEST(SkinFactoryHostile, DeepNesting)
{
    std::string body;
    // Each round opens two elements, so the innermost IMAGE lies 600 levels below the body; the
    // closing tags must come in the reverse order, IMAGE before ROW.
    for (int i = 0; i < 300; ++i)
        body += "<ROW><IMAGE width=\"1\" height=\"1\">";
    for (int i = 0; i < 300; ++i)
        body += "</IMAGE></ROW>";
    SSkin skin;
    EXPECT_TRUE(skin.LoadBody(body));
    EXPECT_EQ(0u, skin.depthAfterParse);
}

// count pieces made by piece(i), one after another.
std::string Many(int count, std::string (*piece)(int))
{
    // The piece is a plain function pointer, so a lambda passed to it cannot capture anything; all
    // it has to work from is the index, which starts at 0.
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece(i);
    return text;
}

// Skins of many formulas as authors write them: each loads without an error.
TEST(SkinFactoryHostile, SkinsOfManyFormulasLoad)
{
    const struct
    {
        const char* what;
        std::string body;
    } skins[] = {
        {"1,500 variables computed by formulas",
            Many(1500,
                [](int i) {
                    // The last variable, v1499, has the formula 1499*2+1, which is 2999, and the
                    // TEXT after the list uses it.
                    const std::string n = std::to_string(i);
                    return "<VARIABLE id=\"v" + n + "\" formula=\"" + n + "*2+1\"/>";
                })
                + "<TEXT value=\"$v1499$\"/>"},
        {"1,500 parameters each fed by a link with a formula",
            "<MODEL><PARAM id=\"in\" max=\"10\"/>"
                + Many(1500,
                    [](int i) {
                        // The added constant cycles through 0 to 49, so p1499 gets x*2+49.
                        const std::string id = "p" + std::to_string(i);
                        return "<PARAM id=\"" + id + "\" max=\"100\"/><PARAM_LINK from=\"in\" to=\"" + id
                            + "\" formula=\"x*2+" + std::to_string(i % 50) + "\"/>";
                    })
                + "</MODEL><PARAM_TEXT param_id=\"p1499\"/>"},
        {"a local variable computed in each of 1,500 iterations",
            "<REPEAT count=\"1500\"><LOCAL_VARIABLE id=\"x\" formula=\"$index$*2\"/><TEXT value=\"$x$\"/></REPEAT>"},
        {"1,000 rows each with a computed inner count",
            "<COLUMN><REPEAT count=\"1000\" index_name=\"row\"><ROW><REPEAT count=\"$row$/400+1\"><TEXT "
            "value=\"$row$\"/></REPEAT></ROW></REPEAT></COLUMN>"},
        {"64 voices of 20 link formulas each",
            "<MODEL><PARAM id=\"master\" max=\"10\"/><COLLECTION id=\"voice\" count=\"64\">"
                + Many(20,
                    [](int i) {
                        // The id starts with $item_id$ to keep the voices' parameters apart: 64
                        // voices of 20 make 1,280 links, the last one feeding voice[63].p19.
                        const std::string id = "$item_id$.p" + std::to_string(i);
                        return "<PARAM id=\"" + id + "\" max=\"100\"/><PARAM_LINK from=\"master\" to=\"" + id
                            + "\" formula=\"x*" + std::to_string(i + 1) + "+0.5\"/>";
                    })
                + "</COLLECTION></MODEL><PARAM_TEXT param_id=\"voice[63].p19\"/>"},
    };
    for (const auto& c : skins) {
        SSkin skin;
        EXPECT_TRUE(skin.LoadBody(c.body)) << c.what;
        // Checked besides the result, so that an error logged by a load that still succeeds also
        // fails the test. Comparing with an empty list prints the messages on failure.
        EXPECT_EQ(std::vector<std::string>(), skin.Messages(Core::IMessageLog::kError)) << c.what;
    }
}

// Fixed-seed mutations of small skins: cut, duplicated and swapped spans,
// flipped bytes and hostile attribute values.
TEST(SkinFactoryHostile, MutatedSkinsFixedSeed)
{
    // These are whole documents with their own SKIN root, so that mutations can also hit the root
    // and, in the last one, the entity declarations. They go to Load, not to LoadBody, which is
    // given only a body.
    const std::string seeds[] = {
        "<SKIN width=\"200\" background_color=\"#202020\" window.opacity=\"80%\"><MODEL><PARAM id=\"gain\" max=\"10\"/>"
        "<STRING id=\"s\"/></MODEL><COLUMN margin=\"4\" text_color=\"#FFFFFF\"><IMAGE_PARAM_KNOB id=\"k\" "
        "param_id=\"gain\" images_count=\"3\"/><PARAM_TEXT param_id=\"k.value\"/><TEXT string_id=\"s\"/></COLUMN>"
        "</SKIN>",
        "<SKIN light_mode=\"false\"><TABLE spacing=\"2\"><TABLE_ROW height=\"50%\"><IMAGE id=\"i\" opacity=\"50%\"/>"
        "<IMAGE_PARAM_SLIDER orientation=\"horizontal\" positions_count=\"5\"/></TABLE_ROW><TABLE_ROW><TEXT_FIELD "
        "string_id=\"t\"/><INVISIBLE_PARAM_BUTTON width=\"10\" height=\"10\"/></TABLE_ROW></TABLE>"
        "<PARAM_TEXT param_id=\"i.visible\"/></SKIN>",
        "<SKIN><ROW id=\"r\" flex=\"1\" h_align=\"left\"><IMAGE_PARAM_METER param_id=\"m\"/><IMAGE_PARAM_LINEAR_METER "
        "margin_before=\"2\"/><IMAGE_ACTION_BUTTON action=\"a\"/><IMAGE_PARAM_TOGGLE_SWITCH param_id=\"m\"/></ROW>"
        "<PARAM_TEXT_CONTROL param_id=\"r.flex\" text_color_hover=\"#FF0000\"/><CURVE_GRAPH curve_id=\"c\"/></SKIN>",
        "<SKIN background_image=\"t.png\" repeat=\"true\"><MODEL><FORMULA_SURFACE id=\"s\" formula=\"x*y\"/>"
        "<FORMULA_CURVE id=\"c\" formula=\"x*x\"/></MODEL><IMAGE image=\"t.png\" repeat=\"true\" width=\"300\"/>"
        "<IMAGE_GROUP_BOX image_center=\"t.png\" width=\"90\"/><SURFACE_COLORMAP_2DPLOT surface_id=\"s\" "
        "width=\"64\" sample_rate=\"2\"/><CURVE_GRAPH curve_id=\"c\" sample_rate=\"10\"/><VIEW_3D width=\"40\">"
        "<GRID_3D/><COLOR_SURFACE_3D surface_id=\"s\"/></VIEW_3D><TEXT value=\"x\" font_face=\"No Such Face\"/>"
        "</SKIN>",
        // Entities in use, recorders over time drawn, tiles and 3D curves and surfaces with their counts.
        "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY side '40'><!ENTITY shape 'x*y'>]>\n"
        "<SKIN background_image=\"t.png\" repeat=\"true\"><MODEL><PARAM id=\"p\"/><FORMULA_SURFACE id=\"s\" "
        "formula=\"&shape;\"/><FORMULA_CURVE id=\"c\" formula=\"x*x\"/><CURVE_FROM_PARAM_OVER_TIME id=\"rec\" "
        "param_id=\"p\" duration_ms=\"1000\" refresh_time_ms=\"10\"/><SURFACE_FROM_CURVE_OVER_TIME id=\"recs\" "
        "curve_id=\"rec\" duration_ms=\"1000\" refresh_time_ms=\"10\"/></MODEL><IMAGE image=\"t.png\" "
        "repeat=\"true\" width=\"&side;\" height=\"&side;\"/><IMAGE_GROUP_BOX image_center=\"t.png\" "
        "image_top=\"t.png\" width=\"90\"/><VIEW_3D width=\"&side;\" height=\"&side;\"><GRID_3D/>"
        "<COLOR_SURFACE_3D surface_id=\"s\" x_positions_count=\"32\" y_positions_count=\"32\"/><XY_CURVES_3D "
        "x_curve_id=\"c\" y_curve_id=\"rec\" positions_count=\"64\"/></VIEW_3D><CURVE_GRAPH curve_id=\"rec\"/>"
        "<SURFACE_COLORMAP_2DPLOT surface_id=\"recs\" width=\"32\"/></SKIN>",
    };
    const std::vector<std::string> hostile = {"-1", "nan", "1e40", "", "%", "99999999999", "#zz", "-99999999999"};
    // The standard fixes the sequence mt19937 yields for a given seed, so the generator starts
    // identically on every platform.
    std::mt19937 random(20261212u);
    int parses = 0;
    for (int round = 0; round < 400; ++round) {
        // Seeds are taken in turn, 80 rounds for each of the five; round 7 starts from seeds[2].
        const std::string text = SkinMutation::Mutate(seeds[round % std::size(seeds)], random, hostile);
        SSkin skin;
        skin.Load(text, "mutated.xml");
        // A mutated skin may be malformed or still valid, so only the emptied stack is required.
        // The whole text is printed on failure because it is the input needed to reproduce it.
        EXPECT_EQ(0u, skin.factory->GetHandler().GetStackDepth()) << text;
        ++parses;
    }
    // Must match the loop's bound; it fails if rounds are ever skipped.
    EXPECT_EQ(400, parses);
}

} // namespace
} // namespace SkinEngine
} // namespace Morvik
