/*
 * Shows a parameter as a bar that also follows the widget's state.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamLinearMeter.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IConstParam& param)
    : m_viewer(param), m_graphics(m_viewer, GetState())
{
    // Images and value are brought up to date before the drawer is connected.
    m_graphics.UpdateImages();
    m_graphics.UpdateValue();
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
