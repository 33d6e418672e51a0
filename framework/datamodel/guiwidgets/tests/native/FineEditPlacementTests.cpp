// Where the fine edit panel of a double-clicked control opens on the 800 x 600 offscreen desktop: at the pointer,
// moved back onto the screen when it would cross an edge.
#include "../WidgetsTestSupport.h"

#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "testsupport/native/NativeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DSize;
namespace D = Platform::Desktop;

namespace {

// A text control covering a window's content, double-clicked at a point of the screen.
struct SPlacement
{
    const char* name;
    C2DPoint window; // the window's frame corner; its content is a title bar lower
    D::Point click;
};

void PrintTo(const SPlacement& placement, std::ostream* out)
{
    *out << placement.name;
}

const D::Size kScreen{800, 600};

const SPlacement kPlacements[] = {
    {"InTheMiddle", C2DPoint(100, 78), D::Point{130, 110}},
    {"NearTheRightEdge", C2DPoint(700, 200), D::Point{760, 250}},
    {"NearTheBottomEdge", C2DPoint(100, 538), D::Point{130, 590}},
    {"NearTheCorner", C2DPoint(700, 538), D::Point{790, 590}},
};

class FineEditPlacement : public ::testing::TestWithParam<SPlacement>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(NativeTest::CDesktopFixture::Open(window, GetParam().window, C2DSize(200, 100)));
        window.BringToFront();
        // The control covers the window's content.
        control->SetSize(C2DSize(200, 100));
        ASSERT_TRUE(host.Create(*window.GetContentWidget()));
        host.SetSize(C2DSize(200, 100));
    }
    void TearDown() override { window.DestroyNativeWindow(); }

    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
    WidgetsTest::CTestParam param{2, 0.0f, 10.0f, 0.0f, 2.5f};
    // Owned by the adapter, which outlives it as in a window: the control forgets itself in the
    // adapter's input manager when it goes.
    Morvik::DataModel::GUIWidgets::CGUIParamTextControl* control
        = new Morvik::DataModel::GUIWidgets::CGUIParamTextControl(param, false);
    Morvik::GUI::CLightWidgetAdapter host{control, true};
};

} // namespace

TEST_P(FineEditPlacement, ThePanelOpensAtThePointerOnTheScreen)
{
    D::Desktop& desktop = D::Desktop::Get();
    desktop.Click(GetParam().click);
    desktop.Click(GetParam().click);
    D::RunLoop::Current()->RunPending();
    D::Window* panel = desktop.GetKeyWindow();
    ASSERT_TRUE(panel);
    ASSERT_NE(window.GetWindow(), Platform::Kit::WindowOfDesktopWindow(panel)) << "no panel took the keys";
    // Its corner at the pointer, moved back by what would cross an edge.
    const D::Rect frame = panel->GetFrame();
    const D::Point click = GetParam().click;
    EXPECT_EQ(std::min(click.x, kScreen.width - frame.width), frame.x);
    EXPECT_EQ(std::min(click.y, kScreen.height - frame.height), frame.y);
    // The field has the keys and fits below the title bar.
    const D::View* field = panel->GetFirstResponder();
    ASSERT_TRUE(field);
    EXPECT_EQ(frame.height - D::Window::kTitleBarHeight, field->GetFrame().height);
}

INSTANTIATE_TEST_SUITE_P(Corners, FineEditPlacement, ::testing::ValuesIn(kPlacements),
    [](const ::testing::TestParamInfo<SPlacement>& info) { return std::string(info.param.name); });
