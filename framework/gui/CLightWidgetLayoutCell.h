#pragma once

#include "framework/gui/ILightWidget.h"
#include "framework/gui/layout/CGroupLayoutCell.h"

namespace Morvik {
namespace GUI {

// A layout cell that carries a light widget: placing the cell moves, sizes,
// shows or hides the widget, and the cells added to it are laid out in the
// widget's own coordinates.
class CLightWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // For widget (not owned), with the margins, spacing and type of its inner cells.
    CLightWidgetLayoutCell(ILightWidget* widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);

    void UpdateSize() override;
    void PlaceAt(const Core::C2DPoint& point) override;
    // The fixed size, then the widget's own size is never read.
    void SetFixedSize(const Core::C2DSize& size) override;
    // Shows or hides the widget at once (shown only while the cell is displayed).
    virtual void SetWidgetShown(bool shown);
    // The flag SetWidgetShown stored.
    virtual bool IsWidgetShown() const { return m_widgetShown; }

private:
    ILightWidget* m_widget;
    bool m_fixedSizeTaken;
    bool m_widgetShown;
};

} // namespace GUI
} // namespace Morvik
