#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CButtonUserControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobGraphics.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A film-strip button that advances its parameter one position per click.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    // Steps param (which must outlive it or be replaced through the control).
    explicit CGUIImageParamButton(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CGUIImageParamButton() override;

    // The film-strip graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // Whether a click on the last position wraps to the first.
    void SetLoop(bool loop) { m_user.SetLoop(loop); }

    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }
    // The film-strip graphics.
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    // The pushable state.
    CPushableWidgetState& GetPushableState() { return m_state; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CButtonUserControl m_user;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
