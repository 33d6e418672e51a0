#include "framework/graphics/BitmapContext.h"

#include <cstdlib>

#include "platform/nativegraphics/NativeMemory.h"

namespace Morvik {
namespace Graphics {

namespace {

void FreePixels(void* data)
{
    std::free(data);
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
    // Fresh large memory comes zeroed from the system, so calloc writes nothing; the pages are zeroed as the
    // drawing first touches them.
    void* data = std::calloc(bytes, 1);
    if (!data)
        return nullptr;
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
