/*
 * Labels one axis of a curve.
 */
#include "framework/datamodel/guiwidgets/CGUICurveRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUICurveRuler::CGUICurveRuler(Controls::ICurveViewer::Curve& curve, bool yAxis)
    : m_viewer(curve), m_graphics(yAxis ? m_viewer.GetYConfig() : m_viewer.GetXConfig())
{
    // The same flag chose the configuration above, so the orientation (1 for y, 0 for x) has to
    // agree with it.
    m_graphics.SetOrientation(yAxis ? 1 : 0);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUICurveRuler::~CGUICurveRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
