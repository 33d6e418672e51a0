/*
 * Runs whole skins through the factory and checks the result from outside: the messages logged,
 * the settings the window received, the widgets built and the objects published in the model. A
 * load has two passes, a model pass that reads the file and a widget pass that builds from that
 * reading; connections by identifier are settled late enough for a widget to name a parameter
 * declared after it. Several tests make an element fail and check that the rest is still built and
 * that the handler's stacks end empty.
 */
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeter.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/graphics/CColorDrawer.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "framework/gui/lightwidgets/CTextLightWidget.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {
namespace {

using Testing::kError;
using Testing::kWarning;
using Testing::SSkin;
const int kInfo = Core::IMessageLog::kInformation;

TEST(SkinFactory, EmptySkinBuildsALightRootInBothPasses)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody(""));
    const std::vector<std::string> info = skin.Messages(kInfo);
    std::vector<std::string> progress;
    for (const std::string& text : info) {
        // Progress messages are told from other information by their "...". The rest is dropped so
        // that the whole list can be compared, order included.
        if (text.find("...") != std::string::npos)
            progress.push_back(text);
    }
    const std::vector<std::string> expected = {"Pre-Parsing the model...", "Parsing the skin...",
        "Pre-Linking objects (managing dynamic collections)...", "Setting up collections count...",
        "Linking objects...", "Storing objects information...", "Cleaning...", "Building widgets..."};
    EXPECT_EQ(expected, progress);
    ASSERT_EQ(1u, skin.ui.GetRootLightWidgets().size());
    EXPECT_NE(nullptr, dynamic_cast<GUI::LightWidgets::CGraphicsLightWidget*>(skin.ui.GetRootLightWidgets()[0]));
    // Without a "window.opacity" attribute the window's opacity is not touched at all, rather than
    // being set to a default.
    EXPECT_EQ(0, skin.window.opacityCalls);
    EXPECT_EQ("1.7", skin.window.engineVersion);
    EXPECT_EQ("<null>", skin.window.skinName);
    EXPECT_FALSE(skin.window.showInfo);
    EXPECT_TRUE(skin.window.showWarnings);
    // The window sees -1 when no priority is given, while "high" gives 2 in the next test.
    EXPECT_EQ(-1, skin.window.refreshPriority);
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactory, WindowSettingsComeFromTheRoot)
{
    SSkin skin;
    // The second argument of LoadBody holds attributes for the root element; the first is what
    // goes inside it.
    ASSERT_TRUE(skin.LoadBody("",
        "name=\"Zandor\" author=\"Z\" show_info=\"true\" show_warnings=\"false\" "
        "refresh_priority=\"high\""));
    EXPECT_EQ("Zandor", skin.window.skinName);
    EXPECT_EQ("Z", skin.window.skinAuthor);
    EXPECT_TRUE(skin.window.showInfo);
    EXPECT_FALSE(skin.window.showWarnings);
    EXPECT_EQ(2, skin.window.refreshPriority);
}

// One opacity attribute as written in the skin, and the value the window must receive after
// clamping to the range 0 to 1.
struct SOpacityCase
{
    const char* name;
    const char* value;
    float expected;
};

class SkinFactoryOpacity : public ::testing::TestWithParam<SOpacityCase>
{
};

TEST_P(SkinFactoryOpacity, IsReadAndClamped)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("", std::string("window.opacity=\"") + GetParam().value + "\""));
    // The window must be told exactly once, even when the text is out of range or not a number.
    EXPECT_EQ(1, skin.window.opacityCalls);
    EXPECT_FLOAT_EQ(GetParam().expected, skin.window.opacity);
}

// "150%" reads as 1.5 and is cut to 1, and "-1" is raised to 0. The two unusable texts differ:
// "nan" gives 0, but "abc" leaves the window fully opaque at 1.
INSTANTIATE_TEST_SUITE_P(Values, SkinFactoryOpacity,
    ::testing::Values(SOpacityCase{"Percent", "50%", 0.5f}, SOpacityCase{"PercentAbove", "150%", 1.0f},
        SOpacityCase{"Above", "2", 1.0f}, SOpacityCase{"Negative", "-1", 0.0f}, SOpacityCase{"NaN", "nan", 0.0f},
        SOpacityCase{"Text", "abc", 1.0f}),
    Testing::SCaseName());

