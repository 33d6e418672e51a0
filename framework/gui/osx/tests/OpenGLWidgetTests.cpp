#include "testsupport/native/NativeTestSupport.h"

#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/gui/osx/COpenGLWidgetBase.h"

#include "platform/desktop/Window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace NativeTest;
using namespace Morvik::GUI::OpenGL;
using namespace Platform::ObjC;
namespace D = Platform::Desktop;

namespace {

// Clears to red and counts the calls it gets.
class CRedGLWidget : public COpenGLWidgetBase
{
public:
    int m_inits = 0;
    int m_draws = 0;
    void InitGL() override
    {
        ++m_inits;
        glViewport(0, 0, GetSize().cx, GetSize().cy);
    }
    void DrawGL() override
    {
        ++m_draws;
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

// Clears to the colour its initialisation sets.
class CColourGLWidget : public COpenGLWidgetBase
{
public:
    CColourGLWidget(bool green, bool blue) : m_green(green), m_blue(blue) { }
    void InitGL() override
    {
        glViewport(0, 0, GetSize().cx, GetSize().cy);
        glClearColor(0.0f, m_green ? 1.0f : 0.0f, m_blue ? 1.0f : 0.0f, 1.0f);
    }
    void DrawGL() override { glClear(GL_COLOR_BUFFER_BIT); }

private:
    bool m_green;
    bool m_blue;
};

class OpenGLWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CDesktopFixture::Open(m_window, Core::C2DPoint(100, 78), Core::C2DSize(300, 222)));
        m_content = m_window.GetContentWidget();
    }
    void TearDown() override
    {
        Platform::Kit::SetOpenGLProfile(Platform::Kit::OpenGLProfile());
        m_window.DestroyNativeWindow();
    }
    std::unique_ptr<CRedGLWidget> MakeWidget()
    {
        std::unique_ptr<CRedGLWidget> widget(new CRedGLWidget);
        widget->SetPosition(Core::C2DPoint(10, 10));
        widget->SetSize(Core::C2DSize(40, 30));
        EXPECT_TRUE(widget->Create(*m_content));
        return widget;
    }

    CDesktopFixture m_fixture;
    CTestWindow m_window;
    IWidget* m_content = nullptr;
};

TEST_F(OpenGLWidgetTest, PixelFormatFallsBackToFewerSamples)
{
    struct Case
    {
        int maxSamples;
        std::vector<uint32_t> attributes;
    };
    const Case cases[] = {
        {4, {73, 5, 72, 12, 32, 55, 1, 56, 4}},
        {2, {73, 5, 72, 12, 32, 55, 1, 56, 2}},
        {0, {73, 5, 12, 32}},
    };
    for (const Case& c : cases) {
        Platform::Kit::OpenGLProfile profile;
        profile.maxSamples = c.maxSamples;
        Platform::Kit::SetOpenGLProfile(profile);
        std::unique_ptr<CRedGLWidget> widget = MakeWidget();
        EXPECT_EQ(Platform::Kit::LastPixelFormatAttributes(), c.attributes);
        EXPECT_NE(widget->GetContext(), nil);
        EXPECT_STRNE(widget->GetRenderer(), "");
    }
}

TEST_F(OpenGLWidgetTest, NoPixelFormatLeavesNoContextAndNoCrash)
{
    Platform::Kit::OpenGLProfile profile;
    profile.accelerated = false;
    Platform::Kit::SetOpenGLProfile(profile);
    std::unique_ptr<CRedGLWidget> widget = MakeWidget();
    EXPECT_EQ(widget->GetContext(), nil);
    EXPECT_STREQ(widget->GetVendor(), "");
    Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()))->DisplayAll();
    EXPECT_EQ(widget->m_draws, 0);
}

TEST_F(OpenGLWidgetTest, DrawingShowsTheSceneAndResizingOnlyInitialises)
{
    std::unique_ptr<CRedGLWidget> widget = MakeWidget();
    EXPECT_STRNE(widget->GetVersion(), "");
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    desktop->DisplayAll();
    EXPECT_EQ(widget->m_draws, 1);
    EXPECT_EQ(desktop->GetPixel(D::Point{20, 20}), 0xFFFF0000u);
    EXPECT_NE(desktop->GetPixel(D::Point{5, 5}), 0xFFFF0000u);
    const int inits = widget->m_inits;
    widget->SetSize(Core::C2DSize(50, 30));
    EXPECT_EQ(widget->m_inits, inits + 1);
    EXPECT_EQ(widget->m_draws, 1);
}

