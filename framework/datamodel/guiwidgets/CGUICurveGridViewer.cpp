/*
 * Draws a grid on the x and y configurations of the widget's own curve viewer, which must be
 * constructed before the drawer.
 */
#include "framework/datamodel/guiwidgets/CGUICurveGridViewer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUICurveGridViewer::CGUICurveGridViewer(Controls::ICurveViewer::Curve& curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfig(), m_viewer.GetYConfig())
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveGridViewer::~CGUICurveGridViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
