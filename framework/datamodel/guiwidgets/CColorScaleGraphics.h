#pragma once

#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/datamodel/guiwidgets/CColorGradient.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CDIBBitmap.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The colour legend of a range: a gradient bar along its graduations.
class CColorScaleGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Over config (which must outlive it); horizontal, black to white.
    explicit CColorScaleGraphics(Controls::IParamViewerConfig& config);
    // Stops listening to the configuration.
    ~CColorScaleGraphics() override;

    // Computes one colour per pixel (or per position) and stretches them over the drawer.
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // The bar is opaque.
    bool IsTransparent() const override { return false; }
    // The ends of the gradient; always redraw.
    void SetLowColor(uint8_t r, uint8_t g, uint8_t b);
    void SetHighColor(uint8_t r, uint8_t g, uint8_t b);
    // True: high end at the top; a change redraws.
    void SetVertical(bool vertical);
    // The gradient.
    const CColorGradient& GetGradient() const { return m_gradient; }

private:
    void OnConfigChanged() { Redraw(); }

    Core::TCommand<CColorScaleGraphics> m_invalidate;
    bool m_vertical = false;
    Controls::IParamViewerConfig* m_config;
    CColorGradient m_gradient;
    Graphics::CDIBBitmap m_bitmap;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
