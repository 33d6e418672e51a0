#pragma once

#include "framework/datamodel/controls/ISurfaceViewer.h"
#include "framework/datamodel/guiwidgets/CColorGradient.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDIBBitmap.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A surface seen from above: x to the right, y upwards, the value as a colour.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase
{
public:
    // Over viewer (which must outlive it); black to white, rate 1.
    explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
    // Stops listening to the viewer and the own size.
    ~CGUISurfaceColorMapDrawer() override;

    // Evaluates the surface into the bitmap and stretches it over the drawer.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // The map is opaque.
    bool IsTransparent() const override { return false; }

    // Setters: a change fires the settings-changed event (no redraw of their own).
    void SetLowColor(uint8_t r, uint8_t g, uint8_t b);
    void SetHighColor(uint8_t r, uint8_t g, uint8_t b);
    void SetAntiAlias(bool antiAlias);
    // Samples per pixel.
    void SetSampleRate(float rate);
    // Whether anti-aliasing was asked for (stored only).
    bool GetAntiAlias() const { return m_antiAlias; }
    // Pixels by which the zoomed ranges overflow the drawer.
    float GetXExtraPixels() const;
    float GetYExtraPixels() const;
    // Fired when a zoom or the size changed.
    Core::IEventProvider& GetExtraPixelsChangedEvents() { return m_extraPixelsChanged; }
    // Fired by the setters.
    Core::IEventProvider& GetSettingsChangedEvents() { return m_settingsChanged; }

private:
    void OnExtraPixels() { m_extraPixelsChanged.Notify(); }
    void OnInvalidate() { Redraw(); }

    Controls::ISurfaceViewer* m_viewer;
    uint8_t m_low[3] = {0, 0, 0};
    uint8_t m_high[3] = {255, 255, 255};
    Core::CEventProvider m_settingsChanged;
    Core::CEventProvider m_extraPixelsChanged;
    float m_sampleRate = 1.0f;
    bool m_antiAlias = false;
    Graphics::CDIBBitmap m_bitmap;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_extraPixelsRelay;
    Core::TCommand<CGUISurfaceColorMapDrawer> m_invalidateRelay;
    CColorGradient m_gradient;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
