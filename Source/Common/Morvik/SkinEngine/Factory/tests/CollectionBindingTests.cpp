#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include "framework/datamodel/guiwidgets/CGUIColorScaleViewer.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamKnob.h"
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/graphics/IDrawSurface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// A model collection of three voices, each with a gain and a name, and the
// widgets under test bound to the last voice.
const char kVoices[] = "<MODEL><COLLECTION id=\"v\" count=\"3\"><PARAM id=\"$item_id$.gain\" max=\"10\"/>"
                       "<STRING id=\"$item_id$.name\"/></COLLECTION></MODEL>";

const char kWidgets[] = "<IMAGE_PARAM_KNOB param_id=\"v[2].gain\"/><PARAM_TEXT param_id=\"v[2].gain\"/>"
                        "<PARAM_TEXT_CONTROL param_id=\"v[2].gain\"/><IMAGE_PARAM_SLIDER param_id=\"v[2].gain\"/>"
                        "<TEXT string_id=\"v[2].name\"/><TEXT_FIELD string_id=\"v[2].name\"/>"
                        "<COLOR_SCALE param_info_id=\"v[2].gain.info\"/><IMAGE_PARAM_KNOB param_id=\"v[0].gain\"/>";

struct CollectionBindingTest : ::testing::Test
{
    void Load()
    {
        ASSERT_TRUE(skin.LoadBody(std::string(kVoices) + kWidgets));
        ASSERT_TRUE(skin.Messages(Core::IMessageLog::kError).empty())
            << skin.Messages(Core::IMessageLog::kError).front();
        knob = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>(0);
        text = skin.Find<DataModel::GUIWidgets::CGUIParamTextWidget>(0);
        ASSERT_NE(nullptr, knob);
        ASSERT_NE(nullptr, text);
        ASSERT_EQ(skin.Param("v[2].gain"), &knob->GetControl().GetParam());
    }

    void Resize(int count) { FindCollection(skin.model.GetObjects(), "v", true)->SetCount(count); }

    // Draws every recorded light widget, as a redraw of the window would.
    void DrawAll()
    {
        for (GUI::ILightWidget* widget : skin.ui.GetLightWidgets()) {
            Graphics::CDIBBitmap bitmap(Core::C2DSize(64, 32), 32);
            bitmap.Clear();
            std::unique_ptr<Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
            widget->GetRecursiveGraphics().Draw(*surface, nullptr);
        }
    }

    SSkin skin;
    DataModel::GUIWidgets::CGUIImageParamKnob* knob = nullptr;
    DataModel::GUIWidgets::CGUIParamTextWidget* text = nullptr;
};

} // namespace

TEST_F(CollectionBindingTest, WidgetsOfAnItemThatGoesFallBackToThePlaceholders)
{
    Load();
    auto* scale = skin.Find<DataModel::GUIWidgets::CGUIColorScaleViewer>();
    ASSERT_NE(nullptr, scale);
    EXPECT_EQ(&skin.Param("v[2].gain")->GetInfo(), &scale->GetConfig().GetParamInfo());
    Resize(1);
    EXPECT_EQ(&skin.model.GetNotFoundParam(), &knob->GetControl().GetParam());
    EXPECT_EQ(&skin.model.GetNotFoundParam(), &text->GetViewer().GetParam());
    EXPECT_EQ(&skin.model.GetNotFoundParam().GetInfo(), &scale->GetConfig().GetParamInfo());
    // A widget bound to an item that stays keeps its item.
    auto* kept = skin.Find<DataModel::GUIWidgets::CGUIImageParamKnob>(1);
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(skin.Param("v[0].gain"), &kept->GetControl().GetParam());
}

// What these check is only seen by the sanitizer builds: no widget touches an item that went.
using CollectionBindingSanitizerTest = CollectionBindingTest;

TEST_F(CollectionBindingSanitizerTest, ShrinkingThenRedrawingTouchesNoFreedItem)
{
    Load();
    skin.Param("v[2].gain")->SetValue(5.0f);
    DrawAll();
    Resize(1);
    DrawAll();
}

