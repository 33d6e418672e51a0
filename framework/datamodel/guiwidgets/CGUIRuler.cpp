/*
 * Feeds a parameter's range information through a viewer configuration into the ruler drawer,
 * which listens to that configuration for changes.
 */
#include "framework/datamodel/guiwidgets/CGUIRuler.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIRuler::CGUIRuler(const Objects::IConstParamInfo& info) : m_config(info), m_graphics(m_config)
{
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIRuler::~CGUIRuler()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
