#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelectorGraphics.h"
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelectorMouseControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A pad over a 2D view: dragging a rectangle zooms the view to it through
// four zoom and offset parameters; hovering writes the pointer position.
class CGUIXYZoomSelector : public GUI::CLightWidget
{
public:
    // Over the six parameters (replaced later through the controls).
    CGUIXYZoomSelector(Controls::IParam& x, Controls::IParam& y, Controls::IParam& xZoom, Controls::IParam& xOffset,
        Controls::IParam& yZoom, Controls::IParam& yOffset);
    // Leaves the drawer and the input forwarder.
    ~CGUIXYZoomSelector() override;

    // The selection drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The controls: the view (x, y) and what the selection writes.
    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }
    Controls::CParamControl& GetXZoomControl() { return m_xZoom; }
    Controls::CParamControl& GetYZoomControl() { return m_yZoom; }
    Controls::CParamControl& GetXOffsetControl() { return m_xOffset; }
    Controls::CParamControl& GetYOffsetControl() { return m_yOffset; }
    // The drawer with the selection and its frame.
    CGUIXYZoomSelectorGraphics& GetSelectorGraphics() { return m_graphics; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Controls::CParamControl m_xZoom;
    Controls::CParamControl m_yZoom;
    Controls::CParamControl m_xOffset;
    Controls::CParamControl m_yOffset;
    CGUIXYZoomSelectorGraphics m_graphics;
    CGUIXYZoomSelectorMouseControl m_mouse;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
