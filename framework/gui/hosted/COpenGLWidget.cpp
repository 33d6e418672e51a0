#include "framework/gui/hosted/COpenGLWidget.h"

namespace Morvik {
namespace GUI {
namespace OpenGL {

void COpenGLWidget::InitGL()
{
    SetupScene();
}

void COpenGLWidget::DrawGL()
{
    RenderScene();
}

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