TEST(SkinFactory, WindowOpacityIsPublishedWhenReferred)
{
    SSkin skin;
    // The text element's reference is what gets the opacity parameter published. Its default is
    // the attribute's value, 25% or 0.25, and writing to it moves the window's opacity.
    ASSERT_TRUE(skin.LoadBody("<PARAM_TEXT param_id=\"window.opacity\"/>", "window.opacity=\"25%\""));
    ParamObject* opacity = skin.Param("window.opacity");
    ASSERT_NE(nullptr, opacity);
    EXPECT_FLOAT_EQ(0.25f, opacity->GetInfo().GetDefault());
    opacity->SetValue(0.75f);
    EXPECT_FLOAT_EQ(0.75f, skin.window.opacity);
    // Nothing in the skin refers to this identifier, so it is not published.
    EXPECT_EQ(nullptr, skin.Param("window.loaded"));
}

TEST(SkinFactory, TheLayoutSizesTheRootOnceTheSkinEnds)
{
    SSkin skin;
    // Stacked, the images need only 40 by 40 (heights 30 + 10), so a root of 300 by 200 can only
    // have its size from the root attributes.
    ASSERT_TRUE(skin.LoadBody("<COLUMN><IMAGE width=\"40\" height=\"30\"/><IMAGE width=\"20\" height=\"10\"/></COLUMN>",
        "width=\"300\" height=\"200\""));
    ASSERT_EQ(1u, skin.ui.GetRootLightWidgets().size());
    EXPECT_EQ(Core::C2DSize(300, 200), skin.ui.GetRootLightWidgets()[0]->GetGraphics().GetSize());
}

TEST(SkinFactory, SystemRootTakesTheBackground)
{
    SSkin skin;
    // With "light_mode" false there is no light root to draw the colour, so the window holds the
    // background drawer itself.
    ASSERT_TRUE(skin.LoadBody("", "light_mode=\"false\" background_color=\"#102030\""));
    EXPECT_NE(nullptr, dynamic_cast<Graphics::CColorDrawer*>(skin.window.background.get()));
    EXPECT_TRUE(skin.ui.GetRootLightWidgets().empty());
}

// Without native hosts a widget asked to be a system widget is a light root of the record, and still shown
// inside its container, which does not own it: the skin is taken down with each widget deleted once.
TEST(SkinFactory, ASystemWidgetIsARootOfItsOwnShownInItsContainer)
{
    // Held by pointer so that the test chooses the order of the end: the widgets are cleared
    // first, then the whole fixture is destroyed.
    auto skin = std::make_unique<SSkin>();
    ASSERT_TRUE(skin->LoadBody("<IMAGE system_widget=\"true\" width=\"40\" height=\"30\"><IMAGE width=\"10\" "
                               "height=\"10\"/></IMAGE>"));
    const std::vector<GUI::ILightWidget*>& roots = skin->ui.GetRootLightWidgets();
    ASSERT_EQ(2u, roots.size());
    // The first root is the skin's own and the second is the system image, which still has the
    // first as its parent.
    EXPECT_EQ(roots[0], roots[1]->GetParent());
    ASSERT_FALSE(skin->ui.GetLightWidgets().empty());
    // The nested image is built last, so it is at the back of the list.
    EXPECT_EQ(roots[1], skin->ui.GetLightWidgets().back()->GetParent()) << "nested elements are its children";
    skin->ui.Clear();
    skin.reset();
}

