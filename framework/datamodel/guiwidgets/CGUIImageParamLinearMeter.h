#pragma once

#include "framework/datamodel/controls/CParamViewer.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamLinearMeterGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A read-only bar (with an optional thumb) showing one parameter.
class CGUIImageParamLinearMeter : public GUI::CLightWidget
{
public:
    // Shows param (which must outlive it or be replaced through the viewer).
    explicit CGUIImageParamLinearMeter(Controls::IConstParam& param);
    // Leaves the drawer.
    ~CGUIImageParamLinearMeter() override;

    // The bar graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The parameter viewer.
    Controls::CParamViewer& GetViewer() { return m_viewer; }
    // The bar graphics.
    CGUIImageParamLinearMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CGUIImageParamLinearMeterGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
