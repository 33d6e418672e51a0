#pragma once

#include "framework/datamodel/guiwidgets/CMouseCoordinatesMouseControl.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

class CGUIXYZoomSelector;

// Drags a selection and turns it into zooms and offsets on release; a right
// click or an Option-click resets the view; moving over it tracks x and y.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    // For widget (which owns it).
    explicit CGUIXYZoomSelectorMouseControl(CGUIXYZoomSelector& widget);

    // Starts a selection, or resets the view with Option.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // Applies the selection.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // Begins the reset gesture.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    // Resets the view and ends the gesture.
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    // Follows the pointer with the selection and the x and y parameters.
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

private:
    void BeginViewEdits();
    void EndViewEdits();
    void ResetView();
    void ApplySelection(Core::C2DPoint release);

    CGUIXYZoomSelector& m_widget;
    Core::C2DPoint m_start;
    bool m_dragging = false;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
