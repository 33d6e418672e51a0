#pragma once

#include "framework/graphics/CSharedBitmap.h"

namespace Morvik {
namespace Graphics {

// A bitmap of its own pixel memory of a given size and depth.
class CDIBBitmap : public CSharedBitmap
{
public:
    // Zeroed pixels of the size and depth (1 and 8 give 8-bit grey, 16 gives
    // 5-5-5, 24 and 32 give 32-bit); none for a zero size or another depth.
    CDIBBitmap(const Core::C2DSize& size, int depth);

    // The context's depth, or the depth asked for while there is no context.
    int GetBitsPerPixel() const override;

private:
    mutable int m_depth;
};

} // namespace Graphics
} // namespace Morvik
