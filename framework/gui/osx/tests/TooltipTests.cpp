/*
 * Checks that a tooltip attached to a widget answers with its text value as it stands when asked,
 * and follows the widget's size and a change of parent. The fixture opens a window and puts a 100
 * x 20 widget in its content; a test builds a tooltip on the fixture's text value, then probes it
 * by screen point or by calling its owner directly. TearDown destroys the native window before the
 * fixture's members go.
 */
#include "testsupport/native/NativeTestSupport.h"

#include "framework/foundation/core/CEventProvider.h"
#include "framework/gui/osx/CTooltipBase.h"

#include "platform/desktop/View.h"

#include <gtest/gtest.h>

using namespace NativeTest;
using namespace Morvik::GUI::Widgets;
using namespace Platform::ObjC;
using Platform::Kit::Selector;
namespace D = Platform::Desktop;

namespace {

// A text value the test sets.
class CText : public Core::TIConstValue<const char*>
{
public:
    std::string m_text;
    const char* GetValue() const override { return m_text.c_str(); }
    Core::IEventProvider& GetValueChangedEvents() override { return m_changed; }

private:
    Core::CEventProvider m_changed;
};

class TooltipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The content begins at screen (100, 100), 22 below the window's top, so the widget covers
        // x 100 to 200 and y 100 to 120.
        ASSERT_TRUE(CDesktopFixture::Open(m_window, Core::C2DPoint(100, 78), Core::C2DSize(400, 322)));
        m_content = m_window.GetContentWidget();
        m_widget.SetSize(Core::C2DSize(100, 20));
        ASSERT_TRUE(m_widget.Create(*m_content));
    }
    void TearDown() override { m_window.DestroyNativeWindow(); }
    std::string TextAt(int x, int y)
    {
        std::string text;
        D::Desktop::Get().MouseMove(D::Point{x, y});
        return D::Desktop::Get().ToolTipAt(D::Point{x, y}, text) ? text : "<none>";
    }

    CDesktopFixture m_fixture;
    CTestWindow m_window;
    IWidget* m_content = nullptr;
    CTestWidget m_widget;
    CText m_text;
};

TEST_F(TooltipTest, ShowsTheCurrentTextOverTheWidget)
{
    CTooltipBase tooltip(&m_text);
    EXPECT_TRUE(tooltip.Create(m_widget));
    D::View* view = Platform::Kit::DesktopViewOf(static_cast<id>(m_widget.GetNativeHandle()));
    EXPECT_EQ(view->GetToolTipCount(), 1u);
    m_text.m_text = "Rate";
    EXPECT_EQ(TextAt(150, 105), "Rate");
    // The string changes without a change event being sent, so the tooltip has to read the value
    // each time it is asked.
    m_text.m_text = "Depth";
    EXPECT_EQ(TextAt(150, 105), "Depth");
    EXPECT_EQ(TextAt(250, 105), "<none>");
}

TEST_F(TooltipTest, FollowsTheParentsSizeAndMovesToANewParent)
{
    CTestWidget other;
    CTooltipBase tooltip(&m_text);
    m_text.m_text = "Wet";
    tooltip.Create(m_widget);
    m_widget.SetSize(Core::C2DSize(200, 20));
    D::View* view = Platform::Kit::DesktopViewOf(static_cast<id>(m_widget.GetNativeHandle()));
    EXPECT_EQ(view->GetToolTipCount(), 1u);
    // x 250 lies outside the first 100 wide widget but inside the 200 wide one, so the tooltip
    // area must have grown along.
    EXPECT_EQ(TextAt(250, 105), "Wet");
    other.SetPosition(Core::C2DPoint(0, 100));
    ASSERT_TRUE(other.Create(*m_content));
    tooltip.Create(other);
    EXPECT_EQ(view->GetToolTipCount(), 0u);
    tooltip.SetTextColor(Graphics::CColor(255, 255, 255));
    tooltip.SetDelay(100);
    EXPECT_EQ(tooltip.GetTextColor(), Graphics::CColor());
}

TEST_F(TooltipTest, EmptyTextIsAnEmptyStringAndAMissIsNil)
{
    CTooltipBase tooltip(&m_text);
    tooltip.Create(m_widget);
    const id view = static_cast<id>(m_widget.GetNativeHandle());
    // Ask the owner as the kit would, at a hit and at a miss.
    struct CAsk
    {
        static id At(CTooltipBase& t, id v, NSPoint p, void* data)
        {
            return objc_msgSend<id>(t.GetOwner(), Selector("view:stringForToolTip:point:userData:"), v, 0, p, data);
        }
        static id At(CTooltipBase& t, id v, NSPoint p) { return At(t, v, p, &t); }
    };
    const id hit = CAsk::At(tooltip, view, NSPoint{5, 5});
    // Empty text must still give a string object, because nil is the answer for a miss.
    ASSERT_NE(hit, nil);
    EXPECT_STREQ(objc_msgSend<const char*>(hit, Selector("UTF8String")), "");
    m_widget.m_graphics.m_transparent = true;
    m_widget.m_graphics.m_hits = false;
    EXPECT_EQ(CAsk::At(tooltip, view, NSPoint{5, 5}), nil);
    EXPECT_EQ(CAsk::At(tooltip, view, NSPoint{}, nullptr), nil);
}

} // namespace
