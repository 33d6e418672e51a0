#pragma once

#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/guiwidgets/CGridGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The background grid of a graph over two parameter ranges.
class CGUIGrid : public GUI::CLightWidget
{
public:
    // Over the x and y infos (re-bound later through the configurations); not mouse-sensitive.
    CGUIGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y);
    // Leaves the drawer.
    ~CGUIGrid() override;

    // The grid drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The axis configurations.
    Controls::CParamViewerConfig& GetXConfig() { return m_x; }
    Controls::CParamViewerConfig& GetYConfig() { return m_y; }
    // The drawer with its setters.
    CGridGraphics& GetGridGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_x;
    Controls::CParamViewerConfig m_y;
    CGridGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
