#include "framework/graphics/BitmapContext.h"

#include <cstdlib>
#include <cstring>

#include "framework/graphics/CDrawMemoryBudget.h"
#include "platform/nativegraphics/NativeMemory.h"

namespace Morvik {
namespace Graphics {

namespace {

// Pixel memory starts this far into its block, behind the count of its bytes: what the memory budget
// gets back when the context frees it. A whole cache line keeps the pixels aligned.
constexpr size_t kHeader = 64;

void FreePixels(void* data)
{
    uint8_t* block = static_cast<uint8_t*>(data) - kHeader;
    int64_t bytes = 0;
    std::memcpy(&bytes, block, sizeof(bytes));
    CDrawMemoryBudget::Give(bytes);
    std::free(block);
}

} // namespace

int32_t GetBitmapBytesPerRow(int32_t width, int32_t depth)
{
    const int64_t w = width;
    int64_t bytes = 0;
    switch (depth) {
    case 1:
    case 8: bytes = ((8 * w + 31) & ~int64_t(31)) >> 3; break;
    case 16: bytes = 2 * (w + (w & 1)); break;
    case 24:
    case 32: bytes = 4 * w; break;
    default: return 0;
    }
    return bytes > 0 && bytes <= INT32_MAX ? static_cast<int32_t>(bytes) : 0;
}

NativeContextRef CreateBitmapContext(const Core::C2DSize& size, int32_t depth)
{
    // Sizes beyond the cap are refused before anything is allocated.
    if (!NativeImageSizeAllowed(size.cx, size.cy))
        return nullptr;
    const int32_t bytesPerRow = GetBitmapBytesPerRow(size.cx, depth);
    if (bytesPerRow == 0)
        return nullptr;
    NativePixelFormat format = kNativePixelPremultipliedBGRA32;
    if (depth == 1 || depth == 8)
        format = kNativePixelGrey8;
    else if (depth == 16)
        format = kNativePixelX1RGB5;
    const size_t bytes = static_cast<size_t>(bytesPerRow) * static_cast<size_t>(size.cy);
    // Every bitmap's pixels come from what drawing's buffers may hold together.
    const int64_t charged = static_cast<int64_t>(bytes);
    if (!CDrawMemoryBudget::Take(charged))
        return nullptr;
    // Fresh large memory comes zeroed from the system, so calloc writes nothing; the pages are zeroed as the
    // drawing first touches them.
    uint8_t* block = static_cast<uint8_t*>(std::calloc(bytes + kHeader, 1));
    if (!block) {
        CDrawMemoryBudget::Give(charged);
        return nullptr;
    }
    std::memcpy(block, &charged, sizeof(charged));
    uint8_t* data = block + kHeader;
    NativeAdviseHugePages(data, bytes);
    return NativeContextCreateBitmapWithData(data, size.cx, size.cy, bytesPerRow, format, FreePixels);
}

NativeContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int32_t depth)
{
    NativeContextRef context = CreateBitmapContext(size, depth);
    if (context) {
        NativeContextSetTextMatrix(context, {1, 0, 0, -1, 0, 0});
        NativeContextTranslateCTM(context, 0, size.cy);
        NativeContextScaleCTM(context, 1, -1);
    }
    return context;
}

uint8_t* GetBitmapContextData(NativeContextRef context)
{
    return static_cast<uint8_t*>(NativeContextGetData(context));
}

int32_t GetBitmapContextBitsPerPixel(NativeContextRef context)
{
    return NativeContextGetBitsPerPixel(context);
}

Core::C2DSize GetBitmapContextSize(NativeContextRef context)
{
    return Core::C2DSize(NativeContextGetWidth(context), NativeContextGetHeight(context));
}

NativeContextRef HasBitmapContextData(NativeContextRef context)
{
    return GetBitmapContextData(context) ? context : nullptr;
}

} // namespace Graphics
} // namespace Morvik
