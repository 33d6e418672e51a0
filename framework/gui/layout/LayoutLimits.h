#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/Limits.h"
#include "platform/nativegraphics/NativeImage.h"

#include <cmath>

namespace Morvik {
namespace Layout {

// Limits of the layout arithmetic. A widget's buffers follow its cell's size
// and skins set sizes, margins and positions freely: cells keep them within
// these bounds so no input can ask for more memory or overflow a sum.

// Largest width or height of a cell (that of a picture), and largest magnitude
// of a margin, a spacing or a position.
const int kMaxExtent = Limits::kPictureSide;
// Largest area of a cell (the pixels of the largest picture).
const long long kMaxArea = Limits::kPicturePixels;
// The platform decodes pictures within the same bounds.
static_assert(kMaxExtent == kNativeImageMaxDimension && kMaxArea == kNativeImageMaxPixels, "picture bounds differ");
// Largest magnitude of a coordinate worked out from many cells.
const int kMaxCoordinate = Limits::kLayoutCoordinate;

// A margin, spacing or position within +-kMaxExtent.
inline int LimitLength(int value)
{
    return value > kMaxExtent ? kMaxExtent : value < -kMaxExtent ? -kMaxExtent : value;
}

// A sum worked out in 64 bits, within +-kMaxCoordinate.
inline int Saturate(long long value)
{
    return static_cast<int>(value > kMaxCoordinate ? kMaxCoordinate
            : value < -kMaxCoordinate              ? -kMaxCoordinate
                                                   : value);
}

// A real length or offset truncated within +-kMaxCoordinate (NaN as 0).
inline int SaturateReal(double value)
{
    if (!(value == value))
        return 0;
    return Saturate(static_cast<long long>(std::fmax(std::fmin(value, kMaxCoordinate), -kMaxCoordinate)));
}

// A size within kMaxExtent per side and kMaxArea in all; a larger area keeps
// its proportions. Negative sides are left as they are.
inline Core::C2DSize LimitSize(const Core::C2DSize& size)
{
    long long cx = size.cx > kMaxExtent ? kMaxExtent : size.cx;
    long long cy = size.cy > kMaxExtent ? kMaxExtent : size.cy;
    if (cx > 0 && cy > 0 && cx * cy > kMaxArea) {
        const double scale = std::sqrt(static_cast<double>(kMaxArea) / static_cast<double>(cx * cy));
        cx = static_cast<long long>(static_cast<double>(cx) * scale);
        cy = static_cast<long long>(static_cast<double>(cy) * scale);
    }
    return Core::C2DSize(static_cast<int32_t>(cx), static_cast<int32_t>(cy));
}

} // namespace Layout
} // namespace Morvik
