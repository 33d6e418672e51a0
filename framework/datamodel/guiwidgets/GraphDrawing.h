#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/Limits.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Graphics {
class CBitmap;
}
namespace DataModel {
namespace GUIWidgets {

// Most points or samples a graph allocates or evaluates in one drawing; sizes
// and rates come from skins and parameters, so they are bounded before use.
const int64_t kMaxGraphSamples = Limits::kGraphSamples;

// Widest or tallest graph drawn: pixel arithmetic stays far from overflow.
const int64_t kMaxGraphExtent = Limits::kGraphExtent;

// Most pixels of a bitmap a graph keeps for its image.
const int64_t kMaxGraphBitmapPixels = Limits::kGraphBitmapPixels;

// Stores value in field when they differ; true when it did, so the caller redraws.
template <class T>
bool StoreChanged(T& field, const T& value)
{
    if (value == field)
        return false;
    field = value;
    return true;
}

// The same for a float, where a NaN counts as equal and is ignored.
inline bool StoreChanged(float& field, float value)
{
    if (!(value < field) && !(value > field))
        return false;
    field = value;
    return true;
}

// x + 0.5 truncated toward zero, the pixel of a display coordinate; NaN is 0
// and anything beyond 2^30 pixels (infinite positions) stops there.
int32_t NearestPixel(double x);

// Whether count samples may be drawn; above the limit (or NaN) the caller
// draws nothing and the first refusal after a skin is loaded is logged.
bool AcceptSampleCount(double count, const char* what, int64_t limit = kMaxGraphSamples);

// What a sample drawn as a line of its own costs the frame against one written
// as a pixel.
const int64_t kStrokeWork = Limits::kFrameLineSampleCost;

// What a straight line of length pixels costs the frame: the pixels it writes, and no less than a stroke.
int64_t LineWork(int64_t length);

// What a line of length pixels (either sign) writes beyond the stroke a sample was charged up front; a
// line's length is only known once its samples are, so long lines pay the rest before they are drawn.
int64_t WorkPastStroke(double length);

// The same summed over the segments of a polyline through n points: the longer of a segment's spans each.
template <class Point>
int64_t PolylineWorkPastStrokes(const Point* points, int n)
{
    int64_t work = 0;
    for (int i = 1; i < n; ++i)
        work += WorkPastStroke(std::max(std::fabs(double(points[i].x) - double(points[i - 1].x)),
            std::fabs(double(points[i].y) - double(points[i - 1].y))));
    return work;
}

// Takes work from what the frame's graphs may still do; false (draw nothing) when it is not there, the
// first refusal logged.
bool TakeLineWork(int64_t work);

// Makes bitmap at least needed in each direction; false when it cannot be: more pixels than a graph's bitmap
// may have or a side longer than a bitmap's (the first refusal logged), or no memory left for drawing. Writing
// within needed is safe only after true.
bool ReserveBitmap(Graphics::CBitmap& bitmap, const Core::C2DSize& needed, const char* what);

// Whether count samples may be evaluated in this drawing: within the limit of
// one graph (as AcceptSampleCount) and what the frame's graphs and 3D views may
// still compute, from which they are taken at cost each. Past either the
// caller draws nothing; the first refusal of each is logged.
bool TakeSamples(double count, const char* what, int64_t cost = 1);

// What evaluating a curve or surface once adds to the cost of a sample: its
// operations, a unit for every Limits::kFormulaOperationsPerWork of them (none
// for the few operations of most formulas).
int64_t EvaluationWork(const Math::IFunction& curve);
int64_t EvaluationWork(const Math::IBinaryFunction& surface);

// Widens the first count columns of each of rows rows of 32-bit pixels (stride
// words apart) to extent columns in equal bands, in place: a stepped axis keeps
// crisp edges where a scaled drawing would blend them. Nothing when count < 1
// or count >= extent.
void SpreadColumns(uint32_t* pixels, int32_t stride, int32_t rows, int32_t count, int32_t extent);

// The same for the first count rows (of columns pixels each) over extent rows.
void SpreadRows(uint32_t* pixels, int32_t stride, int32_t columns, int32_t count, int32_t extent);

// A float pixel coordinate a surface can take: NaN becomes 0 and anything
// beyond a million pixels stops there.
float FinitePixel(float x);

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
