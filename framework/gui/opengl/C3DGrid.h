#pragma once

#include "framework/datamodel/controls/CParamViewerConfig.h"
#include "framework/gui/opengl/C3DObjectBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// Grid lines in the three planes through the default point, at the
// graduations of three parameter ranges.
class C3DGrid : public GUI::OpenGL::C3DObjectBase
{
public:
    // Over the three infos (re-bound later through the configurations).
    C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y, const Objects::IConstParamInfo& z);
    // Stops listening to the configurations.
    ~C3DGrid() override;

    // The axis configurations.
    Controls::CParamViewerConfig& GetXConfig() { return m_x; }
    Controls::CParamViewerConfig& GetYConfig() { return m_y; }
    Controls::CParamViewerConfig& GetZConfig() { return m_z; }

protected:
    // The lines of the three planes.
    void DrawObject() override;

private:
    Controls::CParamViewerConfig m_x;
    Controls::CParamViewerConfig m_y;
    Controls::CParamViewerConfig m_z;
    uint8_t m_color[3] = {225, 225, 225};
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
