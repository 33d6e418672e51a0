#include "framework/datamodel/guiwidgets/CGUIImageParamMeter.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IConstParam& param)
    : m_viewer(param), m_state(*this), m_graphics(m_viewer, m_state)
{
    // Two frames; the viewer keeps the positions of its parameter.
    m_graphics.SetImagesCount(2, true);
    SetMouseSensitive(false);
    ConnectGraphics();
}

CGUIImageParamMeter::~CGUIImageParamMeter()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
