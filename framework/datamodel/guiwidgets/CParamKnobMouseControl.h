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

class CPushableWidgetState;

// Turns a parameter with the mouse like a knob: drag (anchored, re-anchored
// when Shift changes), wheel, right button or Option-click to the default,
// double click for the fine edit dialog. Every gesture it begins it ends.
class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
    // Edits control for widget (neither owned); forward receives every event after it.
    CParamKnobMouseControl(GUI::IMouseTarget* forward, GUI::CLightWidget& widget, Controls::IParamControl& control,
        CPushableWidgetState& state);
    // Deletes the dialog it holds.
    ~CParamKnobMouseControl() override;

    // Starts a drag, or resets to the default with Option.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Ends the drag.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // Opens the fine edit dialog at the mouse.
    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override;
    // Begins an edit and resets to the default.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    // Ends the edit.
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Moves the value while dragging.
    void OnMouseDrag(const GUI::IMouseEvent& event) override;
    // One step per wheel notch.
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    // Pixels that cover the whole range (0 or NaN: dragging does nothing).
    void SetPixelRange(float range) { m_pixelRange = range; }
    // The pixel range.
    float GetPixelRange() const { return m_pixelRange; }
    // Drag direction: horizontal (right increases) or vertical (up increases).
    void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
    // Whether a drag is running.
    bool IsDragging() const { return m_dragging; }

protected:
    // The knob's press: Option resets, anything else starts a drag.
    void PressKnob(const GUI::IMouseEvent& event);
    // The control edited.
    Controls::IParamControl& GetControl() { return m_control; }

private:
    GUI::CLightWidget& m_widget;
    Controls::IParamControl& m_control;
    CPushableWidgetState& m_state;
    bool m_dragging = false;
    bool m_fineAtAnchor = false;
    Core::C2DPoint m_anchor;
    Core::C2DPoint m_last;
    float m_anchorValue = 0.0f;
    float m_pixelRange = 60.0f;
    bool m_horizontal = false;
    CParamFineEditDialogHolder m_dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