// A view's render buffers come from what drawing's buffers may hold, and its rendering from the frame's
// budget of graph work, four written pixels a rendered one: past either the view is not drawn (the window
// shows what lies under it), at either it is.
TEST_F(OpenGLWidgetTest, AViewPastWhatItsBuffersOrItsRenderingMayTakeIsNotDrawn)
{
    using Morvik::Graphics::CDrawMemoryBudget;
    using Morvik::Graphics::CFrameDrawBudget;
    const int64_t buffers = 40 * 30 * COpenGLWidgetBase::kBufferBytesPerPixel;
    const int64_t work = 40 * 30 * COpenGLWidgetBase::kRenderWorkPerPixel;
    const struct
    {
        const char* what;
        int64_t memoryLeft;
        int64_t workLeft;
        bool drawn;
    } cases[] = {
        {"both fit", buffers, work, true},
        {"one byte of buffers short", buffers - 1, work, false},
        {"one pixel of work short", buffers, work - 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CDrawMemoryBudget::CShare taken;
        ASSERT_TRUE(taken.Hold(CDrawMemoryBudget::kMaxHeldBytes - CDrawMemoryBudget::GetHeldBytes() - c.memoryLeft));
        std::unique_ptr<CRedGLWidget> widget = MakeWidget();
        D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
        {
            const CFrameDrawBudget frame(CFrameDrawBudget::kMaxFramePixels, CFrameDrawBudget::kMaxFrameTextBytes,
                CFrameDrawBudget::kMaxFrameLayerPixels, CFrameDrawBudget::kMaxHeldLayerPixels, c.workLeft);
            desktop->DisplayAll();
        }
        EXPECT_EQ(c.drawn ? 1 : 0, widget->m_draws);
        EXPECT_EQ(c.drawn, desktop->GetPixel(D::Point{20, 20}) == 0xFFFF0000u);
        widget.reset();
        taken.Reset();
    }
}

// A view whose rendering costs more than any frame's work holds no buffers: they would be held and never drawn
// into (twenty views of 4096 x 4096 held the drawing's whole memory budget and showed nothing). It is still
// counted as a draw skipped, and a view just within a frame's work holds its buffers.
TEST_F(OpenGLWidgetTest, AViewNoFrameCanRenderHoldsNoBuffers)
{
    using Morvik::Graphics::CDrawMemoryBudget;
    using Morvik::Graphics::CFrameDrawBudget;
    const int64_t before = CDrawMemoryBudget::GetHeldBytes();
    std::unique_ptr<CRedGLWidget> widget = MakeWidget();
    EXPECT_EQ(before + 40 * 30 * COpenGLWidgetBase::kBufferBytesPerPixel, CDrawMemoryBudget::GetHeldBytes());
    const int side = 2048;
    ASSERT_EQ(int64_t(side) * side * COpenGLWidgetBase::kRenderWorkPerPixel, CFrameDrawBudget::kMaxFrameGraphWork);
    widget->SetSize(Core::C2DSize(side + 1, side));
    EXPECT_EQ(before, CDrawMemoryBudget::GetHeldBytes());
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
    desktop->DisplayAll();
    EXPECT_EQ(0, widget->m_draws);
    EXPECT_EQ(skipped + 1, CFrameDrawBudget::GetSkippedDraws());
    widget->SetSize(Core::C2DSize(side, side));
    EXPECT_EQ(
        before + int64_t(side) * side * COpenGLWidgetBase::kBufferBytesPerPixel, CDrawMemoryBudget::GetHeldBytes());
}

// The views of one window paint share one frame's work: two views each costing more than half of it draw one a
// paint (the other is a skipped draw), and each paint has the whole of it again.
TEST_F(OpenGLWidgetTest, TheViewsOfOnePaintShareOneFramesWork)
{
    using Morvik::Graphics::CFrameDrawBudget;
    const int side = 1500;
    ASSERT_GT(2 * int64_t(side) * side * COpenGLWidgetBase::kRenderWorkPerPixel, CFrameDrawBudget::kMaxFrameGraphWork);
    std::unique_ptr<CRedGLWidget> first = MakeWidget(), second = MakeWidget();
    first->SetSize(Core::C2DSize(side, side));
    second->SetSize(Core::C2DSize(side, side));
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    for (int paint = 1; paint <= 2; ++paint) {
        SCOPED_TRACE(paint);
        const int64_t skipped = CFrameDrawBudget::GetSkippedDraws();
        desktop->DisplayAll();
        EXPECT_EQ(paint, first->m_draws + second->m_draws);
        EXPECT_EQ(skipped + 1, CFrameDrawBudget::GetSkippedDraws());
    }
}

// The views of the process hold a bounded number of contexts. A window of a few views draws them all; of many
// tiny ones, the views past the bound make no context and are not drawn, told once. A view gone leaves its place
// to a later one.
TEST_F(OpenGLWidgetTest, ViewsPastTheLiveContextsMakeNoneUntilOneGoes)
{
    const int64_t max = COpenGLWidgetBase::kMaxLiveContexts;
    ASSERT_EQ(0, COpenGLWidgetBase::GetLiveContexts());
    const struct
    {
        int views;
        int64_t withContext;
        const char* told;
    } cases[] = {
        {8, 8, ""},
        {200, max, "drawing: more than 32 3D views hold a GL context at once; the rest are not drawn\n"},
    };
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.views);
        std::vector<std::unique_ptr<CRedGLWidget>> widgets;
        testing::internal::CaptureStderr();
        for (int i = 0; i < c.views; ++i) {
            widgets.push_back(MakeWidget());
            widgets.back()->SetPosition(Core::C2DPoint(i % 40 * 7, i / 40 * 7));
            widgets.back()->SetSize(Core::C2DSize(5, 5));
        }
        desktop->DisplayAll();
        EXPECT_EQ(c.told, testing::internal::GetCapturedStderr());
        EXPECT_EQ(c.withContext, COpenGLWidgetBase::GetLiveContexts());
        int64_t drawn = 0;
        for (const std::unique_ptr<CRedGLWidget>& widget : widgets) {
            const bool red
                = desktop->GetPixel(D::Point{widget->GetPosition().x + 2, widget->GetPosition().y + 2}) == 0xFFFF0000u;
            EXPECT_EQ(widget->GetContext() != nil, widget->m_draws == 1 && red);
            drawn += widget->m_draws;
        }
        EXPECT_EQ(c.withContext, drawn);
        // A view with a context goes: the next view made takes its place, the one after has none.
        auto holder = std::find_if(widgets.begin(), widgets.end(),
            [](const std::unique_ptr<CRedGLWidget>& widget) { return widget->GetContext() != nil; });
        ASSERT_NE(holder, widgets.end());
        holder->reset();
        widgets.push_back(MakeWidget());
        widgets.push_back(MakeWidget());
        EXPECT_NE(widgets[widgets.size() - 2]->GetContext(), nil);
        EXPECT_EQ(c.withContext < max, widgets.back()->GetContext() != nil);
    }
    EXPECT_EQ(0, COpenGLWidgetBase::GetLiveContexts());
}

} // namespace

