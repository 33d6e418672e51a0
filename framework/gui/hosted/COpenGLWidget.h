#pragma once

#include "framework/gui/TOpenGLWidget.h"
#include "framework/gui/osx/COpenGLWidgetBase.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// The one OpenGL widget of the toolkit, over the native GL view (the 3D
// object viewer stands on it): its scene set-up and drawing
// are the base's GL initialisation and drawing.
class COpenGLWidget : public TOpenGLWidget<COpenGLWidgetBase, &ClearCurrentContext>
{
public:
    // At the origin, unrotated, scale 1.
    COpenGLWidget() = default;

    // Viewport, projection and GL state for the view's size.
    void InitGL() override;
    // Clears and draws the scene.
    void DrawGL() override;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
