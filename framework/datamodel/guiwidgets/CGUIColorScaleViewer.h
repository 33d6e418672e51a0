#pragma once

#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/datamodel/guiwidgets/CColorScaleGraphics.h"
#include "framework/gui/CLightWidget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// The colour legend of a parameter range.
class CGUIColorScaleViewer : public GUI::CLightWidget
{
public:
    // Over info (re-bound later through the configuration).
    explicit CGUIColorScaleViewer(const Objects::IConstParamInfo& info);
    // Leaves the drawer.
    ~CGUIColorScaleViewer() override;

    // The scale drawer.
    Graphics::I2DGraphics& GetGraphics() override { return m_graphics; }
    using GUI::CLightWidget::GetGraphics;
    // The configuration, the connection point of the info.
    Controls::CParamViewerConfig& GetConfig() { return m_config; }
    // The drawer with its setters.
    CColorScaleGraphics& GetScaleGraphics() { return m_graphics; }

private:
    Controls::CParamViewerConfig m_config;
    CColorScaleGraphics m_graphics;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
