#pragma once

#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/datamodel/controls/IParamViewerConfig.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CTextDrawer.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Text labels at the graduations of a viewer configuration, counted from the
// range's default, formatted like the range's parameter.
class CGUIRulerGraphics : public Graphics::C2DGraphicsBase
{
public:
    // Over config (which must outlive it); horizontal, centred labels, no margin.
    explicit CGUIRulerGraphics(Controls::IParamViewerConfig& config);
    // Stops listening to the configuration.
    ~CGUIRulerGraphics() override;

    // Writes the labels (the surface's origin stays at the last label).
    void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* updateRegion) override;
    // Everywhere.
    bool HitTest(const Core::C2DPoint&) const override { return true; }
    // Only the labels are painted.
    bool IsTransparent() const override { return true; }

    // 0 horizontal, anything else vertical; a change redraws.
    void SetOrientation(int32_t orientation);
    // Pixels kept free at both ends; a change redraws.
    void SetMargin(int32_t margin);
    // Labels centred on their graduations; a change redraws.
    void SetCenterText(bool center);
    // The colour of the labels; a change redraws.
    void SetColor(const Graphics::CColor& color);
    // The labels' font; always redraws.
    void SetFont(const Graphics::IFont& font);
    // Makes the ruler one label high (when the font measures a height).
    void FitHeightToText();
    // The label formatter's viewer (value-to-text attributes go to its formatter).
    Controls::CParamTextViewer& GetTextViewer() { return m_textViewer; }

private:
    void OnConfigChanged() { Redraw(); }

    int32_t m_orientation = 0;
    Controls::IParamViewerConfig& m_config;
    Objects::CCaptureParam m_label;
    int32_t m_margin = 0;
    bool m_centerText = true;
    Controls::CParamTextViewer m_textViewer;
    Graphics::CTextDrawer m_textDrawer;
    Core::TCommand<CGUIRulerGraphics> m_configListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
