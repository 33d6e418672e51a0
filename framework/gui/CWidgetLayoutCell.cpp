/*
 * Makes a widget a cell of a layout, with a content group inside it for the cells laid out within
 * the widget. UpdateSize measures the content and adds the widget's frame; PlaceAt moves and sizes
 * the widget, then lays out the content from the widget's own origin.
 */
#include "framework/gui/CWidgetLayoutCell.h"

namespace Morvik {
namespace GUI {

CWidgetLayoutCell::CWidgetLayoutCell(
    IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType)
    : CGroupLayoutCell(widget->GetSize().cx, widget->GetSize().cy, 0, 0, 0, Layout::eVertical)
    , m_widget(widget)
    , m_containerWidget(nullptr)
    , m_contentGroup(0, 0, hMargin, vMargin, spacing, layoutType)
    , m_fixedSizeTaken(false)
    , m_widgetShown(widget->IsVisible())
{
    m_autoWidth = false;
    m_autoHeight = false;
    Layout::CLayoutOptions options;
    Core::C2DRectangle client = widget->GetClientRect();
    options.SetHPosition(client.x);
    options.SetVPosition(client.y);
    CGroupLayoutCell::AddCell(&m_contentGroup, options, 0);
}

CWidgetLayoutCell::~CWidgetLayoutCell()
{
    // The content group is a member and is destroyed before the base class, so the base must let
    // go of it here without deleting it.
    CGroupLayoutCell::RemoveCell(&m_contentGroup, false);
}

void CWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    CGroupLayoutCell::SetFixedSize(size);
    m_fixedSizeTaken = true;
}

void CWidgetLayoutCell::Clear()
{
    m_contentGroup.Clear();
}

Layout::ILayoutOptions* CWidgetLayoutCell::AddCell(
    Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options, int owned)
{
    return m_contentGroup.AddCell(cell, options, owned);
}

void CWidgetLayoutCell::SetInternalAlign(const std::pair<int, int>& align)
{
    m_contentGroup.SetInternalAlign(align);
}

void CWidgetLayoutCell::RemoveChildCell(Layout::ILayoutCell* cell)
{
    m_contentGroup.RemoveCell(cell, true);
}

void CWidgetLayoutCell::UpdateSize()
{
    // Unless SetFixedSize came first, the widget's size at the first measuring becomes the fixed
    // size.
    if (!m_fixedSizeTaken) {
        TakeFixedSizeWhileMeasured(m_widget->GetSize());
        m_fixedSizeTaken = true;
    }
    CGroupLayoutCell::UpdateSize();
    // The content plus the widget's frame around its client area, in the automatic directions.
    Core::C2DRectangle client = m_widget->GetClientRect();
    Core::C2DSize frame = m_widget->GetSize();
    Core::C2DSize size = GetSize();
    // For a widget 200 wide with a client area 192 wide at x = 4 this adds 4, the right edge; the
    // content's position already accounts for the left one.
    if (m_autoWidth)
        size.cx += frame.cx - client.cx - client.x;
    if (m_autoHeight)
        size.cy += frame.cy - client.cy - client.y;
    SetSize(size);
}

void CWidgetLayoutCell::PlaceAt(const Core::C2DPoint& point)
{
    // Replaces a visibility set on the widget directly; a choice made through SetWidgetShown
    // lasts.
    m_widget->SetVisible(IsDisplayed() && m_widgetShown);
    Core::C2DPoint pos = point;
    if (m_widget->GetNativeHandle() && m_containerWidget)
        pos += m_containerWidget->GetNativePosition();
    if (IWidget* parent = m_widget->GetParent()) {
        Core::C2DRectangle client = parent->GetClientRect();
        pos.x -= client.x;
        pos.y -= client.y;
    }
    m_widget->SetPosition(pos);
    m_widget->SetSize(GetSize());
    m_contentGroup.SetSize(m_widget->GetNativeSize());
    CGroupLayoutCell::PlaceAt(Core::C2DPoint(0, 0));
    // The base was placed at (0, 0), so the cell's real position is stored after that call.
    m_position = point;
}

void CWidgetLayoutCell::SetWidgetShown(bool shown)
{
    m_widgetShown = shown;
    m_widget->SetVisible(shown && IsDisplayed());
}

} // namespace GUI
} // namespace Morvik
