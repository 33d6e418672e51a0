#pragma once

#include "framework/datamodel/guiwidgets/C2DRectangleGraphics.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/graphics/C2DGraphicsBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Shows the selection frame of the XY zoom selector, nothing else.
class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
    // An empty selection at (0, 0), white frame.
    CGUIXYZoomSelectorGraphics();
    // Stops relaying the frame's redraws.
    ~CGUIXYZoomSelectorGraphics() override;

    // The frame at the selection's position.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Only the frame is painted.
    bool IsTransparent() const override { return true; }
    // The redraw event, which also carries the frame's own redraws.
    Core::TIArgEventProvider<const Core::C2DRectangle&>& GetRedrawEventProvider() override { return m_redraw; }

    // Moves and sizes the selection (negative sizes as 0); redraws the old and the new rectangle.
    void SetSelection(const Core::C2DRectangle& selection);
    // The current selection.
    Core::C2DRectangle GetSelection() const;
    // The frame, for its colour.
    Graphics::C2DRectangleGraphics& GetFrame() { return m_frame; }

private:
    void OnFrameRedraw(const Core::C2DRectangle& rect) { m_redraw.Notify(rect); }

    Graphics::C2DRectangleGraphics m_frame;
    Core::TArgCommand<CGUIXYZoomSelectorGraphics, const Core::C2DRectangle&> m_relay;
    Core::C2DPoint m_position;
    Core::TArgEventProvider<const Core::C2DRectangle&> m_redraw;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
