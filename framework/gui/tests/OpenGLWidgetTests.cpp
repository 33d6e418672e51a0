/*
 * Drives a GL widget through the shared desktop object and checks what it draws, stores and
 * reports. The fixture puts the widget into a window and hooks one counter to each of its six
 * value events. The tests then call setters or send mouse moves, presses and wheel turns in screen
 * coordinates, and read back values, counters, pixels and the capture state. The last test needs
 * no window and checks the rotation maths alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/gui/tests/CCounter.h"
#include "framework/gui/TOpenGLWidget.h"
#include "testsupport/gui/DesktopGLHost.h"
#include "testsupport/gui/DesktopNativeLayer.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/Window.h"

using namespace GuiTest;
using namespace Morvik::GUI::OpenGL;
using Platform::Desktop::Desktop;
using Platform::Desktop::Point;
typedef TOpenGLWidget<CDesktopGLHost> CGLWidget;

namespace {

// A 200 x 200 GL widget filling a window at (100, 100).
struct OpenGLWidget : ::testing::Test
{
    // The desktop outlives a single test, so it is reset before the window gets its content.
    // FrameChanged needs the view that CreateIn makes. The counters are hooked up last, so events
    // caused by this setup are not counted.
    OpenGLWidget() : window(Platform::Desktop::Rect{100, 100, 200, 200})
    {
        Desktop::Get().Reset();
        window.SetContentView(&content);
        gl.SetSize(Core::C2DSize(200, 200));
        gl.CreateIn(content);
        gl.FrameChanged(*gl.GetView());
        window.MakeKeyAndOrderFront();
        // changed[i] belongs to EValue(i), which lets the tests index the counters by enumerator.
        for (int i = 0; i < 6; ++i)
            gl.GetChangedEventProvider(CGLWidget::EValue(i)).AddListener(&changed[i]);
    }
    // Members die in reverse order, content before window, so the window must let go of the view
    // first.
    ~OpenGLWidget() override { window.SetContentView(nullptr); }
    static Point Screen(int x, int y) { return Point{100 + x, 100 + y}; }
    int Changes()
    {
        int sum = 0;
        for (auto& c : changed)
            sum += c.count;
        return sum;
    }

    Platform::Desktop::ManualClock clock;
    CDesktopNativeLayer layer;
    Platform::Desktop::Window window;
    Platform::Desktop::View content;
    CGLWidget gl;
    CCounter changed[6];
};

TEST_F(OpenGLWidget, RendersTheDefaultSceneLitAgainstTheBackground)
{
    gl.SetTranslationZ(-6.0f);
    window.DisplayAll();
    // The cube's centre (1.5, 0, -6) projects to (160, 100) in a square 45-degree view.
    uint32_t centre = window.GetPixel(Point{160, 100});
    EXPECT_EQ(centre, 0xFFFF0000u);
    EXPECT_EQ(window.GetPixel(Point{0, 0}), 0xFF000000u);
    EXPECT_EQ(window.GetPixel(Point{199, 199}), 0xFF000000u);
}

TEST_F(OpenGLWidget, RotationIsStoredInRadiansAndReadInDegrees)
{
    gl.SetRotationX(90.0f);
    gl.SetRotationX(90.0f);
    EXPECT_NEAR(gl.GetRotationX(), 90.0f, 1e-4);
    // The second, equal value fires no event.
    EXPECT_EQ(changed[CGLWidget::eRotationX].count, 1);
    gl.SetTranslationY(std::nanf(""));
    // NaN is turned away without an event.
    EXPECT_EQ(changed[CGLWidget::eTranslationY].count, 0);
}

TEST_F(OpenGLWidget, TheWheelZoomsWithinItsRange)
{
    Desktop& d = Desktop::Get();
    d.MouseMove(Screen(100, 100));
    d.Wheel(-1.0f);
    // Zero is the upper end of the range: a turn beyond it changes no value and fires nothing.
    EXPECT_EQ(gl.GetTranslationZ(), 0.0f);
    EXPECT_EQ(Changes(), 0);
    d.Wheel(1.0f);
    EXPECT_FLOAT_EQ(gl.GetTranslationZ(), -0.3f);
    d.SetModifiers(Platform::Desktop::kModifierShift);
    d.Wheel(1.0f);
    // Shift cuts the step to a tenth: 0.03 instead of 0.3, so -0.3 goes to -0.33.
    EXPECT_FLOAT_EQ(gl.GetTranslationZ(), -0.33f);
    d.SetModifiers(0);
    d.Wheel(100.0f);
    // Without a limit, 100 steps of 0.3 would lead to -30.33; the value stops at -10.
    EXPECT_EQ(gl.GetTranslationZ(), -10.0f);
}

TEST_F(OpenGLWidget, ARightPressResetsTheViewAndFiresAllSixEventsInOneGesture)
{
    int begun = 0;
    struct CBegin : Core::ICommand
    {
        explicit CBegin(int& n) : n(n) { }
        void Execute() override { ++n; }
        int& n;
    } begin(begun);
    gl.GetCapture().GetBeginCaptureEvent().AddListener(&begin);
    Desktop::Get().Click(Screen(50, 50), 1);
    // No value was set before the click, yet each event must fire, and exactly once.
    for (auto& c : changed)
        EXPECT_EQ(c.count, 1);
    EXPECT_EQ(begun, 1);
    EXPECT_FALSE(gl.GetCapture().IsCapturing());
}

TEST_F(OpenGLWidget, DraggingTurnsMovingWithControlTranslates)
{
    Desktop& d = Desktop::Get();
    d.MouseMove(Screen(150, 100));
    d.MouseMove(Screen(100, 100));
    // Moves without a pressed button leave the view alone.
    EXPECT_EQ(Changes(), 0);
    gl.SetTranslationZ(-6.0f);
    d.MouseDown(0);
    d.MouseMove(Screen(120, 100));
    EXPECT_GT(std::fabs(gl.GetRotationY()), 1.0f);
    EXPECT_EQ(changed[CGLWidget::eRotationZ].count, 1);
    EXPECT_TRUE(gl.GetCapture().IsCapturing());
    d.MouseUp(0);
    EXPECT_FALSE(gl.GetCapture().IsCapturing());

    d.SetModifiers(Platform::Desktop::kModifierControl);
    d.MouseDown(0);
    d.MouseMove(Screen(130, 120));
    d.MouseUp(0);
    // The pointer went 10 right and 20 down. Screen y grows downwards but the scene's y grows
    // upwards, hence a positive x and a negative y.
    EXPECT_GT(gl.GetTranslationX(), 0.0f);
    EXPECT_LT(gl.GetTranslationY(), 0.0f);
}

TEST_F(OpenGLWidget, ADragInAOnePixelViewChangesNothing)
{
    gl.SetSize(Core::C2DSize(1, 200));
    Desktop& d = Desktop::Get();
    d.MouseMove(Screen(0, 50));
    d.MouseDown(0);
    d.MouseMove(Screen(0, 90));
    d.MouseUp(0);
    EXPECT_EQ(Changes(), 0);
}

TEST_F(OpenGLWidget, AZeroHeightViewSetsUpWithoutDividingByZero)
{
    gl.SetSize(Core::C2DSize(50, 0));
    gl.MakeCurrent();
    gl.SetupScene();
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    // The matrix is read before this call because glGetDoublev needs a current context.
    gl.ClearCurrentContext();
    for (double v : projection)
        EXPECT_TRUE(std::isfinite(v));
}

TEST(OpenGLMath, RotationMatrixAndEulerAnglesAreInverse)
{
    float m[16];
    ComputeRotationMatrix(0.3f, -0.2f, 0.1f, m);
    CVector3 angles = ExtractEulerAngles(m);
    EXPECT_NEAR(angles.x, 0.3f, 1e-5);
    EXPECT_NEAR(angles.y, -0.2f, 1e-5);
    EXPECT_NEAR(angles.z, 0.1f, 1e-5);
    // 100 is the middle of 201 pixels (0 to 200), where the sphere's z is 1.
    CVector3 onSphere = MapToSphere(100.0f, 100.0f, 100.0f, 100.0f, 201, 201);
    EXPECT_FLOAT_EQ(onSphere.z, 1.0f);
}

} // namespace
