#include "framework/graphics/ImageFile.h"

#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/core/Limits.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(Morvik::Limits::kPictureFileBytes == kNativeImageMaxFileBytes, "picture file bounds differ");

namespace Morvik {
namespace Graphics {

NativeImageRef LoadImageFile(const char* path, const Core::CStopCheck& stop, const char** failure)
{
    const Core::CStopPhase phase(stop, Core::EStopPhase::kPicture);
    NativeImageRef image = NativeImageCreateFromPNGFile(
        path, [](void* check) { return static_cast<const Core::CStopCheck*>(check)->IsAsked(); },
        const_cast<Core::CStopCheck*>(&stop), failure);
    if (GetImageBitsPerPixel(image) != 24)
        return image;
    // A 24-bit picture is decoded with alpha 255 already, so every picture the framework draws has an alpha channel:
    // it only reports 32 bits, over the same pixels.
    NativeImageRef opaque = NativeImageCreateCopyWithBitsPerPixel(image, 32);
    NativeImageRelease(image);
    return opaque;
}

Core::C2DSize ReadImageFileSize(const char* path)
{
    // The signature, then the first chunk, which must be the header: length,
    // "IHDR", width and height as big-endian 32-bit numbers.
    static const unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char head[24];
    // Regular files only: a named pipe is opened without waiting and not read.
    const int descriptor = path && *path ? open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    if (descriptor < 0)
        return Core::C2DSize();
    struct stat status;
    const bool read = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)
        && ::read(descriptor, head, sizeof(head)) == static_cast<ssize_t>(sizeof(head));
    close(descriptor);
    if (!read || std::memcmp(head, kSignature, sizeof(kSignature)) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
        return Core::C2DSize();
    auto number = [&head](int at) {
        return (uint32_t(head[at]) << 24) | (uint32_t(head[at + 1]) << 16) | (uint32_t(head[at + 2]) << 8)
            | uint32_t(head[at + 3]);
    };
    const uint32_t width = number(16), height = number(20);
    if (width > 0x7fffffff || height > 0x7fffffff)
        return Core::C2DSize();
    return Core::C2DSize(int32_t(width), int32_t(height));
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
