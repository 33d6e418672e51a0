#pragma once

#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/guiwidgets/CGUIRulerGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The values of a parameter range written along the edge of a graph.
class CGUIRuler : public GUI::CLightWidget
{
public:
    // Over info (re-bound later through the configuration); not mouse-sensitive.
    explicit CGUIRuler(const Objects::IConstParamInfo& info);
    // Leaves the drawer.
    ~CGUIRuler() override;

    // The ruler drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The configuration, the connection point of the info.
    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    // The drawer with its setters.
    CGUIRulerGraphics& GetRulerGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CGUIRulerGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
