#pragma once
// Stand-in for the drawing contexts of Quartz 2D, over cairo. The context
// keeps Quartz's conventions, not cairo's: the base space is y-up with its
// origin at the bottom left, the current transformation and the clip bounds
// are read in user space, and an image is placed with its top row at the top
// (the larger y) of its rectangle. Objects are reference counted; Create and
// Copy functions hand out a reference the caller releases.
#include <cstdint>

#include "platform/nativegraphics/NativeImage.h"
#include "platform/nativegraphics/NativeFont.h"

typedef struct NativeContext* NativeContextRef;

// Pixel layouts of bitmap contexts; the memory always belongs to the caller.
enum NativePixelFormat : int32_t
{
    // One grey byte per pixel, no alpha.
    kNativePixelGrey8 = 0,
    // Little-endian 16-bit words: bits 10-14 red, 5-9 green, 0-4 blue, bit 15 unused.
    kNativePixelX1RGB5 = 1,
    // Bytes B, G, R, no alpha.
    kNativePixelBGR24 = 2,
    // Premultiplied bytes B, G, R, A (the little-endian word 0xAARRGGBB).
    kNativePixelPremultipliedBGRA32 = 3
};

// An affine transformation: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct NativeAffine
{
    double a, b, c, d, tx, ty;
};

// A rectangle in floating point.
struct NativeRect
{
    double x, y, width, height;
};

// A bitmap context over the caller's memory, or null when the size, the row
// length or the format does not fit. Its transformation starts as the
// identity in the y-up base space.
NativeContextRef NativeContextCreateBitmap(
    void* data, int32_t width, int32_t height, int32_t bytesPerRow, NativePixelFormat format);
// Called with the pixel memory when the context that owns it is freed.
typedef void (*NativeContextReleaseData)(void* data);
// A bitmap context as above that owns its memory: releaseData frees it when
// the last reference goes (also when creation fails).
NativeContextRef NativeContextCreateBitmapWithData(void* data, int32_t width, int32_t height, int32_t bytesPerRow,
    NativePixelFormat format, NativeContextReleaseData releaseData);
// A 32-bit window context over the caller's memory: it draws like a bitmap
// context but gives no access to its pixels (NativeContextGetData is null).
NativeContextRef NativeContextCreateWindow(void* data, int32_t width, int32_t height, int32_t bytesPerRow);
// Adds a reference; returns the context. Null is ignored.
NativeContextRef NativeContextRetain(NativeContextRef context);
// Drops a reference; the last one frees the context (never the pixel memory).
void NativeContextRelease(NativeContextRef context);
// The number of references (0 for null).
int32_t NativeContextGetRetainCount(NativeContextRef context);

// The pixel memory of a bitmap context; null for window contexts and null.
void* NativeContextGetData(NativeContextRef context);
// Width and height in pixels (0 for null).
int32_t NativeContextGetWidth(NativeContextRef context);
int32_t NativeContextGetHeight(NativeContextRef context);
// Bits per pixel: 8, 16, 24 or 32 (0 for null).
int32_t NativeContextGetBitsPerPixel(NativeContextRef context);
// Bytes per row (0 for null).
int32_t NativeContextGetBytesPerRow(NativeContextRef context);

// Pushes the graphics state: transformation, clip, colours, alpha, line
// width, anti-aliasing and text matrix.
void NativeContextSaveGState(NativeContextRef context);
// Pops the graphics state; a restore without a save is ignored.
void NativeContextRestoreGState(NativeContextRef context);

// The current transformation from user space to the y-up base space.
NativeAffine NativeContextGetCTM(NativeContextRef context);
// Appends a translation, a scale, a rotation (radians, counter-clockwise in
// y-up space) or a whole transformation to the current one.
void NativeContextTranslateCTM(NativeContextRef context, double tx, double ty);
void NativeContextScaleCTM(NativeContextRef context, double sx, double sy);
void NativeContextRotateCTM(NativeContextRef context, double radians);
void NativeContextConcatCTM(NativeContextRef context, const NativeAffine& transform);
// The matrix applied to glyphs before the transformation (identity at first).
void NativeContextSetTextMatrix(NativeContextRef context, const NativeAffine& matrix);
NativeAffine NativeContextGetTextMatrix(NativeContextRef context);

// Colours as components 0..1.
void NativeContextSetStrokeColor(NativeContextRef context, double r, double g, double b, double a);
void NativeContextSetFillColor(NativeContextRef context, double r, double g, double b, double a);
// Opacity multiplied into everything drawn (0..1).
void NativeContextSetAlpha(NativeContextRef context, double alpha);
// The opacity set last (1 for a null context).
double NativeContextGetAlpha(NativeContextRef context);
// Line width of strokes in user units (1 at first).
void NativeContextSetLineWidth(NativeContextRef context, double width);
// Anti-aliasing of shapes and text (on at first).
void NativeContextSetShouldAntialias(NativeContextRef context, bool antialias);

// Strokes the segment with the stroke colour and butt ends.
void NativeContextStrokeLineSegment(NativeContextRef context, double x0, double y0, double x1, double y1);
// Fills the rectangle with the fill colour.
void NativeContextFillRect(NativeContextRef context, const NativeRect& rect);
// Intersects the clip with the rectangle.
void NativeContextClipToRect(NativeContextRef context, const NativeRect& rect);
// The bounds of the clip in user space.
NativeRect NativeContextGetClipBoundingBox(NativeContextRef context);

// Draws the image scaled into the rectangle; its top row lies at the
// rectangle's larger y, so it comes out upright in an unflipped space.
void NativeContextDrawImage(NativeContextRef context, const NativeRect& rect, NativeImageRef image);
// Draws one line of UTF-8 text with its baseline origin at (x, y), glyphs
// through the text matrix, in the colour given; underlined on request.
void NativeContextShowText(NativeContextRef context, NativeFontRef font, const char* text, double x, double y, double r,
    double g, double b, double a, bool underline);

// A snapshot image of the context's pixels (a copy), or null.
NativeImageRef NativeContextCreateImage(NativeContextRef context);