TEST_F(CollectionBindingTest, ShrinkingThenAGestureReachesNoItem)
{
    Load();
    Resize(1);
    knob->GetControl().BeginCapture();
    knob->GetControl().SetNormalizedValue(0.75f);
    knob->GetControl().EndCapture();
    EXPECT_EQ(0, skin.ui.GetGesturesInProgress());
    EXPECT_EQ(0.0f, skin.Param("v[0].gain")->GetValue());
}

TEST_F(CollectionBindingTest, ShrinkingMidGestureEndsTheGestureOnTheItem)
{
    Load();
    knob->GetControl().BeginCapture();
    ParamObject* gain = skin.Param("v[2].gain");
    ASSERT_NE(nullptr, gain);
    EXPECT_TRUE(gain->IsCapturing());
    Resize(2);
    knob->GetControl().SetNormalizedValue(0.5f);
    knob->GetControl().EndCapture();
    EXPECT_EQ(0, skin.ui.GetGesturesInProgress());
}

TEST_F(CollectionBindingSanitizerTest, ShrinkingThenTearingDownTouchesNoFreedItem)
{
    Load();
    Resize(0);
    skin.factory.reset();
    skin.ui.Clear();
}

TEST_F(CollectionBindingTest, ShrinkingThenGrowingPutsTheWidgetsOnTheNewItem)
{
    Load();
    Resize(1);
    Resize(3);
    ASSERT_NE(nullptr, skin.Param("v[2].gain"));
    EXPECT_EQ(skin.Param("v[2].gain"), &knob->GetControl().GetParam());
    EXPECT_EQ(skin.Param("v[2].gain"), &text->GetViewer().GetParam());
    DrawAll();
    // Gone again, the widgets are back on their placeholders.
    Resize(2);
    EXPECT_EQ(&skin.model.GetNotFoundParam(), &knob->GetControl().GetParam());
    DrawAll();
}

// A text on a collection's count shows the count as it stands whatever set it last: its parameter (as a box writes
// it), a link, a state put back (an Undo, a preset); a collection without content, which builds no items, as one
// with items. The link is in its own row only: a state's links pass their own value on again as they resume.
TEST(CollectionCountText, ShowsTheCountWhateverSetIt)
{
    enum class ERoad
    {
        eItsParameter,
        eALink,
        eAState
    };
    for (const char* content : {"><PARAM id=\"$item_id$.gain\"/></COLLECTION>", "/>"}) {
        for (const ERoad road : {ERoad::eItsParameter, ERoad::eALink, ERoad::eAState}) {
            const char* const roads[] = {"its parameter", "a link", "a state"};
            SCOPED_TRACE(std::string(content) + " set by " + roads[int(road)]);
            SSkin skin;
            ASSERT_TRUE(
                skin.LoadBody(std::string("<MODEL><PARAM id=\"n\" type=\"integer\" max=\"64\" default=\"4\"/>"
                                          "<COLLECTION id=\"taps\" count=\"4\" max_count=\"64\" persistent=\"true\"")
                    + content + (road == ERoad::eALink ? "<PARAM_LINK from=\"n\" to=\"taps.count\"/>" : "")
                    + "</MODEL><PARAM_TEXT param_id=\"taps.count\"/>"));
            auto* text = skin.Find<DataModel::GUIWidgets::CGUIParamTextWidget>();
            ASSERT_NE(nullptr, text);
            ASSERT_EQ(4.0f, std::stof(text->GetViewer().GetValue()));
            switch (road) {
            case ERoad::eItsParameter: skin.Param("taps.count")->SetValue(9.0f); break;
            case ERoad::eALink: skin.Param("n")->SetValue(9.0f); break;
            case ERoad::eAState: {
                CSkinModel::CState state;
                state.GetCounts().emplace_back("taps.count", 9);
                skin.model.SetState(state);
                break;
            }
            }
            EXPECT_EQ(9, FindCollection(skin.model.GetObjects(), "taps", true)->GetCount());
            EXPECT_EQ(9.0f, std::stof(text->GetViewer().GetValue()));
        }
    }
}