namespace {

// The views' contexts share the renderer's state: each view drawn after another sets its own up again, so each
// paint shows every view as its initialisation set it up, and what a view reads back is its own.
TEST_F(OpenGLWidgetTest, EachViewDrawsWithTheStateItsInitialisationSetUp)
{
    std::vector<std::unique_ptr<CColourGLWidget>> widgets;
    for (int i = 0; i < 3; ++i) {
        widgets.emplace_back(new CColourGLWidget(i > 0, i < 2));
        widgets.back()->SetPosition(Core::C2DPoint(10 + 50 * i, 10));
        widgets.back()->SetSize(Core::C2DSize(40 - 10 * i, 30));
        ASSERT_TRUE(widgets.back()->Create(*m_content));
    }
    const uint32_t expected[] = {0xFF0000FFu, 0xFF00FFFFu, 0xFF00FF00u};
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(m_window.GetNativeHandle()));
    for (int paint = 0; paint < 2; ++paint) {
        desktop->DisplayAll();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(expected[i], desktop->GetPixel(D::Point{15 + 50 * i, 20})) << paint << " " << i;
    }
    for (int i = 2; i >= 0; --i) {
        widgets[size_t(i)]->MakeCurrent();
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(40 - 10 * i, viewport[2]) << i;
    }
    ClearCurrentContext();
}

} // namespace
