/*
 * Draws a height surface as OpenGL quads coloured by a gradient. DrawObject gets the sample count
 * and step of both axes from AxisGrid, asks TakeSamples whether that much work may be done, then
 * has Evaluate fill one line of samples along y at a time. Two neighbouring lines are enough to
 * build a strip of quads, so the member buffers hold just these and are swapped after each strip.
 */
#include "framework/gui/opengl/C3DColorSurface.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

C3DColorSurface::C3DColorSurface(Controls::ISurfaceViewer::Surface& surface) : m_viewer(surface)
{
    m_viewer.GetUpdateEvents().AddListener(&GetChildRelay());
    // The gradient is given the colours separately from m_high and m_low, which serve the setters'
    // comparisons, so both places must be updated together.
    m_gradient.SetHighColor(m_high[0], m_high[1], m_high[2]);
    m_gradient.SetLowColor(m_low[0], m_low[1], m_low[2]);
}

C3DColorSurface::~C3DColorSurface()
{
    m_viewer.GetUpdateEvents().RemoveListener(&GetChildRelay());
}

void C3DColorSurface::SetDrawStyle(int32_t style)
{
    if (style == m_drawStyle)
        return;
    m_drawStyle = style;
    NotifyIfVisible();
}

void C3DColorSurface::SetLowColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (m_low[0] == r && m_low[1] == g && m_low[2] == b)
        return;
    m_low[0] = r, m_low[1] = g, m_low[2] = b;
    m_gradient.SetLowColor(r, g, b);
    NotifyIfVisible();
}

void C3DColorSurface::SetHighColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (m_high[0] == r && m_high[1] == g && m_high[2] == b)
        return;
    m_high[0] = r, m_high[1] = g, m_high[2] = b;
    m_gradient.SetHighColor(r, g, b);
    NotifyIfVisible();
}

// Gives an axis its sample count and the distance between samples; false means too few positions
// to form a quad. A count of -1 gives 128 samples. Since count is at least 2, the division below
// is sound.
bool C3DColorSurface::AxisGrid(const Controls::IParamViewerConfig& config, int32_t& count, double& step)
{
    const int32_t positions = config.GetPositionsCount();
    if (positions == -1) {
        count = 128;
    } else {
        if (positions <= 1)
            return false;
        count = positions;
    }
    step = 1.0 / double(count - 1);
    const float visible = config.GetVisiblePositionsCount();
    // The visible count, when above 1, sets the step instead: 5 positions alone give 0.25, but
    // with 3 of them visible the step is 0.5.
    if (visible > 1.0f)
        step = 1.0 / (double(visible) - 1.0);
    return true;
}

void C3DColorSurface::Evaluate(
    double x, double y0, double stepY, int32_t ny, std::vector<float>& z, std::vector<std::array<float, 3>>& colors)
{
    z.resize(size_t(ny));
    colors.resize(size_t(ny));
    double y = y0;
    for (int32_t j = 0; j < ny; ++j, y += stepY) {
        const float height = FinitePixel(m_viewer.GetSurfacePosition(float(x), float(y), false));
        z[size_t(j)] = height;
        // Only the colour is clamped: a height of 1.4 is drawn at 1.4 with the colour for 1.
        m_gradient.GetColor(std::min(std::max(height, 0.0f), 1.0f), colors[size_t(j)].data());
    }
}

void C3DColorSurface::DrawObject()
{
    int32_t nx = 0, ny = 0;
    double stepX = 0.0, stepY = 0.0;
    if (!AxisGrid(m_viewer.GetXConfig(), nx, stepX) || !AxisGrid(m_viewer.GetYConfig(), ny, stepY))
        return;
    // Multiplying as doubles keeps two large counts from overflowing an int. The return has to
    // come before glBegin, which would otherwise be left without its glEnd.
    if (!TakeSamples(double(nx) * double(ny), "3D colour surface",
            kWorkPerSample + EvaluationWork(m_viewer.GetSurface().GetValue())))
        return;
    // OpenGL does not accept a polygon mode change between glBegin and glEnd, so the style is set
    // first.
    glPolygonMode(GL_FRONT_AND_BACK,
        m_drawStyle == e3DPoints          ? GL_POINT
            : m_drawStyle == e3DWireframe ? GL_LINE
                                          : GL_FILL);
    glBegin(GL_QUADS);
    const float opacity = GetOpacity();
    const double x0 = m_viewer.GetXConfig().GetNormalizedStart(false);
    const double y0 = m_viewer.GetYConfig().GetNormalizedStart(false);
    // The first line is sampled ahead of the loop, so nx lines make nx - 1 strips: 128 by 128
    // samples give 127 by 127 quads.
    Evaluate(x0, y0, stepY, ny, m_z, m_colors);
    double previousX = x0, x = x0;
    for (int32_t i = 1; i < nx; ++i) {
        x += stepX;
        Evaluate(x, y0, stepY, ny, m_nextZ, m_nextColors);
        double y = y0;
        for (int32_t j = 0; j + 1 < ny; ++j) {
            const double nextY = y + stepY;
            auto vertex = [opacity](const std::array<float, 3>& c, double vx, double vy, float vz) {
                glColor4f(c[0], c[1], c[2], opacity);
                glVertex3f(float(vx), float(vy), vz);
            };
            // The corners run round the quad's edge; exchanging two neighbours would make it cross
            // itself.
            vertex(m_colors[size_t(j)], previousX, y, m_z[size_t(j)]);
            vertex(m_nextColors[size_t(j)], x, y, m_nextZ[size_t(j)]);
            vertex(m_nextColors[size_t(j + 1)], x, nextY, m_nextZ[size_t(j + 1)]);
            vertex(m_colors[size_t(j + 1)], previousX, nextY, m_z[size_t(j + 1)]);
            y = nextY;
        }
        // The line just sampled becomes the near edge of the next strip, so no line is evaluated
        // twice, and swapping reuses the storage without copying.
        m_z.swap(m_nextZ);
        m_colors.swap(m_nextColors);
        previousX = x;
    }
    glEnd();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
