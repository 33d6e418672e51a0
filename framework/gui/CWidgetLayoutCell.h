#pragma once

#include "framework/gui/IWidget.h"
#include "framework/gui/layout/CGroupLayoutCell.h"

namespace Morvik {
namespace GUI {

// A layout cell that carries a native widget: placing the cell moves, sizes,
// shows or hides the widget; the cells added to it are laid out in the
// widget's client area.
class CWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // For widget (not owned), with the margins, spacing and type of its inner cells.
    CWidgetLayoutCell(IWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);
    ~CWidgetLayoutCell() override;

    void UpdateSize() override;
    void PlaceAt(const Core::C2DPoint& point) override;
    // The fixed size, then the widget's own size is never read.
    void SetFixedSize(const Core::C2DSize& size) override;
    // Empties the inner cells.
    void Clear() override;
    // Adds a cell inside the widget.
    Layout::ILayoutOptions* AddCell(
        Layout::ILayoutCell* cell, const Layout::CLayoutOptions& options, int owned) override;
    // Sets the inner cells' internal alignment.
    void SetInternalAlign(const std::pair<int, int>& align) override;
    // Removes and deletes (when owned) an inner cell.
    virtual void RemoveChildCell(Layout::ILayoutCell* cell);
    // Shows or hides the widget at once (shown only while the cell is displayed).
    virtual void SetWidgetShown(bool shown);
    // The flag SetWidgetShown stored.
    virtual bool IsWidgetShown() const { return m_widgetShown; }
    // The widget whose native position the cell's coordinates are relative to.
    void SetContainerWidget(IWidget* container) { m_containerWidget = container; }

private:
    IWidget* m_widget;
    IWidget* m_containerWidget;
    Layout::CGroupLayoutCell m_contentGroup;
    bool m_fixedSizeTaken;
    bool m_widgetShown;
};

} // namespace GUI
} // namespace Morvik
