#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobGraphics.h"
#include "framework/datamodel/guiwidgets/CParamKnobKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CParamKnobMouseControl.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A film-strip knob bound to one parameter: drag, wheel, keys, default
// clicks and the fine edit dialog.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    // Edits param (which must outlive it or be replaced through the control); two frames.
    explicit CGUIImageParamKnob(Controls::IParam& param);
    // Leaves the drawer and the input forwarders.
    ~CGUIImageParamKnob() override;

    // The film-strip graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // Drag direction: horizontal or vertical (the default).
    void SetHorizontal(bool horizontal) { m_mouse.SetHorizontal(horizontal); }
    // Pixels of drag (and key steps of continuous parameters) for the whole range.
    void SetPixelRange(int range);

    // The parameter control.
    Controls::CParamControl& GetControl() { return m_control; }
    // The film-strip graphics.
    CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
    // The pushable state.
    CPushableWidgetState& GetPushableState() { return m_state; }
    // The mouse control.
    CParamKnobMouseControl& GetMouseControl() { return m_mouse; }
    // The keyboard control.
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboard; }

private:
    Controls::CParamControl m_control;
    CPushableWidgetState m_state;
    CParamKnobGraphics m_graphics;
    CParamKnobMouseControl m_mouse;
    CParamKnobKeyboardControl m_keyboard;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
