#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CImageJoystickGraphics.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/CScratchPadKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CScratchPadMouseControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A thumb moved in a plane by two parameters (x across, y up), with an
// optional third (z) on the wheel; the thumb follows drags pixel for pixel.
class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
    // Edits x, y and z (which must outlive it or be replaced through the controls).
    CGUIImageParamJoystick(Controls::IParam& x, Controls::IParam& y, Controls::IParam& z);
    // Leaves the drawer, the events and the input forwarders.
    ~CGUIImageParamJoystick() override;

    // The thumb graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // Whether double click and "e" open the fine edit dialog of z.
    void SetFineEditEnabled(bool enabled);
    // Whether z takes edits.
    void SetZEnabled(bool enabled) { m_z.Enable(enabled); }
    // The drag ranges become the thumb's travel.
    void UpdatePixelRanges();

    // The thumb graphics.
    CImageJoystickGraphics& GetJoystickGraphics() { return m_graphics; }
    // The axis controls.
    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    CPushableWidgetState m_state;
    CImageJoystickGraphics m_graphics;
    CScratchPadMouseControl m_mouse;
    CScratchPadKeyboardControl m_keyboard;
    Core::TCommand<CGUIImageParamJoystick> m_rangesCommand;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
