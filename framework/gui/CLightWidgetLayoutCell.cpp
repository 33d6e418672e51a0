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
        // Taken while this cell is measured: invalidating here would lay the parent out again for
        // every cell of it that is measured the first time.
        const Core::C2DSize size = m_widget->GetGraphics().GetSize();
        if (size != m_fixedSize) {
            m_fixedSize = size;
            m_dirty.SetDirty();
        }
        m_fixedSizeTaken = true;
    }
    CGroupLayoutCell::UpdateSize();
}

void CLightWidgetLayoutCell::PlaceAt(const Core::C2DPoint& point)
{
    m_widget->SetVisible(IsDisplayed() && m_widgetShown);
    m_widget->SetPosition(point);
    m_widget->GetGraphics().SetSize(GetSize());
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
