#pragma once

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIRulerGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The values of one axis of a curve, labelled by a ruler drawer on that
// axis's configuration of the ruler's own curve viewer.
class CGUICurveRuler : public GUI::CLightWidget
{
public:
    // Leaves the drawer.
    ~CGUICurveRuler() override;

    // The ruler drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The curve viewer, the connection point of the curve.
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    // The drawer with its setters.
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

protected:
    // Over curve (replaced later through the viewer's Connect), labelling its
    // y axis vertically or its x axis horizontally; not mouse-sensitive.
    CGUICurveRuler(Controls::ICurveViewer::Curve& curve, bool yAxis);

private:
    Controls::CCurveViewer m_viewer;
    CGUIRulerGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
