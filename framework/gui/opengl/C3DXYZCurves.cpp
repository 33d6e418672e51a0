/*
 * Samples two curves at evenly spaced abscissas into a point buffer, then draws them as one
 * connected line in space and a fainter band down to a fixed axis. Each drawing is charged to its
 * frame twice: per position before the curves are evaluated, and for the pixels covered before GL
 * gets a vertex. If either charge is refused, the buffer is freed and nothing is drawn. Changes in
 * the two viewers arrive through the base's child relay.
 */
#include "framework/gui/opengl/C3DXYZCurves.h"

#include <GL/gl.h>

#include "framework/gui/opengl/CScreenProjection.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

C3DXYZCurves::C3DXYZCurves(Controls::ICurveViewer::Curve& x, Controls::ICurveViewer::Curve& y) : m_x(x), m_y(y)
{
    m_x.GetUpdateEvents().AddListener(&GetChildRelay());
    m_y.GetUpdateEvents().AddListener(&GetChildRelay());
}

C3DXYZCurves::~C3DXYZCurves()
{
    m_x.GetUpdateEvents().RemoveListener(&GetChildRelay());
    m_y.GetUpdateEvents().RemoveListener(&GetChildRelay());
}

void C3DXYZCurves::SetColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (m_color[0] == r && m_color[1] == g && m_color[2] == b)
        return;
    m_color[0] = r, m_color[1] = g, m_color[2] = b;
    NotifyIfVisible();
}

void C3DXYZCurves::SetPositionsCount(int32_t count)
{
    if (count == m_positionsCount)
        return;
    m_positionsCount = count;
    NotifyIfVisible();
}

void C3DXYZCurves::DrawObject()
{
    const int32_t n = m_positionsCount;
    // Points no frame draws are not kept.
    const int64_t cost
        = kWorkPerPosition + EvaluationWork(m_x.GetCurve().GetValue()) + EvaluationWork(m_y.GetCurve().GetValue());
    // The tests stop at the first failure, so memory is held only once the samples are granted. A
    // count below 2 has no segment and could make the divisor n - 1 below zero or negative.
    if (n <= 1 || !TakeSamples(n, "3D XY curves", cost) || !m_pointsBytes.Hold(int64_t(n) * kBytesPerPosition)) {
        // Swapping with an empty vector gives the memory back, which clear() need not do; the
        // share is reset with it so that the accounted bytes match.
        std::vector<float>().swap(m_points);
        m_pointsBytes.Reset();
        return;
    }
    const Controls::IParamViewerConfig& xt = m_x.GetXConfig();
    const Controls::IParamViewerConfig& yt = m_y.GetXConfig();
    const float xStart = xt.GetNormalizedStart(false), yStart = yt.GetNormalizedStart(false);
    // Dividing by n - 1 puts the last sample on the end of the range: 0 to 1 with n = 5 steps by
    // 0.25.
    const float xStep = (xt.GetNormalizedEnd(false) - xStart) / float(n - 1);
    const float yStep = (yt.GetNormalizedEnd(false) - yStart) / float(n - 1);
    m_points.resize(size_t(n) * 3);
    float tx = xStart, ty = yStart;
    for (int32_t i = 0; i < n; ++i, tx += xStep, ty += yStep) {
        m_points[size_t(i) * 3] = FinitePixel(m_x.GetCurvePosition(tx, false));
        m_points[size_t(i) * 3 + 1] = FinitePixel(m_y.GetCurvePosition(ty, false));
        // The mean of both abscissas, which is the common abscissa when the two ranges are equal.
        m_points[size_t(i) * 3 + 2] = FinitePixel((tx + ty) * 0.5f);
    }
    const float* p = m_points.data();
    const float a = m_x.GetYConfig().GetNormalizedDefault(false), c = m_y.GetYConfig().GetNormalizedDefault(false);
    // A curve jumping across the view fills far more than a stroke a position: what its lines and bands cover
    // on screen is paid before they are drawn.
    const GUI::OpenGL::CScreenProjection screen;
    int64_t work = 0;
    using SPoint = GUI::OpenGL::CScreenProjection::SPoint;
    SPoint last = screen.Project(p[0], p[1], p[2]), lastBase = screen.Project(a, c, p[2]);
    for (int32_t i = 1; i < n; ++i) {
        const float* q = p + i * 3;
        const SPoint point = screen.Project(q[0], q[1], q[2]), base = screen.Project(a, c, q[2]);
        work += WorkPastStroke(screen.LinePixels(last, point));
        // The band's quadrilateral is measured as two triangles sharing the diagonal from lastBase
        // to point.
        work += WorkPastStroke(
            screen.TrianglePixels(lastBase, last, point) + screen.TrianglePixels(lastBase, point, base));
        last = point, lastBase = base;
    }
    if (!TakeLineWork(work)) {
        std::vector<float>().swap(m_points);
        m_pointsBytes.Reset();
        return;
    }
    const float r = m_color[0] / 255.0f, g = m_color[1] / 255.0f, b = m_color[2] / 255.0f;
    glBegin(GL_LINES);
    glColor4f(r, g, b, GetOpacity());
    for (int32_t i = 0; i + 1 < n; ++i) {
        // Inner points are sent twice, as the end of one segment and the start of the next.
        glVertex3f(p[i * 3], p[i * 3 + 1], p[i * 3 + 2]);
        glVertex3f(p[i * 3 + 3], p[i * 3 + 4], p[i * 3 + 5]);
    }
    glEnd();
    glBegin(GL_QUADS);
    glColor4f(r, g, b, 0.5f * GetOpacity());
    for (int32_t i = 1; i < n; ++i) {
        const float* q = p + (i - 1) * 3;
        // The corners go around the quadrilateral, out along one edge and back along the other;
        // another order would make it cross itself.
        glVertex3f(a, c, q[2]);
        glVertex3f(q[0], q[1], q[2]);
        glVertex3f(q[3], q[4], q[5]);
        glVertex3f(a, c, q[5]);
    }
    glEnd();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
