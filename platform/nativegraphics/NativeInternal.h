#pragma once
// The objects behind the native drawing handles; shared by the stand-in's
// sources only.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/nativegraphics/NativeContext.h"

// Frees pixel memory from NativeAllocatePixels.
struct NativeFreePixels
{
    void operator()(uint8_t* pixels) const { std::free(pixels); }
};
using NativePixelsPtr = std::unique_ptr<uint8_t, NativeFreePixels>;

// Uninitialised memory for pixels, in huge pages when large; null when there is none.
NativePixelsPtr NativeAllocatePixels(size_t bytes);

struct NativeImage
{
    int32_t refs = 1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    // Premultiplied B, G, R, A, rows of bytesPerRow bytes, top row first: the
    // image's own pixels, a part of its parent's, or rows it borrows.
    const uint8_t* data = nullptr;
    int32_t bytesPerRow = 0;
    NativePixelsPtr owned;
    // The picture whose pixels a part shows; kept alive by the part.
    NativeImage* parent = nullptr;
    // A cairo view of the pixels, made on first draw.
    cairo_surface_t* surface = nullptr;
};

struct NativeFont
{
    int32_t refs = 1;
    cairo_font_face_t* face = nullptr;
    double size = 0.0;
    uint32_t traits = 0;
    std::string family;
};

// Adds a reference to a counted handle; a null handle passes through.
template <typename T>
T* NativeRetain(T* object)
{
    if (object)
        ++object->refs;
    return object;
}

// Drops a reference; true when it was the last one and the object must go.
template <typename T>
bool NativeDropRef(T* object)
{
    return object && --object->refs <= 0;
}

// The reference count of a handle, 0 for null.
template <typename T>
int32_t NativeRetainCount(const T* object)
{
    return object ? object->refs : 0;
}

// The cairo view of an image, made on first use.
cairo_surface_t* NativeImageGetSurface(NativeImageRef image);
// True when the text is valid UTF-8.
bool NativeIsValidUTF8(const char* text);
