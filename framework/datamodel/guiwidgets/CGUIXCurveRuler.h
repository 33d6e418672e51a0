#pragma once

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIRulerGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The values of a curve's abscissa along a horizontal edge.
class CGUIXCurveRuler : public GUI::CLightWidget
{
public:
    // Over curve (replaced later through the viewer's Connect); not mouse-sensitive.
    explicit CGUIXCurveRuler(Controls::ICurveViewer::Curve& curve);
    // Leaves the drawer.
    ~CGUIXCurveRuler() override;

    // The ruler drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The curve viewer, the connection point of the curve.
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    // The drawer with its setters.
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
