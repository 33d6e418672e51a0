#pragma once

#include "framework/datamodel/controls/CParamControl.h"
#include "framework/datamodel/guiwidgets/C2DEmptyGraphics.h"
#include "framework/datamodel/guiwidgets/CMouseCoordinatesMouseControl.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// An invisible probe that writes the hovering mouse position into two parameters.
class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
    // Sets x and y (which must outlive it or be replaced through the controls).
    CGUIParamMouseCoordinates(Controls::IParam& x, Controls::IParam& y);
    // Leaves the drawer and the input forwarder.
    ~CGUIParamMouseCoordinates() override;

    // The empty drawer, hit inside its size.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The axis controls.
    Controls::CParamControl& GetXControl() { return m_x; }
    Controls::CParamControl& GetYControl() { return m_y; }

private:
    Controls::CParamControl m_x;
    Controls::CParamControl m_y;
    Graphics::C2DEmptyGraphics m_graphics;
    CMouseCoordinatesMouseControl m_mouse;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
