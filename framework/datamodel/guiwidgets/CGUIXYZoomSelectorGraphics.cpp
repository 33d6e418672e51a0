/*
 * Keeps the selection as a position held here plus the size of a frame, and draws that frame
 * shifted to the position. The frame's redraw events are relayed through this drawer's own event
 * from construction to destruction.
 */
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelectorGraphics.h"

#include <algorithm>

#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics() : m_relay(this, &CGUIXYZoomSelectorGraphics::OnFrameRedraw)
{
    m_frame.GetRedrawEventProvider().AddListener(&m_relay);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics()
{
    m_frame.GetRedrawEventProvider().RemoveListener(&m_relay);
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion)
{
    surface.SaveState();
    // The frame knows only its size, so the shift places it; restoring the state keeps the shift
    // from later drawing.
    surface.Translate(m_position);
    m_frame.Draw(surface, updateRegion);
    surface.RestoreState();
}

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetSelection() const
{
    return Core::C2DRectangle(m_position, m_frame.GetSize());
}

void CGUIXYZoomSelectorGraphics::SetSelection(const Core::C2DRectangle& selection)
{
    // Taken before anything changes, so that the area being left is redrawn too.
    const Core::C2DRectangle old = GetSelection();
    const bool moved = selection.x != m_position.x || selection.y != m_position.y;
    if (moved)
        m_position = Core::C2DPoint(selection.x, selection.y);
    const Core::C2DSize size(selection.cx, selection.cy);
    // A selection with the same position and size returns without a redraw.
    if (size != m_frame.GetSize())
        m_frame.SetSize(Core::C2DSize(std::max(size.cx, 0), std::max(size.cy, 0)));
    else if (!moved)
        return;
    m_redraw.Notify(old);
    m_redraw.Notify(selection);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
