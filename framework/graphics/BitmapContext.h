#pragma once

#include <cstdint>

#include "framework/foundation/core/C2DSize.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace Graphics {

// Bytes per row of a context of the depth asked for (1 and 8 → grey, 16 →
// 5-5-5, 24 and 32 → 32-bit); 0 for another depth.
int32_t GetBitmapBytesPerRow(int32_t width, int32_t depth);
// A bitmap context with zeroed memory of its own (freed with the context's
// last reference), y-up; none for a zero size or another depth.
NativeContextRef CreateBitmapContext(const Core::C2DSize& size, int32_t depth);
// The same, flipped to top-left, y-down coordinates with upright text.
NativeContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int32_t depth);
// The pixel memory (null for null or a window context).
uint8_t* GetBitmapContextData(NativeContextRef context);
// Bits per pixel (0 for null).
int32_t GetBitmapContextBitsPerPixel(NativeContextRef context);
// Width and height ((0, 0) for null).
Core::C2DSize GetBitmapContextSize(NativeContextRef context);
// The context when it has pixel memory, else null.
NativeContextRef HasBitmapContextData(NativeContextRef context);

} // namespace Graphics
} // namespace Morvik
