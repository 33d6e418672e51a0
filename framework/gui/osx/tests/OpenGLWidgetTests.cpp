#include "testsupport/native/NativeTestSupport.h"

#include "framework/gui/osx/COpenGLWidgetBase.h"

#include "platform/desktop/Window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>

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

} // namespace
