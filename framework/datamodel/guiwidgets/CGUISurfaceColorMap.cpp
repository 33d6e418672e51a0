/*
 * Passes a surface through a viewer to a drawer; the viewer is built first because the drawer
 * refers to it.
 */
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMap.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUISurfaceColorMap::CGUISurfaceColorMap(Controls::ISurfaceViewer::Surface& surface)
    : m_viewer(surface), m_drawer(m_viewer)
{
    ConnectGraphics();
}

CGUISurfaceColorMap::~CGUISurfaceColorMap()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
