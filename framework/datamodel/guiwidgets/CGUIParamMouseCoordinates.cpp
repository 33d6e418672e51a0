/*
 * Feeds one mouse target with two parameter controls, one per axis, and the drawer; no keyboard
 * target is set.
 */
#include "framework/datamodel/guiwidgets/CGUIParamMouseCoordinates.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::IParam& x, Controls::IParam& y)
    : m_x(x), m_y(y), m_mouse(nullptr, m_graphics, m_x, m_y)
{
    GetMouseForwarder().SetTarget(&m_mouse);
    ConnectGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates()
{
    DisconnectGraphics();
    // The forwarder would otherwise keep pointing at the destroyed m_mouse.
    GetMouseForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
