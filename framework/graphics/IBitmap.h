#pragma once

#include <cstdint>

#include "framework/foundation/core/C2DSize.h"
#include "platform/nativegraphics/NativeContext.h"

namespace Morvik {
namespace Graphics {

class IDrawSurface;
class IImage;
class IRGBPixelAccess;

// A pixel buffer: a bitmap context over memory the framework owns.
class IBitmap
{
public:
    // The bitmap context (null when none).
    virtual NativeContextRef GetNativeHandle() const = 0;
    // Width and height; (0, 0) without a context.
    virtual Core::C2DSize GetSize() const = 0;
    // Bits per pixel; 0 without a context.
    virtual int GetBitsPerPixel() const = 0;
    // The pixel memory, top row first; null without a context.
    virtual const uint8_t* GetData() const = 0;
    // The same, writable.
    virtual uint8_t* GetData() = 0;
    // A new software surface over the bitmap (the argument is unused; pass
    // 0); null without a context. The caller deletes the surface.
    virtual IDrawSurface* CreateDrawSurface(int unused) const = 0;
    // The same.
    virtual IDrawSurface* CreateDrawSurface(int unused) = 0;
    // Zeroes the pixel memory.
    virtual void Clear() = 0;
    // A new image over a snapshot of the pixels, owned by the caller.
    virtual IImage* CreateImage() const = 0;
    // A new pixel access for the bitmap's layout, owned by the caller; null
    // without pixel memory or for a depth other than 8, 16, 24 or 32.
    virtual IRGBPixelAccess* CreatePixelAccess() = 0;
    // The same.
    virtual IRGBPixelAccess* CreatePixelAccess() const = 0;
    // Destroys the bitmap object.
    virtual ~IBitmap() { }
};

} // namespace Graphics
} // namespace Morvik
