/*
 * Loads short skin bodies through the test support and checks the tooltips and edit boxes that
 * come out of them: their text, colours, size, link to the model and logged warnings. Tooltips are
 * looked up among the reconnect commands of the skin's interface, edit boxes among its widgets.
 * Several tests also want a parse depth of zero at the end, which shows that elements opened and
 * closed evenly. The last test loads no skin and drives the owning and opening commands by hand.
 */
#include "Source/Common/Morvik/SkinEngine/Factory/TOpenWindowCommand.h"
#include "Source/Common/Morvik/SkinEngine/Factory/TOwnedObjectCommand.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTextEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysParamTooltip.h"
#include "framework/datamodel/guiwidgets/CGUISysStringEditBox.h"
#include "framework/datamodel/guiwidgets/CGUISysStringTooltip.h"
#include "framework/gui/hosted/CTooltip.h"
#include "framework/gui/lightwidgets/CBitmapLightWidget.h"

#include <gtest/gtest.h>

#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
namespace Widgets = Morvik::DataModel::GUIWidgets;

namespace {

// The tooltips of a skin, kept with its commands.
template <class Tooltip>
Tooltip* FindTooltip(const SSkin& skin, int index = 0)
{
    // The cast matches the command's exact template type, so commands owning another kind of
    // tooltip are skipped and do not use up the index. With index 1, the first match lowers it to
    // 0 and the second is returned.
    for (const auto& command : skin.ui.GetReconnectCommands()) {
        if (auto* owner = dynamic_cast<TOwnedObjectCommand<Tooltip>*>(command.get())) {
            if (index-- == 0)
                return owner->Get();
        }
    }
    // Also reached when there are matches, but fewer than the index asks for.
    return nullptr;
}

} // namespace

TEST(SkinFactoryTooltip, AFixedTextTooltipShowsItsText)
{
    SSkin skin;
    // The delay "x" is not a number, yet the skin must still load and keep the tooltip's text.
    ASSERT_TRUE(skin.LoadBody("<TEXT text=\"a\"><TOOLTIP text=\"Gain of the left voice\" tip_style=\"balloon\" "
                              "delay_ms=\"x\" font_size=\"12\"/></TEXT>"));
    GUI::Widgets::CTooltip* tooltip = FindTooltip<GUI::Widgets::CTooltip>(skin);
    ASSERT_NE(nullptr, tooltip);
    EXPECT_STREQ("Gain of the left voice", tooltip->Get().GetValue());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryTooltip, AModelStringWinsOverTheText)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody(
        "<MODEL><STRING id=\"s\" default=\"from the model\"/></MODEL><TOOLTIP string_id=\"s\" text=\"ignored\"/>"));
    // With a string_id the element must yield the string tooltip alone, so no plain one may turn
    // up beside it.
    EXPECT_EQ(nullptr, FindTooltip<GUI::Widgets::CTooltip>(skin));
    Widgets::CGUISysStringTooltip* tooltip = FindTooltip<Widgets::CGUISysStringTooltip>(skin);
    ASSERT_NE(nullptr, tooltip);
    EXPECT_STREQ("from the model", tooltip->GetViewer().GetValue());
}

TEST(SkinFactoryTooltip, AParamTooltipShowsTheValueTextAndReportsABadFormat)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"gain\" max=\"10\" default=\"2.5\"/></MODEL>"
                              "<PARAM_TOOLTIP param_id=\"gain\" value_format=\".1\"/>"
                              "<PARAM_TOOLTIP param_id=\"gain\" value_format=\"abc\"/>"));
    // Index 0 is the tooltip with the format ".1". The text check below only wants "2.5" at
    // position 0, so whatever follows the number is left open.
    Widgets::CGUISysParamTooltip* tooltip = FindTooltip<Widgets::CGUISysParamTooltip>(skin);
    ASSERT_NE(nullptr, tooltip);
    // Connected: the text is the parameter's value, not the placeholder's.
    EXPECT_EQ(0u, std::string(tooltip->GetViewer().GetValue()).find("2.5"));
    EXPECT_TRUE(skin.HasMessage(kWarning, "PARAM_TOOLTIP, 'abc' : Invalid value format. Using default."));
    // A bad format costs only the format: the second element still gets its tooltip.
    EXPECT_NE(nullptr, FindTooltip<Widgets::CGUISysParamTooltip>(skin, 1));
}

