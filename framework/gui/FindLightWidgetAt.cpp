/*
 * Finds the pointer's target by descending from a widget through its children, topmost first, and
 * testing the widget itself only when no child takes the point.
 */
#include "framework/gui/FindLightWidgetAt.h"

#include <memory>

namespace Morvik {
namespace GUI {

ILightWidget* FindLightWidgetAt(ILightWidget& w, const Core::C2DPoint& p)
{
    if (!w.IsShown())
        return nullptr;
    std::unique_ptr<Containers::TI2WaysIterator<ILightWidget>> children(w.GetChildren());
    for (children->Last(); !children->IsAtEnd(); children->Previous()) {
        ILightWidget& child = children->Get();
        if (!child.IsShown())
            continue;
        Core::C2DPoint at = child.GetPosition();
        Core::C2DSize size = child.GetGraphics().GetSize();
        // Strictly inside: the left and top edges are outside as well.
        if (at.x < p.x && p.x < at.x + size.cx && at.y < p.y && p.y < at.y + size.cy) {
            // The child gets the point in its own coordinates: (15, 12) over a child at (10, 10)
            // becomes (5, 2). A miss goes on to the siblings below.
            if (ILightWidget* hit = FindLightWidgetAt(child, Core::C2DPoint(p.x - at.x, p.y - at.y)))
                return hit;
        }
    }
    // Checked after the children, so a disabled or mouse-insensitive widget can still yield a hit
    // on a descendant.
    if (!w.IsEnabled() || !w.IsMouseSensitive())
        return nullptr;
    return w.HitTest(p) ? &w : nullptr;
}

bool IsLightWidgetWithin(const ILightWidget* widget, const ILightWidget* ancestor)
{
    for (const ILightWidget* w = widget; w; w = w->GetParent())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace GUI
} // namespace Morvik
