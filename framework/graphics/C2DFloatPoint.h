#pragma once

namespace Morvik {
namespace Core {

// A point at sub-pixel coordinates.
class C2DFloatPoint
{
public:
    // The point (x, y).
    C2DFloatPoint(float px = 0.0f, float py = 0.0f) : x(px), y(py) { }
    float x;
    float y;
};

} // namespace Core
} // namespace Morvik
