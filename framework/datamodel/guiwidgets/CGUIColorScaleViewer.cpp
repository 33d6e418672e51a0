/*
 * Connects a colour scale drawer, built on the widget's own range configuration, for as long as
 * the widget lives.
 */
#include "framework/datamodel/guiwidgets/CGUIColorScaleViewer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIColorScaleViewer::CGUIColorScaleViewer(const Objects::IConstParamInfo& info) : m_config(info), m_graphics(m_config)
{
    ConnectGraphics();
}

CGUIColorScaleViewer::~CGUIColorScaleViewer()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
