/*
 * Draws a grid from two independent range configurations, both declared before the drawer because
 * it is built on them.
 */
#include "framework/datamodel/guiwidgets/CGUIGrid.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIGrid::CGUIGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y)
    : m_x(x), m_y(y), m_graphics(m_x, m_y)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIGrid::~CGUIGrid()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
