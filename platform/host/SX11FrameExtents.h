#pragma once
#include <cstdint>

namespace PlugHost {

// What a window manager's frame adds on each side of a window's content (title bar, borders).
struct SX11FrameExtents
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    bool operator==(const SX11FrameExtents& other) const
    {
        return left == other.left && right == other.right && top == other.top && bottom == other.bottom;
    }
    bool operator!=(const SX11FrameExtents& other) const { return !(*this == other); }
};

} // namespace PlugHost
