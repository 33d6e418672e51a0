#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CScratchPadKeyboardControl.h"
#include "framework/datamodel/guiwidgets/CScratchPadMouseControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An invisible rectangle that edits up to three parameters: drags move x
// and y relative to their start, the wheel and "+"/"-" move z.
class CParamScratchPad : public GUI::CLightWidget
{
public:
    // Edits x, y and z (which must outlive it or be replaced through the controls).
    CParamScratchPad(Controls::IParam& x, Controls::IParam& y, Controls::IParam& z);
    // Leaves the drawer and the input forwarders.
    ~CParamScratchPad() override;

    // The empty drawer, hit inside its size.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;

    // Pixels of drag (and key step base) for the whole range of an axis.
    void SetXPixelRange(int range);
    void SetYPixelRange(int range);
    void SetZPixelRange(int range);
    // The mouse control's ranges plus 0.5, truncated.
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    // Whether double click and "e" open the fine edit dialog of z.
    void SetFineEditEnabled(bool enabled);
    // Whether z takes edits (the wheel, "+" and "-").
    void SetZEnabled(bool enabled) { m_z.Enable(enabled); }

    // The axis controls.
    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetZControl() { return m_z; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_z;
    Graphics::C2DEmptyGraphics m_graphics;
    CScratchPadMouseControl m_mouse;
    CScratchPadKeyboardControl m_keyboard;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
