/*
 * Sets up a ruler on the y configuration of a curve's viewer, with orientation 1 and no mouse
 * input, its graphics connected until destruction.
 */
#include "framework/datamodel/guiwidgets/CGUIYCurveRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIYCurveRuler::CGUIYCurveRuler(Controls::ICurveViewer::Curve& curve)
    : m_viewer(curve), m_graphics(m_viewer.GetYConfig())
{
    m_graphics.SetOrientation(1);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIYCurveRuler::~CGUIYCurveRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
