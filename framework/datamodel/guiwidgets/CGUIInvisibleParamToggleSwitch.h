#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CToggleSwitchUserControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A momentary switch that draws nothing; its control has two positions.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    // Switches param (which must outlive it or be replaced through the control).
    explicit CGUIInvisibleParamToggleSwitch(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CGUIInvisibleParamToggleSwitch() override;

    // The empty drawer, hit inside its size.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_graphics;
    CToggleSwitchUserControl m_user;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
