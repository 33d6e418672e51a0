#pragma once

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/CCurveGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A display-only graph of one curve.
class CGUICurveViewer : public GUI::CLightWidget
{
public:
    // Over curve (replaced later through the viewer's Connect); not mouse-sensitive.
    explicit CGUICurveViewer(Controls::ICurveViewer::Curve& curve);
    // Leaves the drawer.
    ~CGUICurveViewer() override;

    // The curve drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The curve viewer, the connection point of the curve.
    Controls::CCurveViewer& GetCurveViewer() { return m_viewer; }
    // The drawer with its setters.
    CCurveGraphics& GetCurveGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_viewer;
    CCurveGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