// A light widget draws through a buffer when "buffered", or without it "anti_flicker", says "true".
TEST(SkinFactory, BufferedAndAntiFlickerChooseALightWidgetsBuffer)
{
    // "buffered" wins whenever it is present, even when it says "false" against an "anti_flicker"
    // of "true". Only the text "true" turns buffering on, so "yes" counts as false.
    const struct
    {
        const char* attributes;
        bool buffered;
    } cases[] = {{"", false}, {"anti_flicker=\"true\"", true}, {"anti_flicker=\"false\"", false},
        {"buffered=\"true\"", true}, {"buffered=\"true\" anti_flicker=\"false\"", true},
        {"buffered=\"false\" anti_flicker=\"true\"", false}, {"anti_flicker=\"yes\"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        SSkin skin;
        ASSERT_TRUE(skin.LoadBody(std::string("<IMAGE width=\"10\" height=\"10\" ") + c.attributes + "/>"));
        ASSERT_FALSE(skin.ui.GetLightWidgets().empty());
        // The image is the last light widget built, after the root, so the back of the list is the
        // one under test.
        EXPECT_EQ(c.buffered, skin.ui.GetLightWidgets().back()->IsBuffered());
    }
}

// Without a background picture the skin's background is the colour "background_color" gives ("#" and the RGB
// value in hexadecimal), black without one: drawn by the root light widget, or by the window of a system root.
TEST(SkinFactory, TheBackgroundTakesTheSkinsColour)
{
    // A colour without its "#" is not accepted and gives black. A picture that is missing does not
    // count as a background, so the colour given beside it is still used.
    const struct
    {
        const char* attributes;
        Graphics::CColor colour;
    } cases[] = {
        {"", Graphics::CColor(0, 0, 0)},
        {"background_color=\"#102030\"", Graphics::CColor(0x10, 0x20, 0x30)},
        {"background_color=\"#FFFFFF\"", Graphics::CColor(255, 255, 255)},
        {"background_color=\"102030\"", Graphics::CColor(0, 0, 0)},
        {"background_color=\"#102030\" background_image=\"missing.png\"", Graphics::CColor(0x10, 0x20, 0x30)},
    };
    // Every case runs with a light root and with a system root. The space that ends the second
    // string keeps it apart from the attributes joined to it.
    for (const char* root : {"", "light_mode=\"false\" "}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(root) + c.attributes);
            SSkin skin;
            ASSERT_TRUE(skin.LoadBody("", root + std::string(c.attributes)));
            Graphics::I2DGraphics* background = skin.window.background.get();
            // An empty string here means a light root: the window must then have no background,
            // and the drawer is looked for in the root widget's graphics instead.
            if (!*root) {
                EXPECT_EQ(nullptr, background);
                ASSERT_EQ(1u, skin.ui.GetRootLightWidgets().size());
                background = &skin.ui.GetRootLightWidgets()[0]->GetGraphics();
            }
            auto* drawer = dynamic_cast<Graphics::CColorDrawer*>(background);
            ASSERT_NE(nullptr, drawer);
            EXPECT_EQ(c.colour, drawer->GetColor());
        }
    }
}

TEST(SkinFactory, PreParseBeforeParseReadsTheFileOnceMore)
{
    SSkin skin;
    const std::string path = Testing::WriteSkinFile("twice.xml", "<SKIN/>");
    ASSERT_TRUE(skin.factory->PreParseModel(path.c_str()));
    ASSERT_TRUE(skin.factory->Parse(path.c_str()));
    int preParses = 0;
    for (const std::string& text : skin.Messages(kInfo))
        preParses += text == "Pre-Parsing the model..." ? 1 : 0;
    // One message for the two calls means that Parse used the model pass already made instead of
    // running another.
    EXPECT_EQ(1, preParses);
}

// The widget pass replays what the model pass read: a skin changed on disk between the two is built as the model
// pass read it, and once built nothing of the reading is kept.
TEST(SkinFactory, TheWidgetPassBuildsTheSkinTheModelPassRead)
{
    SSkin skin;
    const std::string path = Testing::WriteSkinFile("changing.xml", "<SKIN><TEXT value=\"read\"/></SKIN>");
    ASSERT_TRUE(skin.factory->PreParseModel(path.c_str()));
    // The model pass leaves one reading for the widget pass to use up; after Parse the count must
    // be back at zero.
    EXPECT_EQ(skin.parser.GetKeptReadingCount(), 1u);
    // The new content has two texts where the old had one. If the widget pass read the file again,
    // the search for a second text widget below would succeed.
    Testing::WriteSkinFile("changing.xml", "<SKIN><TEXT value=\"changed\"/><TEXT value=\"changed\"/></SKIN>");
    ASSERT_TRUE(skin.factory->Parse(path.c_str()));
    EXPECT_EQ(skin.parser.GetKeptReadingCount(), 0u);
    EXPECT_NE(skin.Find<GUI::LightWidgets::CTextLightWidget>(0), nullptr);
    EXPECT_EQ(skin.Find<GUI::LightWidgets::CTextLightWidget>(1), nullptr);
}

