#pragma once

#include <cstdint>

namespace Morvik {
namespace Graphics {

// How a text is laid out in a rectangle.
class CTextFormat
{
public:
    // Bits of the flags word.
    enum
    {
        kSingleLine = 1,
        kWordBreak = 2
    };
    // Vertical alignments.
    enum
    {
        kTop = 0,
        kVCenter = 1,
        kBottom = 2
    };
    // Horizontal alignments.
    enum
    {
        kLeft = 0,
        kHCenter = 1,
        kRight = 2
    };

    // The format from its three values; single line, centred both ways by default.
    CTextFormat(int32_t textFlags = kSingleLine, int32_t vertical = kVCenter, int32_t horizontal = kHCenter)
        : flags(textFlags), vAlign(vertical), hAlign(horizontal)
    {
    }
    // True when all three values are equal.
    bool operator==(const CTextFormat& other) const
    {
        return flags == other.flags && vAlign == other.vAlign && hAlign == other.hAlign;
    }
    // True when a value differs.
    bool operator!=(const CTextFormat& other) const { return !(*this == other); }

    int32_t flags;
    int32_t vAlign;
    int32_t hAlign;
};

} // namespace Graphics
} // namespace Morvik