TEST(SkinFactoryTooltip, TooltipsPushAndPopNothing)
{
    SSkin skin;
    // The PARAM_TOOLTIP names no parameter, and the skin must load all the same. The TEXT after
    // the tooltips keeps the row in use once they are done.
    ASSERT_TRUE(skin.LoadBody("<ROW><TEXT text=\"a\"/><TOOLTIP text=\"t\"/><PARAM_TOOLTIP/><TEXT text=\"b\"/></ROW>"));
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryTooltip, TooltipsGoWithTheSkinAfterTheirPlaceholdersCameBack)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><STRING id=\"s\"/></MODEL><TOOLTIP string_id=\"s\"/><TOOLTIP text=\"t\"/>"));
    ASSERT_NE(nullptr, FindTooltip<Widgets::CGUISysStringTooltip>(skin));
    // The commands hold the tooltips, so a pointer from FindTooltip must not be used after this
    // call.
    skin.ui.Clear();
    EXPECT_EQ(0u, skin.ui.GetReconnectCount());
}

TEST(SkinFactoryEditBox, ATextEditBoxEditsTheModelString)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><STRING id=\"s\" default=\"chorus\"/></MODEL><ROW>"
                              "<TEXT_EDIT_BOX id=\"box\" string_id=\"s\" background_color=\"#FF0000\" "
                              "change_on_type=\"true\" show_edges=\"false\" width=\"x\"/></ROW>"));
    auto* box = skin.FindWidget<Widgets::CGUISysStringEditBox>();
    ASSERT_NE(nullptr, box);
    EXPECT_STREQ("chorus", box->GetControl().GetValue());
    // Only background_color is given, so the editing background takes its red.
    EXPECT_EQ(Graphics::CColor(255, 0, 0), box->GetBackgroundEditColor());
    // A width that is not a number is the default size.
    EXPECT_EQ(Core::C2DSize(100, 20), box->GetSize());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryEditBox, TheEditingBackgroundHasItsOwnColourWhenGiven)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<TEXT_EDIT_BOX background_color=\"#FF0000\" background_edit_color=\"#0000FF\" "
                              "width=\"40\" height=\"12\"/>"));
    auto* box = skin.FindWidget<Widgets::CGUISysStringEditBox>();
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(Graphics::CColor(0, 0, 255), box->GetBackgroundEditColor());
    EXPECT_EQ(Core::C2DSize(40, 12), box->GetSize());
}

// Both edit boxes: "background_color" colours the editing background too unless "background_edit_color" gives
// one of its own; a colour without "#" is none. The box is 100 x 20 where the element gives no size.
TEST(SkinFactoryEditBox, EditBoxesTakeTheirEditingBackgroundAndSizeFromTheElement)
{
    const Graphics::CColor red(255, 0, 0);
    const Graphics::CColor blue(0, 0, 255);
    const struct
    {
        const char* attributes;
        // When false, edit is ignored and the box must show the same colour as one built without
        // attributes.
        bool ownColour;
        Graphics::CColor edit;
        Core::C2DSize size;
    } cases[] = {
        {"", false, {}, Core::C2DSize(100, 20)},
        {"background_color=\"#FF0000\"", true, red, Core::C2DSize(100, 20)},
        {"background_edit_color=\"#0000FF\"", true, blue, Core::C2DSize(100, 20)},
        {"background_color=\"#FF0000\" background_edit_color=\"#0000FF\"", true, blue, Core::C2DSize(100, 20)},
        {"background_color=\"FF0000\"", false, {}, Core::C2DSize(100, 20)},
        {"width=\"40\"", false, {}, Core::C2DSize(40, 20)},
        {"height=\"12\"", false, {}, Core::C2DSize(100, 12)},
        {"width=\"40\" height=\"12\"", false, {}, Core::C2DSize(40, 12)},
        {"width=\"x\" height=\"12px\"", false, {}, Core::C2DSize(100, 12)},
    };
    // In the last case "x" has no leading digits and falls back to 100, while "12px" is read as
    // 12.
    for (const char* element : {"TEXT_EDIT_BOX", "PARAM_TEXT_EDIT_BOX"}) {
        // A box without attributes supplies the default editing colour, so the table need not
        // spell it out.
        SSkin plain;
        ASSERT_TRUE(plain.LoadBody(std::string("<") + element + "/>"));
        auto* box = plain.FindWidget<GUI::Widgets::CTextEditBoxBase>();
        ASSERT_NE(nullptr, box) << element;
        const Graphics::CColor own = box->GetBackgroundEditColor();
        // If the default were red or blue, a case could pass without its attribute having had any
        // effect.
        ASSERT_NE(red, own);
        ASSERT_NE(blue, own);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(element) + " " + c.attributes);
            SSkin skin;
            ASSERT_TRUE(skin.LoadBody(std::string("<") + element + " " + c.attributes + "/>"));
            // The pointer now leaves the plain box for this case's own; the default colour was
            // copied beforehand.
            box = skin.FindWidget<GUI::Widgets::CTextEditBoxBase>();
            ASSERT_NE(nullptr, box);
            // For "FF0000" without the "#", ownColour is false, so the default colour is expected
            // rather than red.
            EXPECT_EQ(c.ownColour ? c.edit : own, box->GetBackgroundEditColor());
            EXPECT_EQ(c.size, box->GetSize());
        }
    }
}

