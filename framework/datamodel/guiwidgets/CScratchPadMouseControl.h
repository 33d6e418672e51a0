#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/datamodel/guiwidgets/CParamFineEditDialogHolder.h"
#include "framework/foundation/core/C2DPoint.h"
#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace GUI {
class CLightWidget;
} // namespace GUI
namespace DataModel {
namespace GUIWidgets {

// Mouse of the scratch pad and the joystick: a left drag moves x and y
// relative to where it began (inside one edit of each), the wheel steps z,
// Option-click and the right button reset all three, a double click opens
// the fine edit dialog of z.
class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
    // Edits x, y and z for widget (none owned).
    CScratchPadMouseControl(GUI::IMouseTarget* forward, GUI::CLightWidget& widget, Controls::IParamControl& x,
        Controls::IParamControl& y, Controls::IParamControl& z);
    ~CScratchPadMouseControl() override;

    // Starts a drag of x and y, or resets all three with Option.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Ends the drag.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // Opens the fine edit dialog of z at the mouse.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    // Begins an edit of each axis and resets it.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    // Ends the three edits.
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Moves x and y while dragging.
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    // Steps z, one edit per notch.
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    // Pixels of horizontal drag for the whole x range.
    void SetXPixelRange(int range) { m_xPixelRange = static_cast<float>(range); }
    // Pixels of vertical drag for the whole y range.
    void SetYPixelRange(int range) { m_yPixelRange = static_cast<float>(range); }
    // Wheel units for the whole z range.
    void SetZWheelRange(int range) { m_zWheelRange = static_cast<float>(range); }
    // The ranges.
    float GetXPixelRange() const { return m_xPixelRange; }
    float GetYPixelRange() const { return m_yPixelRange; }
    float GetZWheelRange() const { return m_zWheelRange; }
    // Whether a double click opens the dialog of z.
    void SetFineEditEnabled(bool enabled) { m_fineEditEnabled = enabled; }

private:
    void SetXYFineMode(bool fine);

    GUI::CLightWidget& m_widget;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
    Controls::IParamControl& m_z;
    bool m_dragging = false;
    bool m_lastFine = false;
    Core::C2DPoint m_startPoint;
    Core::C2DPoint m_lastPoint;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
    float m_xPixelRange = 40.0f;
    float m_yPixelRange = 40.0f;
    float m_zWheelRange = 40.0f;
    bool m_fineEditEnabled = true;
    CParamFineEditDialogHolder m_dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
