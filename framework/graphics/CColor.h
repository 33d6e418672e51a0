#pragma once

#include <cstdint>

namespace Morvik {
namespace Graphics {

// An opaque colour: red, green and blue, 0 to 255 each.
class CColor
{
public:
    // The colour (r, g, b); black by default.
    CColor(uint8_t red = 0, uint8_t green = 0, uint8_t blue = 0) : r(red), g(green), b(blue) { }
    // True when all three components are equal.
    bool operator==(const CColor& other) const { return r == other.r && g == other.g && b == other.b; }
    // True when a component differs.
    bool operator!=(const CColor& other) const { return !(*this == other); }
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

} // namespace Graphics
} // namespace Morvik
