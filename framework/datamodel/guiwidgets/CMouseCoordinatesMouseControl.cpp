/*
 * Turns mouse positions into two normalized values and passes each event on. The three handlers
 * share Track and call it before the base class, so a forward target finds the parameters already
 * written.
 */
#include "framework/datamodel/guiwidgets/CMouseCoordinatesMouseControl.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* forward,
    const Graphics::IConst2DSize& size, Controls::IParamControl& x, Controls::IParamControl& y)
    : GUI::CMouseTarget(forward), m_size(size), m_x(x), m_y(y)
{
}

void CMouseCoordinatesMouseControl::Track(const GUI::IMouseEvent& event)
{
    // Read anew for each event, so a resized area needs no notification.
    const Core::C2DSize size = m_size.GetSize();
    const Core::C2DPoint p = event.GetPosition();
    // A position outside the area leaves both parameters as they are.
    if (p.x >= 0 && p.x < size.cx && p.y >= 0 && p.y < size.cy) {
        // Dividing by the size less one lets the last pixel reach exactly 1: in a width of 101, x
        // = 100 gives 1 and x = 50 gives 0.5. An extent of 1 would divide by zero, so its
        // parameter is left alone.
        if (size.cx > 1)
            m_x.SetNormalizedValue(static_cast<float>(p.x) / static_cast<float>(size.cx - 1));
        if (size.cy > 1)
            m_y.SetNormalizedValue(static_cast<float>(size.cy - p.y - 1) / static_cast<float>(size.cy - 1));
    }
}

void CMouseCoordinatesMouseControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    Track(event);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event)
{
    Track(event);
    GUI::CMouseTarget::OnMouseMove(event);
}

void CMouseCoordinatesMouseControl::OnMouseHover(const GUI::IMouseEvent& event)
{
    Track(event);
    GUI::CMouseTarget::OnMouseHover(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
