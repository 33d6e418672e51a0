#include "framework/graphics/ImageFile.h"

#include "framework/graphics/BitmapContext.h"

namespace Morvik {
namespace Graphics {

NativeImageRef LoadImageFile(const char* path)
{
    if (!path || !*path)
        return nullptr;
    NativeImageRef image = NativeImageCreateFromPNGFile(path);
    if (GetImageBitsPerPixel(image) != 24)
        return image;
    // 24-bit pictures are redrawn into a 32-bit context, so every picture
    // the framework draws has an alpha channel.
    NativeContextRef context = CreateBitmapContext(GetImageSize(image), 24);
    if (!context)
        return image;
    const Core::C2DSize size = GetImageSize(image);
    NativeContextDrawImage(context, {0, 0, static_cast<double>(size.cx), static_cast<double>(size.cy)}, image);
    NativeImageRelease(image);
    image = NativeContextCreateImage(context);
    NativeContextRelease(context);
    return image;
}

Core::C2DSize GetImageSize(NativeImageRef image)
{
    if (!image)
        return Core::C2DSize();
    return Core::C2DSize(static_cast<int32_t>(static_cast<float>(NativeImageGetWidth(image)) + 0.5f),
        static_cast<int32_t>(static_cast<float>(NativeImageGetHeight(image)) + 0.5f));
}

int GetImageBitsPerPixel(NativeImageRef image)
{
    return image ? NativeImageGetBitsPerPixel(image) : 0;
}

void ReleaseIfNotNull(NativeImageRef image)
{
    if (image)
        NativeImageRelease(image);
}

void ReleaseIfNotNull(NativeContextRef context)
{
    if (context)
        NativeContextRelease(context);
}

void ReleaseIfNotNull(NativeFontRef font)
{
    if (font)
        NativeFontRelease(font);
}

} // namespace Graphics
} // namespace Morvik
