/*
 * Passes a string through a viewer to a text drawer, which becomes the widget's graphics.
 */
#include "framework/datamodel/guiwidgets/CGUIStringViewer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIStringViewer::CGUIStringViewer(Controls::IConstString& text, bool transparent) : m_viewer(text), m_drawer(m_viewer)
{
    m_drawer.SetTransparent(transparent);
    ConnectGraphics();
}

CGUIStringViewer::~CGUIStringViewer()
{
    // Runs before m_drawer is destroyed with the other members.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
