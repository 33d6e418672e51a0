/*
 * Projects scene points to window coordinates on the CPU and estimates the pixels that lines and
 * triangles between them cover. The constructor takes a snapshot of the GL transforms, so an
 * instance fits only those current when it was made. Geometry with an unplaced point counts as the
 * full cap.
 */
#include "framework/gui/opengl/CScreenProjection.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace Morvik {
namespace GUI {
namespace OpenGL {

CScreenProjection::CScreenProjection()
{
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    m_x = viewport[0], m_y = viewport[1];
    m_width = std::max(viewport[2], 0), m_height = std::max(viewport[3], 0);
    GLdouble projection[16], modelView[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    // Column-major, as GL keeps them: the product maps a scene point to clip space.
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += projection[k * 4 + row] * modelView[column * 4 + k];
            m_matrix[column * 4 + row] = sum;
        }
}

CScreenProjection::SPoint CScreenProjection::Project(float x, float y, float z) const
{
    const double* m = m_matrix;
    const double cx = m[0] * x + m[4] * y + m[8] * z + m[12];
    const double cy = m[1] * x + m[5] * y + m[9] * z + m[13];
    const double cw = m[3] * x + m[7] * y + m[11] * z + m[15];
    SPoint p;
    // Written as a negated comparison so that a NaN cw is refused too, before the divisions below.
    if (!(cw > 1e-9) || !std::isfinite(cx) || !std::isfinite(cy))
        return p;
    // Maps -1..1 onto the viewport: with m_x = 0 and m_width = 800, cx / cw = 0.5 lands at 1.5 *
    // 0.5 * 800 = 600.
    p.x = m_x + (cx / cw + 1.0) * 0.5 * m_width;
    p.y = m_y + (cy / cw + 1.0) * 0.5 * m_height;
    p.placed = std::isfinite(p.x) && std::isfinite(p.y);
    return p;
}

double CScreenProjection::LinePixels(const SPoint& a, const SPoint& b) const
{
    const double most = std::max(m_width, m_height);
    if (!a.placed || !b.placed)
        return most;
    return std::min(most, std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y)));
}

double CScreenProjection::TrianglePixels(const SPoint& a, const SPoint& b, const SPoint& c) const
{
    const double most = m_width * m_height;
    if (!a.placed || !b.placed || !c.placed)
        return most;
    // Half the cross product of two edges, in either winding: (0,0), (4,0), (0,3) give 12 * 0.5 =
    // 6.
    const double area = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
    return std::min(most, area);
}

} // namespace OpenGL
} // namespace GUI
} // namespace Morvik
