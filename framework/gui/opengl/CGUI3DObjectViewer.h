#pragma once

#include "framework/gui/hosted/COpenGLWidget.h"
#include "framework/gui/opengl/TGUI3DObjectViewer.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

// The widget of a skin's 3D view: the native GL widget drawing a scene.
class CGUI3DObjectViewer : public TGUI3DObjectViewer<COpenGLWidget>
{
public:
    // Owns root and redraws on its changes.
    explicit CGUI3DObjectViewer(std::unique_ptr<C3DCompositeObject> root);
    // Deletes the scene.
    ~CGUI3DObjectViewer() override;
};

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
