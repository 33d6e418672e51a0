#pragma once
// The objects behind the native drawing handles; shared by the stand-in's
// sources only.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/nativegraphics/NativeContext.h"

struct NativeImage
{
    int32_t refs = 1;
    int32_t width = 0;
    int32_t height = 0;
    int32_t bitsPerPixel = 0;
    // Premultiplied B, G, R, A, rows of 4 · width bytes, top row first.
    std::vector<uint8_t> pixels;
    // A cairo view of the pixels, made on first draw.
    cairo_surface_t* surface = nullptr;
};

struct NativeFont
{
    int32_t refs = 1;
    cairo_font_face_t* face = nullptr;
    cairo_scaled_font_t* scaled = nullptr;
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
