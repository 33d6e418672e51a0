#pragma once

#include <cstdint>

namespace Morvik {
namespace Core {

// An integer width and height in pixels.
class C2DSize
{
public:
    // The size cx by cy.
    C2DSize(int32_t cx = 0, int32_t cy = 0);

    // Stores both dimensions.
    void Set(int32_t cx, int32_t cy);
    // True when both dimensions are equal.
    bool operator==(const C2DSize& other) const;
    // True when either dimension differs.
    bool operator!=(const C2DSize& other) const;

    int32_t cx;
    int32_t cy;
};

} // namespace Core
} // namespace Morvik
