#pragma once

#include <vector>

#include "framework/datamodel/controls/CCurveViewer.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/CDrawMemoryBudget.h"
#include "framework/gui/opengl/C3DObjectBase.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

// A space curve: x and y from two curves of the data model, z from their
// abscissas, with a translucent band down to the axis of their defaults.
class C3DXYZCurves : public GUI::OpenGL::C3DObjectBase
{
public:
    // What a position costs its frame: a line and a translucent band, each drawn like a stroke.
    static constexpr int64_t kWorkPerPosition = 2 * kStrokeWork;
    // Bytes a position holds in the curve's points between drawings.
    static constexpr int64_t kBytesPerPosition = 3 * sizeof(float);

    // Over the two curves (replaced later through the viewers' Connect); black, 1024 points.
    C3DXYZCurves(Controls::ICurveViewer::Curve& x, Controls::ICurveViewer::Curve& y);
    // Stops listening to the viewers.
    ~C3DXYZCurves() override;

    // Setters; a change fires the change event when visible.
    void SetColor(uint8_t r, uint8_t g, uint8_t b);
    void SetPositionsCount(int32_t count);
    // Points per drawing.
    int32_t GetPositionsCount() const { return m_positionsCount; }
    // The viewers, the connection points of the curves.
    Controls::CCurveViewer& GetXCurveViewer() { return m_x; }
    Controls::CCurveViewer& GetYCurveViewer() { return m_y; }

protected:
    // The line pass, then the band pass.
    void DrawObject() override;

private:
    Controls::CCurveViewer m_x;
    Controls::CCurveViewer m_y;
    uint8_t m_color[3] = {0, 0, 0};
    int32_t m_positionsCount = 1024;
    std::vector<float> m_points;
    Graphics::CDrawMemoryBudget::CShare m_pointsBytes;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