// A model pass that failed leaves no reading behind: the widget pass does not run after it.
TEST(SkinFactory, AFailedModelPassKeepsNoReading)
{
    SSkin skin;
    // The TEXT element is never closed, so the file is not well-formed XML and the model pass
    // fails.
    const std::string path = Testing::WriteSkinFile("broken.xml", "<SKIN><TEXT></SKIN>");
    EXPECT_FALSE(skin.factory->PreParseModel(path.c_str()));
    EXPECT_EQ(skin.parser.GetKeptReadingCount(), 0u);
}

TEST(SkinFactory, AFailingElementFailsTheParseButTheRestIsBuilt)
{
    SSkin skin;
    // The font element fails for want of its "file" attribute. The load then returns false as a
    // whole, yet the text after it is still built.
    EXPECT_FALSE(skin.LoadBody("<LOAD_FONT/><TEXT value=\"after\"/>"));
    EXPECT_TRUE(skin.HasMessage(kError, "Cannot load font. \"file\" attribute missing."));
    EXPECT_TRUE(skin.HasMessage(kError, "Fatal error: skin parsing failed"));
    EXPECT_NE(nullptr, skin.Find<GUI::LightWidgets::CTextLightWidget>());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

// The host asking its session to end while the skin builds ends the build at the next element: the load fails, as
// no fault of the skin's, without an error.
TEST(SkinFactory, AStopEndsTheBuildWithoutAnError)
{
    SSkin skin;
    // The check turns true as soon as one text widget exists, so the first text is built and the
    // second is not. The lambda captures nothing and gets the fixture through the context pointer,
    // which must stay valid for the whole load.
    skin.parser.GetBudget().SetStopCheck(Core::CStopCheck(
        [](void* context) {
            return static_cast<SSkin*>(context)->Find<GUI::LightWidgets::CTextLightWidget>() != nullptr;
        },
        &skin));
    const bool loaded = skin.LoadBody("<TEXT value=\"first\"/><TEXT value=\"second\"/>");
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(skin.parser.WasStopped());
    // A stop returns false just as a failure does; the empty error list and WasStopped are what
    // tell the two apart.
    EXPECT_EQ(std::vector<std::string>{}, skin.Messages(kError));
    EXPECT_NE(nullptr, skin.Find<GUI::LightWidgets::CTextLightWidget>());
    EXPECT_EQ(nullptr, skin.Find<GUI::LightWidgets::CTextLightWidget>(1));
}

TEST(SkinFactory, LoadFontFailsOnThisPlatform)
{
    SSkin skin;
    EXPECT_FALSE(skin.LoadBody("<LOAD_FONT file=\"fonts/x.ttf\"/>"));
    // The relative file name is joined to the skin's folder before the font is loaded, so the
    // message shows the full path.
    EXPECT_TRUE(skin.HasMessage(kError, "Could not load font " + Testing::SkinFolder() + "/fonts/x.ttf"));
    // The font file is recorded even though loading it failed.
    ASSERT_EQ(1u, skin.ui.GetFontFiles().size());
}

TEST(SkinFactory, UnknownElementsAreSkippedWithInformation)
{
    SSkin skin;
    // Only the unknown tag itself is skipped: the text inside it is still built, and the load
    // succeeds with nothing worse than information.
    EXPECT_TRUE(skin.LoadBody("<NO_SUCH_THING><TEXT value=\"inside\"/></NO_SUCH_THING>"));
    EXPECT_TRUE(skin.HasMessage(kInfo, "Skipping 'NO_SUCH_THING': unknown tag"));
    EXPECT_NE(nullptr, skin.Find<GUI::LightWidgets::CTextLightWidget>());
}

TEST(SkinFactory, RefusedAndUnconnectedElementsKeepTheStacksBalanced)
{
    SSkin skin;
    // The load fails through the ruler's identifier "c", which no object has. Both elements have
    // children, so the depth checked at the end covers nested pushes and pops too.
    EXPECT_FALSE(skin.LoadBody("<VIEW_3D><GRID_3D/></VIEW_3D><RULER param_info_id=\"c\"><TEXT value=\"t\"/>"
                               "</RULER>"));
    // Both are built now: the ruler's unknown identifier is reported when it connects.
    EXPECT_TRUE(skin.HasMessage(Core::IMessageLog::kError, "c: Unknown identifier (object does not exist)."));
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactory, KnobConnectsToAParameterDeclaredAfterIt)
{
    SSkin skin;
    // The knob comes before the model section, yet it must connect to "gain". Its connection is
    // queued under the identifier, which is the one counted at the end.
    ASSERT_TRUE(skin.LoadBody("<IMAGE_PARAM_KNOB param_id=\"gain\"/><MODEL><PARAM id=\"gain\" max=\"10\" "
                              "default=\"5\"/></MODEL>"));
    auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    ASSERT_NE(nullptr, skin.Param("gain"));
    EXPECT_EQ(skin.Param("gain"), &knob->GetControl().GetParam());
    EXPECT_EQ(1u, skin.ui.GetReconnectCount());
}

TEST(SkinFactory, ConnectionFailuresAreReportedAndFailTheParse)
{
    SSkin skin;
    // Identifiers are case sensitive, so "Gain" does not find "gain". The second knob names
    // something that exists but is not a parameter it can use, and this gets a different message.
    EXPECT_FALSE(skin.LoadBody("<IMAGE_PARAM_KNOB param_id=\"Gain\"/><IMAGE_PARAM_KNOB param_id=\"w.mouse_over\"/>"
                               "<IMAGE id=\"w\"/><MODEL><PARAM id=\"gain\"/></MODEL>"));
    EXPECT_TRUE(skin.HasMessage(kError, "Gain: Unknown identifier (object does not exist)."));
    EXPECT_TRUE(skin.HasMessage(kError, "w.mouse_over: Unknown parameter identifier (wrong object type)."));
    auto* knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>();
    ASSERT_NE(nullptr, knob);
    // After a failed connection the knob still has a parameter to work with, the model's not-found
    // one.
    EXPECT_EQ(&skin.model.GetNotFoundParam(), &knob->GetControl().GetParam());
}

TEST(SkinFactory, AMissingIdentifierQueuesNothingWhileAnEmptyOneFails)
{
    SSkin missing;
    // With no attribute there is nothing to connect, so nothing is queued and the load succeeds.
    // An attribute that is present but empty is looked up like any other and fails, with no name
    // before the colon in its message.
    EXPECT_TRUE(missing.LoadBody("<IMAGE_PARAM_KNOB/>"));
    EXPECT_EQ(0u, missing.ui.GetReconnectCount());
    SSkin empty;
    EXPECT_FALSE(empty.LoadBody("<IMAGE_PARAM_KNOB param_id=\"\"/>"));
    EXPECT_TRUE(empty.HasMessage(kError, ": Unknown identifier (object does not exist)."));
}

TEST(SkinFactory, AMeterFollowsAWritableParameter)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"level\"/></MODEL><IMAGE_PARAM_METER param_id=\"level\"/>"));
    auto* meter = skin.Find<DataModel::GUIWidgets::CGUIImageParamMeter>();
    ASSERT_NE(nullptr, meter);
    // The meter views its parameter through the const type, so the writable one is converted to
    // that type before the addresses are compared.
    EXPECT_EQ(static_cast<ConstParamObject*>(skin.Param("level")), &meter->GetViewer().GetConstParam());
}

