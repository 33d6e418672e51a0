/*
 * Binds the scene-drawing template to the native GL widget and hands it ownership of the root.
 */
#include "framework/gui/opengl/CGUI3DObjectViewer.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(std::unique_ptr<C3DCompositeObject> root)
    : TGUI3DObjectViewer<COpenGLWidget>(std::move(root))
{
}

CGUI3DObjectViewer::~CGUI3DObjectViewer() = default;

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
