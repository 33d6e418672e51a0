/*
 * Chains a parameter to a text viewer and the viewer to a text drawer, with no input object
 * attached.
 */
#include "framework/datamodel/guiwidgets/CGUIParamTextWidget.h"

#include "framework/gui/GUIUtilities.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextWidget::CGUIParamTextWidget(Controls::IConstParam& param) : m_viewer(param), m_drawer(m_viewer)
{
    // The system colours are asked for only here; later changes go through GetTextDrawer.
    m_drawer.SetBackgroundColor(GUI::GetSystemColor(2));
    m_drawer.SetTextColor(GUI::GetSystemColor(0));
    ConnectGraphics();
    SetMouseSensitive(false);
}

CGUIParamTextWidget::~CGUIParamTextWidget()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
