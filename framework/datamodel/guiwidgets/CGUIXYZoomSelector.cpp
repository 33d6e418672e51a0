/*
 * Ties six parameter controls, a selection drawer and a mouse handler into one widget.
 */
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// m_mouse must stay declared last: its constructor fetches the drawer and the x and y controls
// from this widget.
CGUIXYZoomSelector::CGUIXYZoomSelector(Controls::IParam& x, Controls::IParam& y, Controls::IParam& xZoom,
    Controls::IParam& xOffset, Controls::IParam& yZoom, Controls::IParam& yOffset)
    : m_x(x), m_y(y), m_xZoom(xZoom), m_yZoom(yZoom), m_xOffset(xOffset), m_yOffset(yOffset), m_mouse(*this)
{
    GetMouseForwarder().SetTarget(&m_mouse);
    ConnectGraphics();
}

CGUIXYZoomSelector::~CGUIXYZoomSelector()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