TEST(SkinFactory, AliveIsPublishedOnceWithOrWithoutAModelSection)
{
    // "alive" is not declared by either skin, yet the text element must find it with the value 1
    // and without an error, whether or not there is a model section.
    for (const char* model : {"", "<MODEL><PARAM id=\"level\"/></MODEL>"}) {
        SSkin skin;
        ASSERT_TRUE(skin.LoadBody(std::string(model) + "<PARAM_TEXT param_id=\"alive\"/>")) << model;
        auto* alive = LookupModelObject<ConstParamObject>(skin.model.GetObjects(), "alive", false);
        ASSERT_NE(nullptr, alive) << model;
        EXPECT_FLOAT_EQ(1.0f, alive->GetValue()) << model;
        EXPECT_EQ(std::vector<std::string>(), skin.Messages(kError)) << model;
    }
}

TEST(SkinFactory, ResetStateEmptiesTheStacksAfterAnAbortedParse)
{
    SSkin skin;
    // The text ends with SKIN, COLUMN, ROW and TEXT all still open, so no closing tags come to
    // empty the stacks. The depth is read from the handler itself after the load.
    EXPECT_FALSE(skin.Load("<SKIN><COLUMN><ROW><TEXT value=\"x\">"));
    EXPECT_EQ(0u, skin.factory->GetHandler().GetStackDepth());
}

} // namespace
} // namespace SkinEngine
} // namespace Morvik
