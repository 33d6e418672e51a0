#pragma once

#include "framework/foundation/core/C2DSize.h"
#include "platform/nativegraphics/NativeImage.h"

namespace Morvik {
namespace Graphics {

// A picture that surfaces can draw.
class IImage
{
public:
    // The native image (null when there is none).
    virtual NativeImageRef GetNativeHandle() const = 0;
    // The same.
    virtual NativeImageRef GetNativeHandle() = 0;
    // Width and height in pixels; (0, 0) without a native image.
    virtual Core::C2DSize GetSize() const = 0;
    // Bits per pixel; 0 without a native image.
    virtual int GetBitsPerPixel() const = 0;
    // Destroys the image object.
    virtual ~IImage() { }
};

} // namespace Graphics
} // namespace Morvik
