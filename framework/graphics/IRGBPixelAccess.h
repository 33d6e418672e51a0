#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace Graphics {

// Reads and writes single pixels of a bitmap as colours. No bounds are
// checked: callers pass points inside the bitmap.
class IRGBPixelAccess
{
public:
    // The colour of the pixel at origin + point.
    virtual CColor GetPixel(const Core::C2DPoint& point) const = 0;
    // Writes the pixel at origin + point.
    virtual void SetPixel(const Core::C2DPoint& point, const CColor& color) = 0;
    // Destroys the access object.
    virtual ~IRGBPixelAccess() { }
};

} // namespace Graphics
} // namespace Morvik
