#include "framework/gui/opengl/C3DGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The graduation of one axis: start, end, default and step, all display positions.
struct CAxis
{
    float start, end, origin, step;
};

bool MakeAxis(const Controls::IParamViewerConfig& config, CAxis& axis)
{
    int32_t count = config.GetPositionsCount();
    if (count == -1)
        count = 11;
    if (count <= 1)
        return false;
    const float visible = config.GetVisiblePositionsCount();
    axis.step = visible > 1.0f ? 1.0f / (visible - 1.0f) : 1.0f / float(count - 1);
    axis.start = config.GetNormalizedStart(false);
    axis.end = config.GetNormalizedEnd(false);
    axis.origin = config.GetNormalizedDefault(false);
    return std::isfinite(axis.start) && std::isfinite(axis.end) && std::isfinite(axis.origin) && axis.step > 0.0f;
}

// Calls line(p) for the graduations from the default up to the end, then down to the start.
template <class F>
void ForEachLine(const CAxis& axis, F line)
{
    const float tolerance = axis.step / 4.0f;
    int64_t steps = 0;
    for (float p = axis.origin; p < axis.end + tolerance && steps < kMaxGraphSamples; p += axis.step, ++steps)
        line(p);
    for (float p = axis.origin - axis.step; p > axis.start - tolerance && steps < 2 * kMaxGraphSamples;
         p -= axis.step, ++steps)
        line(p);
}

// The graduations ForEachLine visits, worked out without visiting them.
double LineCount(const CAxis& axis)
{
    const float tolerance = axis.step / 4.0f;
    const double up = std::floor((double(axis.end) + tolerance - axis.origin) / axis.step) + 1.0;
    const double down = std::floor((double(axis.origin) - axis.start + tolerance) / axis.step);
    return std::min(std::max(up, 0.0), double(kMaxGraphSamples))
        + std::min(std::max(down, 0.0), double(kMaxGraphSamples));
}

} // namespace

C3DGrid::C3DGrid(
    const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y, const Objects::IConstParamInfo& z)
    : m_x(x), m_y(y), m_z(z)
{
    for (Controls::CParamViewerConfig* config : {&m_x, &m_y, &m_z})
        config->GetConfigChangedEvents().AddListener(&GetChildRelay());
}

C3DGrid::~C3DGrid()
{
    for (Controls::CParamViewerConfig* config : {&m_x, &m_y, &m_z})
        config->GetConfigChangedEvents().RemoveListener(&GetChildRelay());
}

void C3DGrid::DrawObject()
{
    CAxis x, y, z;
    if (!MakeAxis(m_x, x) || !MakeAxis(m_y, y) || !MakeAxis(m_z, z))
        return;
    // The frame pays for the lines, two a graduation, as a 2D grid's: a grid's positions, not its view's size,
    // set what it costs (an 8 x 8 view of a million took over a second).
    if (!TakeSamples(2.0 * (LineCount(x) + LineCount(y) + LineCount(z)), "3D grid", kStrokeWork))
        return;
    glColor4f(m_color[0] * 0.003921569f, m_color[1] * 0.003921569f, m_color[2] * 0.003921569f, GetOpacity());
    glBegin(GL_LINES);
    ForEachLine(x, [&](float p) {
        glVertex3f(p, y.start, z.origin);
        glVertex3f(p, y.end, z.origin);
        glVertex3f(p, y.origin, z.start);
        glVertex3f(p, y.origin, z.end);
    });
    ForEachLine(y, [&](float p) {
        glVertex3f(x.start, p, z.origin);
        glVertex3f(x.end, p, z.origin);
        glVertex3f(x.origin, p, z.start);
        glVertex3f(x.origin, p, z.end);
    });
    ForEachLine(z, [&](float p) {
        glVertex3f(x.origin, y.start, p);
        glVertex3f(x.origin, y.end, p);
        glVertex3f(x.start, y.origin, p);
        glVertex3f(x.end, y.origin, p);
    });
    glEnd();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
