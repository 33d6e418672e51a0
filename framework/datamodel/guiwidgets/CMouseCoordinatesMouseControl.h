#pragma once

#include "framework/datamodel/controls/IParamControl.h"
#include "framework/graphics/IConst2DSize.h"
#include "framework/gui/CMouseTarget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Writes the position of the mouse moving over the area with no button held
// into two parameters: left edge x 0, right edge x 1, bottom edge y 0, top
// edge y 1. No edit is begun.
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

protected:
    // Maps the position inside the area to x and y.
    void Track(const GUI::IMouseEvent& event);
    // The area's size source.
    const Graphics::IConst2DSize& GetSizeSource() const { return m_size; }
    // The x control.
    Controls::IParamControl& GetX() { return m_x; }
    // The y control.
    Controls::IParamControl& GetY() { return m_y; }

private:
    const Graphics::IConst2DSize& m_size;
    Controls::IParamControl& m_x;
    Controls::IParamControl& m_y;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
