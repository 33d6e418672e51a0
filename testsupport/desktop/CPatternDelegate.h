#pragma once
// A view delegate whose every pixel has a colour of its own, so pixels shown at the wrong place or copied with rows
// of the wrong length show as other colours.
#include <cstdint>

#include "platform/desktop/IViewDelegate.h"

class CPatternDelegate : public Platform::Desktop::IViewDelegate
{
public:
    // Paints the clip; counts the pixels painted.
    void Draw(Platform::Desktop::View&, const Platform::Desktop::DrawContext& c) override
    {
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x] = ColorAt(x, y);
        painted += int64_t(c.clip.width) * c.clip.height;
    }
    // The colour at a view point (0xAARRGGBB, opaque): the generation shows inside the changed area only.
    uint32_t ColorAt(int32_t x, int32_t y) const
    {
        const uint32_t shift = changed.Contains({x, y}) ? generation * 0x3F0000u : 0u;
        return 0xFF000000u | ((uint32_t(x) * 0x0301u + uint32_t(y) * 0x050700u + shift) & 0xFFFFFFu);
    }

    // Where a new generation changes the colours.
    Platform::Desktop::Rect changed;
    uint32_t generation = 0;
    int64_t painted = 0;
};
