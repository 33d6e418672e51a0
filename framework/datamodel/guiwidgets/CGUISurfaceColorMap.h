#pragma once

#include "framework/datamodel/controls/CSurfaceViewer.h"
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMapDrawer.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A surface drawn from above as a colour map.
class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
    // Over surface (replaced later through the viewer's Connect).
    explicit CGUISurfaceColorMap(Controls::ISurfaceViewer::Surface& surface);
    // Leaves the drawer.
    ~CGUISurfaceColorMap() override;

    // The map drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_drawer; }
    using GUI::CLightWidget::GetGraphics;
    // The surface viewer, the connection point of the surface.
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_viewer; }
    // The drawer with its setters.
    CGUISurfaceColorMapDrawer& GetDrawer() { return m_drawer; }

private:
    Controls::CSurfaceViewer m_viewer;
    CGUISurfaceColorMapDrawer m_drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
