#pragma once
// Stand-in for the images of Quartz 2D and the file decoding of ImageIO:
// immutable pictures, reference counted, decoded from PNG with libpng.
#include <cstddef>
#include <cstdint>

typedef struct NativeImage* NativeImageRef;

// The largest width or height a picture may have, and the most pixels it may
// have in all (64 MB decoded); larger ones are refused before anything is
// allocated.
constexpr int32_t kNativeImageMaxDimension = 16384;
constexpr int64_t kNativeImageMaxPixels = 4096LL * 4096;

// Bytes of a picture file, and chunks of one: a picture within the pixel cap
// stored uncompressed fits (4096 x 4096 with alpha: 67.2 MB in 8,200 chunks),
// and reading either costs the decoder under a second of one core (about
// 13 ns a stored byte, 0.1 us an empty chunk). Larger files are not read.
constexpr int64_t kNativeImageMaxFileBytes = 72LL * 1000 * 1000;
constexpr int64_t kNativeImageMaxChunks = 1 << 16;

// Whether a picture of that size is within the caps.
inline bool NativeImageSizeAllowed(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kNativeImageMaxDimension && height <= kNativeImageMaxDimension
        && width * height <= kNativeImageMaxPixels;
}

// Asked while a picture decodes: true once the work is to end.
typedef bool (*NativeStopProc)(void* context);

// Decodes a PNG file; null for a null or empty path, a missing, empty,
// truncated or corrupt file, a file that is not a regular one, and pictures
// and files beyond the caps, with why in failure (a static text) when it is
// not null and the stop did not end it. Palettes, low-bit grey and
// transparency are expanded; bits per pixel are 8 (grey), 16 (grey and
// alpha), 24 (colour) or 32 (colour and alpha). stop(context) is asked before
// each piece of the file is read (its chunks of 64 KiB together) and before
// each row: null once it answers true. A null stop decodes the whole file.
NativeImageRef NativeImageCreateFromPNGFile(
    const char* path, NativeStopProc stop, void* context, const char** failure = nullptr);
// The same from PNG bytes in memory, stop asked between pieces of them as
// between a file's.
NativeImageRef NativeImageCreateFromPNGData(
    const uint8_t* data, size_t size, NativeStopProc stop, void* context, const char** failure = nullptr);
// A picture from premultiplied B, G, R, A rows (copied), reporting the given
// bits per pixel; null for a size outside 1..the cap.
NativeImageRef NativeImageCreateFromBGRA(
    const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerRow, int32_t bitsPerPixel);
// The same over the rows without copying them: they must stay unchanged and
// alive as long as the picture does. Null unless the rows are whole aligned
// 4-byte words.
NativeImageRef NativeImageCreateWithBGRANoCopy(
    const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerRow, int32_t bitsPerPixel);
// The part of the image inside the rectangle (clipped to the image; pixel
// rows counted from the top); null when nothing is left. It shares the
// image's pixels and keeps the image alive.
NativeImageRef NativeImageCreateWithImageInRect(NativeImageRef image, double x, double y, double width, double height);
// The picture over the same pixels (shared, not copied) reporting other bits
// per pixel; it keeps the image alive. Null for null.
NativeImageRef NativeImageCreateCopyWithBitsPerPixel(NativeImageRef image, int32_t bitsPerPixel);
// Adds a reference; returns the image. Null is ignored.
NativeImageRef NativeImageRetain(NativeImageRef image);
// Drops a reference; the last one frees the image.
void NativeImageRelease(NativeImageRef image);
// The number of references (0 for null).
int32_t NativeImageGetRetainCount(NativeImageRef image);
// Width and height in pixels, and bits per pixel (0 for null).
int32_t NativeImageGetWidth(NativeImageRef image);
int32_t NativeImageGetHeight(NativeImageRef image);
int32_t NativeImageGetBitsPerPixel(NativeImageRef image);
// The premultiplied B, G, R, A rows of the picture (4 bytes per pixel, rows
// of NativeImageGetBytesPerRow bytes, top row first); null for null.
const uint8_t* NativeImageGetBGRA(NativeImageRef image);
int32_t NativeImageGetBytesPerRow(NativeImageRef image);
