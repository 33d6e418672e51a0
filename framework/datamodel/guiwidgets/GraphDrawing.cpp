#include "framework/datamodel/guiwidgets/GraphDrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/graphics/CBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

int32_t NearestPixel(double x)
{
    // A billion pixels is off every surface, and leaves room to add or
    // subtract extents without overflowing.
    const double limit = 1073741824.0;
    double r = std::trunc(x + 0.5);
    if (std::isnan(r))
        return 0;
    return int32_t(std::fmin(std::fmax(r, -limit), limit));
}

namespace {

// The sample pixel at of extent shows, of count samples.
int32_t BandOf(int32_t at, int32_t count, int32_t extent)
{
    return int32_t(int64_t(at) * count / extent);
}

} // namespace

int64_t EvaluationWork(const Math::IFunction& curve)
{
    return Core::CWorkBudget::OperationsWork(curve.GetEvaluationCost());
}

int64_t EvaluationWork(const Math::IBinaryFunction& surface)
{
    return Core::CWorkBudget::OperationsWork(surface.GetEvaluationCost());
}

void SpreadColumns(uint32_t* pixels, int32_t stride, int32_t rows, int32_t count, int32_t extent)
{
    if (count < 1 || count >= extent)
        return;
    // From the right: a pixel's band is never right of it, so no band is overwritten before it is read.
    for (int32_t row = 0; row < rows; ++row) {
        uint32_t* line = pixels + size_t(row) * size_t(stride);
        for (int32_t x = extent - 1; x >= 0; --x)
            line[x] = line[BandOf(x, count, extent)];
    }
}

void SpreadRows(uint32_t* pixels, int32_t stride, int32_t columns, int32_t count, int32_t extent)
{
    if (count < 1 || count >= extent)
        return;
    for (int32_t y = extent - 1; y >= 0; --y) {
        const int32_t band = BandOf(y, count, extent);
        if (band != y)
            std::copy_n(pixels + size_t(band) * size_t(stride), columns, pixels + size_t(y) * size_t(stride));
    }
}

float FinitePixel(float x)
{
    if (std::isnan(x))
        return 0.0f;
    return std::fmin(std::fmax(x, -1.0e6f), 1.0e6f);
}

bool AcceptSampleCount(double count, const char* what, int64_t limit)
{
    if (count <= double(limit))
        return true;
    static Core::CLimitNotice s_notice(Core::CLimitNotice::ERearm::kEachLoad);
    if (s_notice.Claim()) {
        char shown[32];
        std::snprintf(shown, sizeof(shown), "%g", count);
        const std::string head = std::string(what) + ": " + shown + " samples exceed the limit of ";
        Core::CLimitNotice::Tell(Core::CLimitNotice::Compose(head.c_str(), limit, ", nothing drawn"), nullptr);
    }
    return false;
}

int64_t LineWork(int64_t length)
{
    return std::max(kStrokeWork, length);
}

int64_t WorkPastStroke(double length)
{
    const double pixels = std::ceil(std::fabs(length));
    // NaN and short lines cost nothing more; positions are finite pixels, so a length stays far below 2^62.
    return pixels > double(kStrokeWork) ? int64_t(pixels) - kStrokeWork : 0;
}

bool TakeLineWork(int64_t work)
{
    return work <= 0 || Graphics::CFrameDrawBudget::TakeGraphWork(work);
}

bool ReserveBitmap(Graphics::CBitmap& bitmap, const Core::C2DSize& needed, const char* what)
{
    if (!AcceptSampleCount(double(needed.cx) * double(needed.cy), what, kMaxGraphBitmapPixels)
        || !AcceptSampleCount(double(std::max(needed.cx, needed.cy)), what, Limits::kPictureSide))
        return false;
    Core::C2DSize have = bitmap.GetSize();
    if (have.cx < needed.cx || have.cy < needed.cy)
        bitmap.Resize(needed);
    have = bitmap.GetSize();
    return have.cx >= needed.cx && have.cy >= needed.cy && bitmap.GetData() != nullptr;
}

bool TakeSamples(double count, const char* what, int64_t cost)
{
    if (!AcceptSampleCount(count, what))
        return false;
    // A count that is not a positive number draws nothing and costs nothing.
    const int64_t samples = count > 0 ? int64_t(count) : 0;
    return Graphics::CFrameDrawBudget::TakeGraphWork(samples * cost);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
