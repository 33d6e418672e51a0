#pragma once

#include <array>
#include <vector>

#include "framework/datamodel/controls/CSurfaceViewer.h"
#include "framework/datamodel/guiwidgets/CColorGradient.h"
#include "framework/foundation/core/Limits.h"
#include "framework/gui/opengl/C3DObjectBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// How a mesh is rendered.
enum E3DDrawStyle
{
    e3DPoints = 0,
    e3DWireframe = 1,
    e3DSolid = 2
};

// A surface of the data model as a mesh of quadrilaterals coloured by height.
class C3DColorSurface : public GUI::OpenGL::C3DObjectBase
{
public:
    // What a sample costs its frame: the surface evaluated, coloured and meshed as a quadrilateral of four
    // coloured vertices, about a stroke.
    static constexpr int64_t kWorkPerSample = Limits::kFrame3DSurfaceSampleCost;

    // Over surface (replaced later through the viewer's Connect); solid, black to white.
    explicit C3DColorSurface(Controls::ISurfaceViewer::Surface& surface);
    // Stops listening to the viewer.
    ~C3DColorSurface() override;

    // Setters; a change fires the change event when visible.
    void SetDrawStyle(int32_t style);
    void SetLowColor(uint8_t r, uint8_t g, uint8_t b);
    void SetHighColor(uint8_t r, uint8_t g, uint8_t b);
    // 0 points, 1 wireframe, 2 (or anything else) solid.
    int32_t GetDrawStyle() const { return m_drawStyle; }
    // The surface viewer, the connection point of the surface.
    Controls::CSurfaceViewer& GetSurfaceViewer() { return m_viewer; }

protected:
    // The mesh: one evaluation per point, one quadrilateral per cell.
    void DrawObject() override;

private:
    // The sample count and step of one axis; false when it allows no mesh.
    static bool AxisGrid(const Controls::IParamViewerConfig& config, int32_t& count, double& step);
    void Evaluate(double x, double y0, double stepY, int32_t ny, std::vector<float>& z,
        std::vector<std::array<float, 3>>& colors);

    Controls::CSurfaceViewer m_viewer;
    uint8_t m_low[3] = {0, 0, 0};
    uint8_t m_high[3] = {255, 255, 255};
    int32_t m_drawStyle = e3DSolid;
    CColorGradient m_gradient;
    std::vector<float> m_z;
    std::vector<std::array<float, 3>> m_colors;
    std::vector<float> m_nextZ;
    std::vector<std::array<float, 3>> m_nextColors;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
