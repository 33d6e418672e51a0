#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CButtonUserControl.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parameter button that draws nothing.
class CGUIInvisibleParamButton : public GUI::CLightWidget
{
public:
    // Steps param (which must outlive it or be replaced through the control).
    explicit CGUIInvisibleParamButton(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CGUIInvisibleParamButton() override;

    // The empty drawer, hit inside its size.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // Whether a click on the last position wraps to the first.
    void SetLoop(bool loop) { m_user.SetLoop(loop); }
    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    Graphics::C2DEmptyGraphics m_graphics;
    CButtonUserControl m_user;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
