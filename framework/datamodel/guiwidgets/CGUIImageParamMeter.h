#pragma once

#include "framework/datamodel/controls/CParamViewer.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamMeterGraphics.h"
#include "framework/datamodel/guiwidgets/CInactiveWidgetState.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A read-only film strip showing one parameter, with an inactive strip.
class CGUIImageParamMeter : public GUI::CLightWidget
{
public:
    // Shows param (which must outlive it or be replaced through the viewer); two frames.
    explicit CGUIImageParamMeter(Controls::IConstParam& param);
    // Leaves the drawer.
    ~CGUIImageParamMeter() override;

    // The film-strip graphics.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The parameter viewer.
    Controls::CParamViewer& GetViewer() { return m_viewer; }
    // The film-strip graphics.
    CGUIImageParamMeterGraphics& GetMeterGraphics() { return m_graphics; }

private:
    Controls::CParamViewer m_viewer;
    CInactiveWidgetState m_state;
    CGUIImageParamMeterGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
