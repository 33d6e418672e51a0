#pragma once

#include "framework/gui/TOpenGLWidget.h"
#include "framework/gui/osx/COpenGLWidgetBase.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// The native GL widget as the host of the toolkit's 3D view: its GL set-up
// and drawing become the scene's.
class COpenGLNativeHost : public COpenGLWidgetBase
{
public:
    // The scene's set-up for the current size (context current).
    virtual void SetupScene() = 0;
    // The scene's drawing (context current).
    virtual void RenderScene() = 0;
    // Leaves the thread without current context.
    static void ClearCurrentContext() { OpenGL::ClearCurrentContext(); }

private:
    void InitGL() override { SetupScene(); }
    void DrawGL() override { RenderScene(); }
};

// The toolkit's OpenGL widget in a native view.
class COpenGLWidget : public TOpenGLWidget<COpenGLNativeHost>
{
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
