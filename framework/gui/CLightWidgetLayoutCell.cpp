/*
 * Lets a group cell drive a light widget: measuring starts from the drawer's size, and placing
 * writes position, size and visibility back to the widget.
 */
#include "framework/gui/CLightWidgetLayoutCell.h"

namespace Morvik {
namespace GUI {

CLightWidgetLayoutCell::CLightWidgetLayoutCell(
    ILightWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType)
    : CGroupLayoutCell(
        widget->GetGraphics().GetSize().cx, widget->GetGraphics().GetSize().cy, hMargin, vMargin, spacing, layoutType)
    , m_widget(widget)
    , m_fixedSizeTaken(false)
    , m_widgetShown(widget->IsVisible())
{
    m_autoWidth = false;
    m_autoHeight = false;
}

void CLightWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    CGroupLayoutCell::SetFixedSize(size);
    m_fixedSizeTaken = true;
}

void CLightWidgetLayoutCell::UpdateSize()
{
    if (!m_fixedSizeTaken) {
        // Read at the first measure only, since PlaceAt later overwrites the drawer's size with
        // the laid-out one.
        TakeFixedSizeWhileMeasured(m_widget->GetGraphics().GetSize());
        m_fixedSizeTaken = true;
    }
    CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::PlaceAt(const Core::C2DPoint& point)
{
    m_widget->SetVisible(IsDisplayed() && m_widgetShown);
    m_widget->SetPosition(point);
    m_widget->GetGraphics().SetSize(GetSize());
    // Inner cells count from the widget's origin, hence (0, 0); the cell's real position is stored
    // after this call.
    CGroupLayoutCell::PlaceAt(Core::C2DPoint(0, 0));
    m_position = point;
}

void CLightWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_widgetShown = shown;
    m_widget->SetVisible(shown && IsDisplayed());
}

} // namespace GUI
} // namespace Morvik
