#pragma once

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/CXYCurvesGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A display-only parametric plot of two curves.
class CXYCurvesViewer : public GUI::CLightWidget
{
public:
    // Over the two curves (replaced later through the viewers' Connect); not mouse-sensitive.
    CXYCurvesViewer(Controls::ICurveViewer::Curve& x, Controls::ICurveViewer::Curve& y);
    // Leaves the drawer.
    ~CXYCurvesViewer() override;

    // The plot drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The viewers, the connection points of the curves.
    Controls::CCurveViewer& GetXCurveViewer() { return m_x; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_y; }
    // The drawer with its setters.
    CXYCurvesGraphics& GetCurvesGraphics() { return m_graphics; }

private:
    Controls::CCurveViewer m_x;
    Controls::CCurveViewer m_y;
    CXYCurvesGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
