#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/graphics/IConst2DSize.h"
#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Writes the position of the mouse moving over the area with no button held
// into two parameters: left edge x 0, right edge x 1, bottom edge y 0, top
// edge y 1. A run of moves is one edit of each value it changes (one undo
// step, one touch of the host's automation): begun by the first move that
// changes the value, ended when the pointer leaves or a button goes down or up.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget
{
public:
    // The area's size comes from size (none owned).
    CMouseCoordinatesMouseControl(GUI::IMouseTarget* forward, const Graphics::IConst2DSize& size,
        Controls::IParamControl& x, Controls::IParamControl& y);

    // The first move over the widget: tracks it.
    void OnMouseEnter(const GUI::IMouseEvent& event) override;
    // A move without button (what the host sends): tracks it.
    void OnMouseMove(const GUI::IMouseEvent& event) override;
    // A hover of the light widget: tracks it.
    void OnMouseHover(const GUI::IMouseEvent& event) override;
    // The run of moves ends here.
    void OnMouseLeave(const GUI::IEvent& event) override;
    // A press ends the run of moves.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    // A release ends what a derived control tracked while the button was down.
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    // A press ends the run of moves.
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;

protected:
    // Maps the position inside the area to x and y, beginning the edit of a value it changes.
    void Track(const GUI::IMouseEvent& event);
    // Ends the edits the moves began.
    void EndTracking();
    // The area's size source.
    const Graphics::IConst2DSize& GetSizeSource() const { return m_size; }
    // The x control.
    Controls::IParamControl& GetX() { return m_x; }
    // The y control.
    Controls::IParamControl& GetY() { return m_y; }

private:
    // Sets axis to normalized, its edit begun first when that changes its value.
    static void TrackAxis(Controls::IParamControl& axis, float normalized);

    const Graphics::IConst2DSize& m_size;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
