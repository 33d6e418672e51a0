/*
 * Drives the hosted widgets with clicks, keys, wheel turns and pointer moves on a desktop object
 * and checks pixels, focus and recorded events. The fixture nests window, isolation widget,
 * adapter and light tree, and creates each native parent before its child. Pointer input takes
 * desktop points, so the tests add the content's origin; pixel checks use points without it. Tests
 * that look at one step's events clear the recorder's log just before that step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/graphics/CColorDrawer.h"
#include "framework/gui/hosted/CIsolationWidget.h"
#include "framework/gui/hosted/CLightWidgetAdapter.h"
#include "framework/gui/hosted/COpenGLWidget.h"
#include "framework/gui/hosted/CTooltip.h"
#include "framework/gui/lightwidgets/CGraphicsLightWidget.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"

using namespace NativeTest;
using Morvik::GUI::CIsolationWidget;
using Morvik::GUI::CLightWidgetAdapter;
using Morvik::GUI::LightWidgets::CGraphicsLightWidget;
namespace D = Platform::Desktop;

namespace {

// A colour light widget whose mouse input is recorded.
class CColorLight : public CGraphicsLightWidget
{
public:
    CColorLight(Graphics::CColor color, Core::C2DSize size)
        : CGraphicsLightWidget(new Graphics::CColorDrawer(color, true), true)
    {
        GetGraphics().SetSize(size);
        GetMouseForwarder().SetTarget(&recorder);
        GetKeyboardForwarder().SetTarget(&recorder);
    }
    ~CColorLight() override
    {
        // The recorder is a member and dies before the base class that holds the forwarders, so
        // both must let go of it first.
        GetMouseForwarder().SetTarget(nullptr);
        GetKeyboardForwarder().SetTarget(nullptr);
    }
    CRecordingTargets recorder;
};

// A window at (100, 100) whose content holds an isolation widget holding a
// light-widget adapter with a red widget over a grey root.
struct HostedWidgets : ::testing::Test
{
    HostedWidgets()
    {
        CDesktopFixture::Open(window, Core::C2DPoint(100, 100), Core::C2DSize(300, 200));
        isolation.SetSize(Core::C2DSize(300, 200));
        isolation.Create(*window.GetContentWidget());
        root = new CColorLight(Graphics::CColor(128, 128, 128), Core::C2DSize(300, 200));
        red = new CColorLight(Graphics::CColor(255, 0, 0), Core::C2DSize(50, 40));
        red->SetPosition(Core::C2DPoint(20, 30));
        root->AddChild(red, true);
        // From here on the adapter owns the root, so the test never deletes it.
        adapter.reset(new CLightWidgetAdapter(root, true));
        adapter->Create(isolation);
        desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(window.GetNativeHandle()));
    }
    ~HostedWidgets() override
    {
        // The light tree and its view go while the window and the isolation widget still exist;
        // left to the members' destruction, the adapter would outlive the native window.
        adapter.reset();
        window.DestroyNativeWindow();
    }

    // Declared first, so it is set up before the window and torn down after it.
    CDesktopFixture fixture;
    CTestWindow window;
    CIsolationWidget isolation;
    // Owned by the adapter, so the pointer is dead once the adapter is reset.
    CColorLight* root;
    CColorLight* red;
    std::unique_ptr<CLightWidgetAdapter> adapter;
    D::Window* desktop = nullptr;
};

} // namespace

TEST_F(HostedWidgets, TheAdapterTakesTheRootsSizeAndDrawsTheTree)
{
    ASSERT_TRUE(adapter->HasNativeView());
    EXPECT_EQ(adapter->GetSize(), Core::C2DSize(300, 200));
    ASSERT_NE(desktop, nullptr);
    desktop->DisplayAll();
    // Red covers x 20 to 69 and y 30 to 69, so (40, 50) lies on it, while (200, 150) shows only
    // the root, whose 128 is 0x80.
    EXPECT_EQ(desktop->GetPixel(D::Point{40, 50}), 0xFFFF0000u);
    EXPECT_EQ(desktop->GetPixel(D::Point{200, 150}), 0xFF808080u);
}

TEST_F(HostedWidgets, AClickReachesTheLightWidgetUnderThePointer)
{
    D::Rect content = desktop->GetContentRect();
    D::Desktop::Get().Click(D::Point{content.x + 40, content.y + 50});
    EXPECT_FALSE(red->recorder.m_log.empty());
    EXPECT_TRUE(red->HasFocus());
}

TEST_F(HostedWidgets, AClickOnAnotherViewTakesTheFocusFromTheLightWidgetOnce)
{
    CTestWidget other;
    other.SetPosition(Core::C2DPoint(200, 100));
    other.SetSize(Core::C2DSize(60, 60));
    // A sibling of the adapter under the isolation widget, covering x 200 to 259 and y 100 to 159;
    // the second click at (220, 120) falls inside it.
    ASSERT_TRUE(other.Create(isolation));
    D::Rect content = desktop->GetContentRect();
    D::Desktop::Get().Click(D::Point{content.x + 40, content.y + 50});
    ASSERT_TRUE(red->HasFocus());
    ASSERT_TRUE(adapter->HasFocus());
    red->recorder.m_log.clear();
    D::Desktop::Get().Click(D::Point{content.x + 220, content.y + 120});
    EXPECT_FALSE(red->HasFocus());
    EXPECT_FALSE(adapter->HasFocus());
    EXPECT_TRUE(other.HasFocus());
    const std::vector<std::string>& log = red->recorder.m_log;
    // Both the native focus and the light focus move with this click, yet the light widget may
    // hear of it only once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "blur"), 1);
}

// Another window taking the keys tells the light focus it lost them, once, though it keeps the light focus; the
// window taking them back tells it it has them again.
TEST_F(HostedWidgets, TheLightFocusHearsItsWindowLoseAndRegainTheKeys)
{
    CTestWindow other;
    ASSERT_TRUE(CDesktopFixture::Open(other, Core::C2DPoint(450, 100), Core::C2DSize(100, 100)));
    other.SetVisible(true);
    window.BringToFront();
    D::Rect content = desktop->GetContentRect();
    D::Desktop::Get().Click(D::Point{content.x + 40, content.y + 50});
    ASSERT_TRUE(red->HasFocus());
    std::vector<std::string>& log = red->recorder.m_log;
    log.clear();
    // A desktop point, without the content's origin: the middle of the other window, which starts
    // at (450, 100) and measures 100 x 100.
    D::Desktop::Get().Click(D::Point{500, 150});
    ASSERT_NE(desktop, D::Desktop::Get().GetKeyWindow());
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "blur"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "focus"));
    // The adapter only calls the keyboard target when the window loses the keys, so the light
    // focus itself stays on red.
    EXPECT_TRUE(red->HasFocus());
    log.clear();
    // Hands the keys back without a click, so no mouse events join the log and it can be compared
    // whole.
    D::Desktop::Get().SetKeyWindow(desktop);
    EXPECT_EQ((std::vector<std::string>{"focus"}), log);
    other.DestroyNativeWindow();
}

// A key belongs to the light widget that took its key down: after a click on another light widget, the key's
// repeats and its key up reach neither; pressed anew, it goes to the widget clicked.
TEST_F(HostedWidgets, AKeysRepeatsAndKeyUpGoOnlyWhereItsKeyDownWent)
{
    auto* blue = new CColorLight(Graphics::CColor(0, 0, 255), Core::C2DSize(50, 40));
    blue->SetPosition(Core::C2DPoint(120, 30));
    root->AddChild(blue, true);
    D::Rect content = desktop->GetContentRect();
    D::Desktop& keys = D::Desktop::Get();
    keys.Click(D::Point{content.x + 40, content.y + 50});
    ASSERT_TRUE(red->HasFocus());
    red->recorder.m_log.clear();
    keys.KeyDown(D::kKeyCodeUp, u'\xf700');
    // A second key down with no key up between them stands for a repeat.
    keys.KeyDown(D::kKeyCodeUp, u'\xf700');
    keys.Click(D::Point{content.x + 140, content.y + 50});
    ASSERT_TRUE(blue->HasFocus());
    // Drops what the click itself recorded; the repeat and the key up that follow must add no key
    // events.
    blue->recorder.m_log.clear();
    keys.KeyDown(D::kKeyCodeUp, u'\xf700');
    keys.KeyUp(D::kKeyCodeUp, u'\xf700');
    // Keeps the entries that begin with "key", so focus and mouse events do not disturb the
    // comparison.
    const auto keyEvents = [](const std::vector<std::string>& log) {
        std::vector<std::string> seen;
        std::copy_if(log.begin(), log.end(), std::back_inserter(seen),
            [](const std::string& e) { return e.compare(0, 3, "key") == 0; });
        return seen;
    };
    EXPECT_EQ((std::vector<std::string>{"keydown 7", "keydown 7"}), keyEvents(red->recorder.m_log));
    EXPECT_TRUE(keyEvents(blue->recorder.m_log).empty());
    // A full press, down and up, after the old key was released: it belongs to blue from its
    // start.
    keys.PressKey("Up");
    EXPECT_EQ((std::vector<std::string>{"keydown 7", "keyup 7"}), keyEvents(blue->recorder.m_log));
}

TEST_F(HostedWidgets, ATooltipShowsItsTextAsItIsWhenShown)
{
    Morvik::GUI::Widgets::CTooltip tooltip(false);
    ASSERT_TRUE(tooltip.CreateInContext(*red));
    D::Rect content = desktop->GetContentRect();
    D::Point over{content.x + 40, content.y + 50};
    D::Desktop::Get().MouseMove(over);
    // A start value other than the empty text, so the check below proves that the call wrote its
    // result.
    std::string text = "unset";
    ASSERT_TRUE(D::Desktop::Get().ToolTipAt(over, text));
    EXPECT_EQ(text, "");
    // The tooltip is not created again, so the new text can only appear if it is read at display
    // time.
    tooltip.SetText("Depth");
    ASSERT_TRUE(D::Desktop::Get().ToolTipAt(over, text));
    EXPECT_EQ(text, "Depth");
}

// A light widget's position is its light parent's: the tooltip covers it where its host shows it. Once the widget
// has moved (its size kept), the host still asks about where it was: the point is outside it, and no tooltip shows.
TEST_F(HostedWidgets, ATooltipOverAWidgetInsideALightParentShowsWhereTheWidgetIs)
{
    auto* inner = new CColorLight(Graphics::CColor(0, 0, 255), Core::C2DSize(20, 10));
    inner->SetPosition(Core::C2DPoint(5, 5));
    red->AddChild(inner, true);
    Morvik::GUI::Widgets::CTooltip tooltip(false);
    tooltip.SetText("Rate");
    ASSERT_TRUE(tooltip.CreateInContext(*inner));
    D::Rect content = desktop->GetContentRect();
    // Inner sits at (20 + 5, 30 + 5) in the content and covers x 25 to 44 and y 35 to 44. The
    // first two points lie just inside opposite corners and (46, 36) just past the right edge.
    // (10, 10) would hit only if the parent's position were left out. After the move inner starts
    // at x = 65, so (30, 40) is on its old place only.
    const struct
    {
        int x, y;
        bool moved; // the widget 40 points further right
        bool shown;
    } cases[] = {{26, 36, false, true}, {44, 44, false, true}, {10, 10, false, false}, {46, 36, false, false},
        {30, 40, true, false}};
    for (const auto& c : cases) {
        inner->SetPosition(Core::C2DPoint(c.moved ? 45 : 5, 5));
        const D::Point at{content.x + c.x, content.y + c.y};
        D::Desktop::Get().MouseMove(at);
        // Fresh for each case, so a text shown earlier cannot pass for this one.
        std::string text;
        EXPECT_EQ(c.shown, D::Desktop::Get().ToolTipAt(at, text) && text == "Rate") << c.x << ", " << c.y;
    }
}

TEST_F(HostedWidgets, TheGLWidgetRendersItsSceneInTheWindow)
{
    Morvik::GUI::OpenGL::COpenGLWidget gl;
    gl.SetSize(Core::C2DSize(200, 200));
    // Set before the view exists, so the first draw has it; at 0 the scene's origin would lie at
    // the eye.
    gl.SetTranslationZ(-6.0f);
    ASSERT_TRUE(gl.Create(isolation));
    desktop->DisplayAll();
    EXPECT_EQ(desktop->GetPixel(D::Point{160, 100}), 0xFFFF0000u);
    EXPECT_EQ(desktop->GetPixel(D::Point{2, 2}), 0xFF000000u);
    D::Rect content = desktop->GetContentRect();
    D::Desktop::Get().MouseMove(D::Point{content.x + 100, content.y + 100});
    D::Desktop::Get().Wheel(1.0f);
    // Without a modifier a wheel step moves by 0.3: -6 - 1 * 0.3 = -6.3, within the limits of -10
    // and 0.
    EXPECT_FLOAT_EQ(gl.GetTranslationZ(), -6.3f);
    gl.DestroyNativeView();
}
