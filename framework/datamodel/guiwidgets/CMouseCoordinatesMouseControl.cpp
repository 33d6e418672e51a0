#include "framework/datamodel/guiwidgets/CMouseCoordinatesMouseControl.h"

#include <algorithm>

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
    const Core::C2DSize size = m_size.GetSize();
    const Core::C2DPoint p = event.GetPosition();
    if (p.x >= 0 && p.x < size.cx && p.y >= 0 && p.y < size.cy) {
        if (size.cx > 1)
            TrackAxis(m_x, static_cast<float>(p.x) / static_cast<float>(size.cx - 1));
        if (size.cy > 1)
            TrackAxis(m_y, static_cast<float>(size.cy - p.y - 1) / static_cast<float>(size.cy - 1));
    }
}

void CMouseCoordinatesMouseControl::TrackAxis(Controls::IParamControl& axis, float normalized)
{
    // A pointer passing over the pad where the value already is edits nothing.
    const float clamped = std::min(std::max(normalized, 0.0f), 1.0f);
    if (!axis.IsCapturing() && axis.IsEnabled() && axis.NormalizedToValue(clamped) != axis.GetParam().GetValue())
        axis.BeginCapture();
    axis.SetNormalizedValue(normalized);
}

void CMouseCoordinatesMouseControl::EndTracking()
{
    if (m_x.IsCapturing())
        m_x.EndCapture();
    if (m_y.IsCapturing())
        m_y.EndCapture();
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

void CMouseCoordinatesMouseControl::OnMouseLeave(const GUI::IEvent& event)
{
    EndTracking();
    GUI::CMouseTarget::OnMouseLeave(event);
}

void CMouseCoordinatesMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    EndTracking();
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CMouseCoordinatesMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    EndTracking();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CMouseCoordinatesMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    EndTracking();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
