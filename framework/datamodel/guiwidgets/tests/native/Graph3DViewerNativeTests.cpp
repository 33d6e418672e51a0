#include "../WidgetsTestSupport.h"
#include "../graphics/GraphTestSupport.h"

#include "framework/gui/opengl/C3DColorSurface.h"
#include "framework/gui/opengl/CGUI3DObjectViewer.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Window.h"

#include <gtest/gtest.h>

#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

using namespace Morvik::DataModel::GUIWidgets;
using namespace Morvik::GUI::OpenGL;
namespace D = Platform::Desktop;

// The 3D viewer in a native view: the scene is drawn through the native GL
// widget, and a change of an object redraws it.
TEST(Graph3DViewerNative, DrawsTheSceneInItsViewAndRedrawsOnChanges)
{
#if defined(__SANITIZE_ADDRESS__)
    // Mesa keeps a few buffers of every GL context for the life of the process;
    // the 3D objects' own allocations are leak-checked in the widget tests.
    __lsan::ScopedDisabler mesaBuffers;
#endif
    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
    ASSERT_TRUE(
        NativeTest::CDesktopFixture::Open(window, Morvik::Core::C2DPoint(100, 78), Morvik::Core::C2DSize(300, 222)));
    GraphTest::CTestSurface surface([](float, float) { return 0.5f; });
    {
        CGUI3DObjectViewer viewer(std::make_unique<C3DCompositeObject>());
        auto object = std::make_unique<C3DColorSurface>(surface);
        object->SetLowColor(0, 0, 255);
        object->SetHighColor(0, 0, 255);
        object->SetPosition(-0.5f, -0.5f, 0.0f);
        C3DColorSurface* mesh = object.get();
        viewer.GetRoot().AddChild(std::move(object));
        viewer.SetPosition(Morvik::Core::C2DPoint(10, 10));
        viewer.SetSize(Morvik::Core::C2DSize(100, 100));
        viewer.SetTranslationZ(-2.0f);
        ASSERT_TRUE(viewer.Create(*window.GetContentWidget()));
        EXPECT_STRNE(viewer.GetRenderer(), "");
        D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
        desktop->DisplayAll();
        EXPECT_EQ(desktop->GetPixel(D::Point{60, 60}) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(desktop->GetPixel(D::Point{12, 12}) & 0xFFFFFFu, 0u);
        mesh->SetVisible(false);
        desktop->DisplayAll();
        EXPECT_EQ(desktop->GetPixel(D::Point{60, 60}) & 0xFFFFFFu, 0u);
    }
    window.DestroyNativeWindow();
}
