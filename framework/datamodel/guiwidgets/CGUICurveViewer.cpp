/*
 * Shows a curve without taking mouse input; the drawer refers to m_viewer, so the viewer must stay
 * declared before it.
 */
#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUICurveViewer::CGUICurveViewer(Controls::ICurveViewer::Curve& curve) : m_viewer(curve), m_graphics(m_viewer)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveViewer::~CGUICurveViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
