/*
 * Shows two curves as one parametric plot in a widget that takes no mouse input.
 */
#include "framework/datamodel/guiwidgets/CXYCurvesViewer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The viewers are declared before m_graphics, so they exist before it starts listening and outlive
// its destructor.
CXYCurvesViewer::CXYCurvesViewer(Controls::ICurveViewer::Curve& x, Controls::ICurveViewer::Curve& y)
    : m_x(x), m_y(y), m_graphics(m_x, m_y)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CXYCurvesViewer::~CXYCurvesViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
