#pragma once

#include "framework/datamodel/controls/ICurveViewer.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Paints a curve as a line or as bars, sampled through its viewer.
class CCurveGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Over viewer (which must outlive it); black, solid, line style, rate 1.
    explicit CCurveGraphics(Controls::ICurveViewer& viewer);
    // Stops listening to the viewer and the own size.
    ~CCurveGraphics() override;

    // Samples the curve and paints it; degenerate sizes and rates draw nothing.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Near the line (rows c - 2 .. c + 1), or on a bar.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Only the curve is painted.
    bool IsTransparent() const override { return true; }

    // Setters; a change redraws the whole drawer once.
    void SetColor(const Graphics::CColor& color);
    void SetPenStyle(int32_t style);
    // 0 a line through the samples, 1 one bar per sample.
    void SetGraphStyle(int32_t style);
    // True: float coordinates; false: whole pixels.
    void SetAntiAlias(bool antiAlias);
    // Samples per pixel on a continuous x axis; NaN is ignored.
    void SetSampleRate(float rate);
    // Whether coordinates stay fractional.
    bool GetAntiAlias() const { return m_antiAlias; }
    // Pixels by which the zoomed x range overflows the drawer.
    float GetXExtraPixels() const;
    // Pixels by which the zoomed y range overflows the drawer.
    float GetYExtraPixels() const;
    // Fired when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

private:
    float Position(float x) const;
    void DrawCurve(Graphics::IDrawSurface& surface, int n, float s, int32_t w, int32_t h);
    void DrawBars(Graphics::IDrawSurface& surface, int n, float s, int32_t w, int32_t h);
    void OnZoom() { m_extraPixelsChanged.Notify(); }
    void OnUpdate() { Redraw(); }

    Controls::ICurveViewer& m_viewer;
    Graphics::CColor m_color;
    int32_t m_penStyle = 0;
    int32_t m_graphStyle = 0;
    Core::CEventProvider m_extraPixelsChanged;
    bool m_clamp = false;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Core::TCommand<CCurveGraphics> m_zoomListener;
    Core::TCommand<CCurveGraphics> m_updateListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
