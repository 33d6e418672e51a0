#include "framework/gui/opengl/C3DGrid.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/gui/opengl/CScreenProjection.h"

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

// The graduations of an axis from the default up to the end (the default's own counted) and down to the start,
// each at most what a graph may draw.
struct CGraduations
{
    int64_t up, down;
};

CGraduations GraduationsOf(const CAxis& axis)
{
    const float tolerance = axis.step / 4.0f;
    const double up = std::floor((double(axis.end) + tolerance - axis.origin) / axis.step) + 1.0;
    const double down = std::floor((double(axis.origin) - axis.start + tolerance) / axis.step);
    return {int64_t(std::min(std::max(up, 0.0), double(kMaxGraphSamples))),
        int64_t(std::min(std::max(down, 0.0), double(kMaxGraphSamples)))};
}

// The lines drawn of graduations every stride-th from the default.
int64_t LineCount(const CGraduations& graduations, int64_t stride)
{
    return (graduations.up + stride - 1) / stride + graduations.down / stride;
}

// Calls line(p) for every stride-th graduation from the default up to the end, then down to the start.
template <class F>
void ForEachLine(const CAxis& axis, const CGraduations& graduations, int64_t stride, F line)
{
    for (int64_t i = 0; i < graduations.up; i += stride)
        line(float(double(axis.origin) + double(i) * axis.step));
    for (int64_t i = stride; i <= graduations.down; i += stride)
        line(float(double(axis.origin) - double(i) * axis.step));
}

// Every how many graduations the lines of axis along are drawn so that neighbours lie at least a pixel apart on
// the screen where they lie farthest apart: along the longest of the grid's segments along that axis, which its
// lines run across. All of them when an end lies at or behind the eye, where they spread without bound.
int64_t Stride(const CAxis (&axes)[3], int along, const GUI::OpenGL::CScreenProjection& screen)
{
    const int b = (along + 1) % 3, c = (along + 2) % 3;
    const CAxis& axis = axes[along];
    const float across[4][2] = {{axes[b].start, axes[c].origin}, {axes[b].end, axes[c].origin},
        {axes[b].origin, axes[c].start}, {axes[b].origin, axes[c].end}};
    double longest = 0.0;
    for (const auto& other : across) {
        float from[3], to[3];
        from[along] = axis.start, to[along] = axis.end;
        from[b] = to[b] = other[0];
        from[c] = to[c] = other[1];
        const auto p = screen.Project(from[0], from[1], from[2]);
        const auto q = screen.Project(to[0], to[1], to[2]);
        if (!p.placed || !q.placed)
            return 1;
        longest = std::max({longest, std::fabs(q.x - p.x), std::fabs(q.y - p.y)});
    }
    const double apart = longest * axis.step / std::fabs(double(axis.end) - axis.start);
    if (!(apart < 1.0))
        return 1;
    // Lines on top of each other (an axis seen end on): the default's alone.
    return apart > 1.0 / double(kMaxGraphSamples) ? int64_t(std::ceil(1.0 / apart)) : kMaxGraphSamples + 1;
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
    CAxis axes[3];
    if (!MakeAxis(m_x, axes[0]) || !MakeAxis(m_y, axes[1]) || !MakeAxis(m_z, axes[2]))
        return;
    const CAxis &x = axes[0], &y = axes[1], &z = axes[2];
    // Only the lines a pixel apart are drawn: a grid's positions beyond its view's pixels add lines nobody sees,
    // which cost as much to draw (an 8 x 8 view of a grid of a million took a second). The frame pays for those
    // drawn, two a graduation, as a 2D grid's.
    const GUI::OpenGL::CScreenProjection screen;
    const CGraduations gx = GraduationsOf(x), gy = GraduationsOf(y), gz = GraduationsOf(z);
    const int64_t sx = Stride(axes, 0, screen), sy = Stride(axes, 1, screen), sz = Stride(axes, 2, screen);
    if (!TakeSamples(2.0 * double(LineCount(gx, sx) + LineCount(gy, sy) + LineCount(gz, sz)), "3D grid", kStrokeWork))
        return;
    glColor4f(m_color[0] * 0.003921569f, m_color[1] * 0.003921569f, m_color[2] * 0.003921569f, GetOpacity());
    glBegin(GL_LINES);
    ForEachLine(x, gx, sx, [&](float p) {
        glVertex3f(p, y.start, z.origin);
        glVertex3f(p, y.end, z.origin);
        glVertex3f(p, y.origin, z.start);
        glVertex3f(p, y.origin, z.end);
    });
    ForEachLine(y, gy, sy, [&](float p) {
        glVertex3f(x.start, p, z.origin);
        glVertex3f(x.end, p, z.origin);
        glVertex3f(x.origin, p, z.start);
        glVertex3f(x.origin, p, z.end);
    });
    ForEachLine(z, gz, sz, [&](float p) {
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
