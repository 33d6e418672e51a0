#pragma once

#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Grid lines at the graduations of two viewer configurations: main lines
// counted from each range's default, subdivisions between them, origin lines
// at the defaults.
class CGridGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Over x and y (which must outlive it); black solid lines, both axes on.
    CGridGraphics(Controls::IParamViewerConfig& x, Controls::IParamViewerConfig& y);
    // Stops listening to the configurations and the own size.
    ~CGridGraphics() override;

    // Paints the lines; nothing below 1 x 1.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // The whole rectangle counts.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Only the lines are painted.
    bool IsTransparent() const override { return true; }

    // Setters; a change redraws the whole drawer once.
    void SetColor(const Graphics::CColor& color);
    void SetPenStyle(int32_t style);
    void SetOriginColor(const Graphics::CColor& color);
    void SetOriginPenStyle(int32_t style);
    void SetSubdivColor(const Graphics::CColor& color);
    void SetSubdivPenStyle(int32_t style);
    // Lines between two main lines of each axis.
    void SetXSubdivCount(int32_t count);
    void SetYSubdivCount(int32_t count);
    // Whether the lines of an axis are drawn.
    void SetXAxisEnabled(bool enabled);
    void SetYAxisEnabled(bool enabled);
    // Pixels by which the zoomed ranges overflow the drawer.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

private:
    // The lines of one axis of count graduations that fall inside its extent pixels, each line costing
    // lineWork, with the origin line under them when asked; line(pixel) draws one at a pixel counted along the
    // axis. Nothing for too few or too many graduations, or past the frame's work.
    template <class TLine>
    void DrawAxis(Graphics::IDrawSurface& surface, const Controls::IParamViewerConfig& config, float count,
        int32_t extent, int32_t subdivisions, int64_t lineWork, bool originUnder, TLine line);
    void SetPen(Graphics::IDrawSurface& surface, const Graphics::CColor& color, int32_t style);
    void OnZoom() { m_extraPixelsChanged.Notify(); }
    void OnConfig() { Redraw(); }

    Controls::IParamViewerConfig& m_x;
    Controls::IParamViewerConfig& m_y;
    bool m_xEnabled = true;
    bool m_yEnabled = true;
    Graphics::CColor m_color;
    int32_t m_penStyle = 0;
    Graphics::CColor m_originColor;
    int32_t m_originPenStyle = 0;
    Graphics::CColor m_subdivColor;
    int32_t m_subdivPenStyle = 0;
    Core::CEventProvider m_extraPixelsChanged;
    int32_t m_xSubdivCount = 0;
    int32_t m_ySubdivCount = 0;
    Core::TCommand<CGridGraphics> m_zoomListener;
    Core::TCommand<CGridGraphics> m_configListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
