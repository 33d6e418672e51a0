#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CPushableImageWidgetGraphics.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CToggleSwitchUserControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A momentary switch: the parameter is at its maximum while pressed.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    // Switches param (which must outlive it or be replaced through the control).
    explicit CGUIImageParamToggleSwitch(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CGUIImageParamToggleSwitch() override;

    // The five state images.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }
    // The state images.
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_graphics; }
    // The pushable state.
    CPushableWidgetState& GetPushableState() { return m_state; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CPushableImageWidgetGraphics m_graphics;
    CToggleSwitchUserControl m_user;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
