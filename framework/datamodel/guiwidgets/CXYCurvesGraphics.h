#pragma once

#include "framework/datamodel/controls/ICurveViewer.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A parametric plot: the x curve's value across, the y curve's value upwards,
// both sampled at the same display positions of their own abscissas.
class CXYCurvesGraphics : public Graphics::C2DGraphicsBase
{
public:
    // How the samples are shown.
    enum EGraphStyle
    {
        eDots = 0,
        eCurve = 1
    };

    // Over the two viewers (which must outlive it); black dots, 1024 samples.
    CXYCurvesGraphics(Controls::ICurveViewer& x, Controls::ICurveViewer& y);
    // Stops listening to the viewers and the own size.
    ~CXYCurvesGraphics() override;

    // Samples both curves and plots the points.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Only the plot is painted.
    bool IsTransparent() const override { return true; }

    // Setters; a change redraws the whole drawer once.
    void SetColor(const Graphics::CColor& color);
    void SetPenStyle(int32_t style);
    void SetGraphStyle(EGraphStyle style);
    void SetAntiAlias(bool antiAlias);
    // Samples per drawing; 1 or less plots nothing.
    void SetPositionsCount(int32_t count);
    // Getters.
    EGraphStyle GetGraphStyle() const { return m_graphStyle; }
    bool GetAntiAlias() const { return m_antiAlias; }
    int32_t GetPositionsCount() const { return m_positionsCount; }
    // Pixels by which the zoomed value axes overflow the drawer.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvent() { return m_extraPixelsChanged; }

private:
    void OnZoom() { m_extraPixelsChanged.Notify(); }
    void OnUpdate() { Redraw(); }

    Controls::ICurveViewer& m_x;
    Controls::ICurveViewer& m_y;
    Graphics::CColor m_color;
    int32_t m_penStyle = 0;
    EGraphStyle m_graphStyle = eDots;
    Core::CEventProvider m_extraPixelsChanged;
    bool m_clamp = false;
    bool m_antiAlias = false;
    int32_t m_positionsCount = 1024;
    Core::TCommand<CXYCurvesGraphics> m_zoomListener;
    Core::TCommand<CXYCurvesGraphics> m_updateListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
