#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "framework/foundation/core/CStopCheck.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace Graphics {

// Loads a picture file; null for a null or empty path or a file that cannot
// be read or decoded, with why in failure (a static text) when it is not
// null and the stop did not end it, and once stop answers yes (asked between
// the file's pieces and the picture's rows). A 24-bit picture comes back as
// 32 bits per pixel with alpha 255. The caller owns the reference.
NativeImageRef LoadImageFile(const char* path, const Core::CStopCheck& stop, const char** failure = nullptr);
// Width and height that a PNG file's header announces, read without decoding
// the picture; (0, 0) when the file has no such header.
Core::C2DSize ReadImageFileSize(const char* path);
// Width and height of the image; (0, 0) for null.
Core::C2DSize GetImageSize(NativeImageRef image);
// Bits per pixel of the image; 0 for null.
int GetImageBitsPerPixel(NativeImageRef image);
// Releases native images, contexts and fonts unless null.
void ReleaseIfNotNull(NativeImageRef image);
void ReleaseIfNotNull(NativeContextRef context);
void ReleaseIfNotNull(NativeFontRef font);

} // namespace Graphics
} // namespace Morvik
