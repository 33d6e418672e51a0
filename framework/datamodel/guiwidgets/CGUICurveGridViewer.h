#pragma once

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/CGridGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The grid behind a curve graph, on the curve's own axes.
class CGUICurveGridViewer : public GUI::CLightWidget
{
public:
    // Over curve (replaced later through the viewer's Connect); not mouse-sensitive.
    explicit CGUICurveGridViewer(Controls::ICurveViewer::Curve& curve);
    // Leaves the drawer.
    ~CGUICurveGridViewer() override;

    // The grid drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The curve viewer, the connection point of the curve.
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    // The drawer with its setters.
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGridGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