TEST(SkinFactoryEditBox, AParamTextEditBoxSetsTheTypedValueAndCountsAsAnEdit)
{
    SSkin skin;
    ASSERT_TRUE(skin.LoadBody("<MODEL><PARAM id=\"gain\" max=\"10\"/></MODEL>"
                              "<PARAM_TEXT_EDIT_BOX param_id=\"gain\" value_format=\"?\"/>"));
    EXPECT_TRUE(skin.HasMessage(kWarning, "PARAM_TEXT_EDIT_BOX, '?' : Invalid value format. Using default."));
    auto* box = skin.FindWidget<Widgets::CGUISysParamTextEditBox>();
    ASSERT_NE(nullptr, box);
    // Capture brackets the edit: the gesture count rises to 1 here and must be back at 0 after
    // EndCapture, or the edit would seem to go on. The typed 7.5 lies below the maximum of 10, so
    // the limit does not alter it.
    box->GetControl().BeginCapture();
    EXPECT_EQ(1, skin.ui.GetGesturesInProgress());
    box->GetControl().SetValue("7.5");
    box->GetControl().EndCapture();
    EXPECT_EQ(0, skin.ui.GetGesturesInProgress());
    EXPECT_FLOAT_EQ(7.5f, skin.Param("gain")->GetValue());
}

TEST(SkinFactoryEditBox, ElementsInsideAnEditBoxKeepTheStacksBalanced)
{
    SSkin skin;
    // Elements nested in the first box and a second box after it would carry any uneven push or
    // pop through to the final depth.
    ASSERT_TRUE(skin.LoadBody("<ROW><TEXT_EDIT_BOX><TOOLTIP text=\"t\"/><TEXT text=\"inner\"/></TEXT_EDIT_BOX>"
                              "<PARAM_TEXT_EDIT_BOX/></ROW>"));
    EXPECT_EQ(2u, skin.ui.GetWidgetCount());
    EXPECT_EQ(0u, skin.depthAfterParse);
}

TEST(SkinFactoryTooltip, ATooltipDroppedBeforeTheSkinEndsIsNotOpened)
{
    // Counts the creations asked of it.
    class CCountingWindow : public GUI::IChildCreate
    {
    public:
        // The counter is held by reference, so the test can read it without going through the
        // window.
        explicit CCountingWindow(int& created) : m_created(created) { }
        // Each overload counts and reports success, so a creation is noticed whichever one the
        // command calls.
        bool CreateInContext(GUI::ILightWidget&) override { return ++m_created > 0; }
        bool Create(GUI::IWidget&) override { return ++m_created > 0; }
        bool CreateForObject(GUI::IWindow&) override { return ++m_created > 0; }

    private:
        int& m_created;
    };
    // Declared before the owner, so it outlives everything that may still count into it.
    int created = 0;
    GUI::LightWidgets::CBitmapLightWidget parent;
    auto* window = new CCountingWindow(created);
    TOwnedObjectCommand<CCountingWindow> owner(window);
    // Both commands take the same window, parent and token; they differ only in running before or
    // after the owner.
    TOpenWindowCommand<GUI::ILightWidget> open(window, &parent, owner.GetAliveToken());
    TOpenWindowCommand<GUI::ILightWidget> again(window, &parent, owner.GetAliveToken());
    // Running one command while the token is alive proves that it does create. Without this step,
    // the unchanged count at the end would show nothing.
    open.Execute();
    EXPECT_EQ(1, created);
    owner.Execute();
    // The owner has executed by now, so this command must leave the window alone and the count
    // stays at 1.
    again.Execute();
    EXPECT_EQ(1, created);
}
