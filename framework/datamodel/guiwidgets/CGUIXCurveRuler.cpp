/*
 * Sets up a ruler on the x configuration of a curve's viewer, with orientation 0 and no mouse
 * input, its graphics connected until destruction.
 */
#include "framework/datamodel/guiwidgets/CGUIXCurveRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIXCurveRuler::CGUIXCurveRuler(Controls::ICurveViewer::Curve& curve)
    : m_viewer(curve), m_graphics(m_viewer.GetXConfig())
{
    m_graphics.SetOrientation(0);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIXCurveRuler::~CGUIXCurveRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
