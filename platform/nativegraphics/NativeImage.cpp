#include "platform/nativegraphics/NativeImage.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/nativegraphics/NativeInternal.h"
#include "platform/nativegraphics/NativeMemory.h"

namespace {

// Files larger than this are not pictures we load.
constexpr long kMaxFileBytes = 256L * 1024 * 1024;

// The bytes of a picture are read a piece of this many at a time: the stop is asked between pieces.
constexpr size_t kPieceBytes = 64 * 1024;

// The PNG bytes libpng asks for, a piece at a time: from bytes in memory, or read from a file (never the whole file
// at once: one of empty chunks is large and costs libpng nothing but the walk).
struct CReader
{
    // In memory: the bytes, and how far the pieces have come.
    const uint8_t* memory = nullptr;
    size_t memorySize = 0;
    size_t memoryTaken = 0;
    // From a file: its descriptor, the piece's room and the bytes read so far.
    int descriptor = -1;
    std::vector<uint8_t> room;
    long fileBytes = 0;
    // The piece libpng reads from now.
    const uint8_t* piece = nullptr;
    size_t pieceSize = 0;
    size_t offset = 0;
    NativeStopProc stop = nullptr;
    void* context = nullptr;
};

bool StopAsked(const CReader& reader)
{
    return reader.stop && reader.stop(reader.context);
}

// The next piece; false at the end, past kMaxFileBytes or once the stop is asked.
bool NextPiece(CReader& reader)
{
    if (StopAsked(reader))
        return false;
    reader.offset = 0;
    if (reader.descriptor < 0) {
        reader.piece = reader.memory + reader.memoryTaken;
        reader.pieceSize = std::min(kPieceBytes, reader.memorySize - reader.memoryTaken);
        reader.memoryTaken += reader.pieceSize;
        return reader.pieceSize > 0;
    }
    reader.room.resize(kPieceBytes);
    for (;;) {
        const ssize_t count = ::read(reader.descriptor, reader.room.data(), reader.room.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        // A file that grows while it is read still gets no further.
        reader.fileBytes += count;
        reader.piece = reader.room.data();
        reader.pieceSize = static_cast<size_t>(count);
        return reader.fileBytes <= kMaxFileBytes;
    }
}

// Everything the decoder allocates, kept outside the frame that longjmp leaves.
struct CDecode
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    NativePixelsPtr pixels;
    png_bytep* rowPointers = nullptr;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int channels = 0;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    CReader& reader = *static_cast<CReader*>(png_get_io_ptr(png));
    while (count > 0) {
        if (reader.offset == reader.pieceSize && !NextPiece(reader))
            png_error(png, "truncated or stopped");
        const size_t part = std::min(count, reader.pieceSize - reader.offset);
        std::memcpy(out, reader.piece + reader.offset, part);
        reader.offset += part;
        out += part;
        count -= part;
    }
}

// Errors leave silently: a bad file just gives no picture.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp)
{
}

// The channels of the file once palettes, low-bit grey and transparency are expanded.
int ExpandedChannels(png_structp png, png_infop info, int colorType)
{
    const bool colour = (colorType & PNG_COLOR_MASK_COLOR) || colorType == PNG_COLOR_TYPE_PALETTE;
    const bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
    return (colour ? 3 : 1) + (alpha ? 1 : 0);
}

// libpng writes B, G, R, A rows straight into the picture's own memory.
bool DecodeRows(CDecode& d)
{
    if (setjmp(png_jmpbuf(d.png)))
        return false;
    png_read_info(d.png, d.info);
    png_uint_32 width = 0, height = 0;
    int depth = 0, colorType = 0;
    png_get_IHDR(d.png, d.info, &width, &height, &depth, &colorType, nullptr, nullptr, nullptr);
    if (!NativeImageSizeAllowed(width, height))
        return false;
    d.channels = ExpandedChannels(d.png, d.info, colorType);
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(d.png);
    const int passes = png_set_interlace_handling(d.png);
    png_read_update_info(d.png, d.info);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (png_get_channels(d.png, d.info) != 4 || png_get_rowbytes(d.png, d.info) != rowBytes)
        return false;
    d.pixels = NativeAllocatePixels(rowBytes * height);
    d.rowPointers = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!d.pixels || !d.rowPointers)
        return false;
    for (png_uint_32 y = 0; y < height; ++y)
        d.rowPointers[y] = d.pixels.get() + y * rowBytes;
    // Row by row (as the whole image would be read), the stop asked before each.
    const CReader& reader = *static_cast<const CReader*>(png_get_io_ptr(d.png));
    for (int pass = 0; pass < passes; ++pass) {
        for (png_uint_32 y = 0; y < height; ++y) {
            if (StopAsked(reader))
                return false;
            png_read_row(d.png, d.rowPointers[y], nullptr);
        }
    }
    // A file cut short after its pixel data is still a damaged file.
    png_read_end(d.png, nullptr);
    d.width = width;
    d.height = height;
    return true;
}

uint8_t Premultiply(uint8_t c, uint8_t a)
{
    return static_cast<uint8_t>((c * a + 127) / 255);
}

// Opaque pixels, most of most pictures, are already premultiplied.
void PremultiplyInPlace(uint8_t* p, size_t count)
{
    for (uint8_t* end = p + 4 * count; p != end; p += 4) {
        const uint8_t a = p[3];
        if (a == 255)
            continue;
        p[0] = Premultiply(p[0], a);
        p[1] = Premultiply(p[1], a);
        p[2] = Premultiply(p[2], a);
    }
}

NativeImage* NewImage(int32_t width, int32_t height, int32_t bitsPerPixel)
{
    NativeImage* image = new NativeImage;
    image->width = width;
    image->height = height;
    image->bitsPerPixel = bitsPerPixel;
    return image;
}

NativeImageRef ImageFromRows(CDecode& d)
{
    PremultiplyInPlace(d.pixels.get(), static_cast<size_t>(d.width) * d.height);
    NativeImage* image = NewImage(static_cast<int32_t>(d.width), static_cast<int32_t>(d.height), 8 * d.channels);
    image->data = d.pixels.get();
    image->bytesPerRow = image->width * 4;
    image->owned = std::move(d.pixels);
    return image;
}

} // namespace

NativePixelsPtr NativeAllocatePixels(size_t bytes)
{
    uint8_t* pixels = static_cast<uint8_t*>(std::malloc(bytes ? bytes : 1));
    NativeAdviseHugePages(pixels, bytes);
    return NativePixelsPtr(pixels);
}

namespace {

NativeImageRef Decode(CReader& reader)
{
    if (!NextPiece(reader) || reader.pieceSize < 8 || png_sig_cmp(reader.piece, 0, 8) != 0)
        return nullptr;
    CDecode d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!d.png)
        return nullptr;
    d.info = png_create_info_struct(d.png);
    NativeImageRef image = nullptr;
    if (d.info) {
        png_set_user_limits(d.png, kNativeImageMaxDimension, kNativeImageMaxDimension);
        png_set_read_fn(d.png, &reader, ReadBytes);
        if (DecodeRows(d))
            image = ImageFromRows(d);
    }
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    std::free(d.rowPointers);
    return image;
}

} // namespace

NativeImageRef NativeImageCreateFromPNGData(const uint8_t* data, size_t size, NativeStopProc stop, void* context)
{
    if (!data)
        return nullptr;
    CReader reader;
    reader.memory = data;
    reader.memorySize = size;
    reader.stop = stop;
    reader.context = context;
    return Decode(reader);
}

NativeImageRef NativeImageCreateFromPNGFile(const char* path, NativeStopProc stop, void* context)
{
    if (!path || !*path)
        return nullptr;
    // Only a regular file is read: a named pipe is opened without waiting for a writer and never read.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return nullptr;
    NativeImageRef image = nullptr;
    struct stat status;
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0
        && status.st_size <= kMaxFileBytes) {
        CReader reader;
        reader.descriptor = descriptor;
        reader.stop = stop;
        reader.context = context;
        image = Decode(reader);
    }
    ::close(descriptor);
    return image;
}

NativeImageRef NativeImageCreateFromBGRA(
    const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerRow, int32_t bitsPerPixel)
{
    if (!pixels || !NativeImageSizeAllowed(width, height) || bytesPerRow < 4 * width)
        return nullptr;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    NativePixelsPtr owned = NativeAllocatePixels(rowBytes * height);
    if (!owned)
        return nullptr;
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(owned.get() + y * rowBytes, pixels + static_cast<size_t>(y) * bytesPerRow, rowBytes);
    NativeImage* image = NewImage(width, height, bitsPerPixel);
    image->data = owned.get();
    image->bytesPerRow = static_cast<int32_t>(rowBytes);
    image->owned = std::move(owned);
    return image;
}

NativeImageRef NativeImageCreateWithBGRANoCopy(
    const uint8_t* pixels, int32_t width, int32_t height, int32_t bytesPerRow, int32_t bitsPerPixel)
{
    // cairo draws from whole words only; other rows could not be drawn at all.
    if (!pixels || !NativeImageSizeAllowed(width, height) || bytesPerRow < 4 * width || bytesPerRow % 4 != 0
        || reinterpret_cast<uintptr_t>(pixels) % 4 != 0)
        return nullptr;
    NativeImage* image = NewImage(width, height, bitsPerPixel);
    image->data = pixels;
    image->bytesPerRow = bytesPerRow;
    return image;
}

NativeImageRef NativeImageCreateWithImageInRect(NativeImageRef image, double x, double y, double width, double height)
{
    if (!image || !(width > 0.0) || !(height > 0.0))
        return nullptr;
    // The integral rectangle around the request, clipped to the picture.
    const double left = std::fmax(std::floor(x), 0.0);
    const double top = std::fmax(std::floor(y), 0.0);
    const double right = std::fmin(std::ceil(x + width), static_cast<double>(image->width));
    const double bottom = std::fmin(std::ceil(y + height), static_cast<double>(image->height));
    if (!(right > left) || !(bottom > top))
        return nullptr;
    const int32_t x0 = static_cast<int32_t>(left);
    const int32_t y0 = static_cast<int32_t>(top);
    // Pictures never change, so a part shares its parent's pixels: a frame of a film strip costs no copy.
    NativeImage* part = NativeImageCreateWithBGRANoCopy(
        image->data + static_cast<size_t>(y0) * image->bytesPerRow + static_cast<size_t>(x0) * 4,
        static_cast<int32_t>(right) - x0, static_cast<int32_t>(bottom) - y0, image->bytesPerRow, image->bitsPerPixel);
    if (part)
        part->parent = NativeImageRetain(image);
    return part;
}

NativeImageRef NativeImageCreateCopyWithBitsPerPixel(NativeImageRef image, int32_t bitsPerPixel)
{
    NativeImageRef copy = image ? NativeImageCreateWithImageInRect(image, 0, 0, image->width, image->height) : nullptr;
    if (copy)
        copy->bitsPerPixel = bitsPerPixel;
    return copy;
}

NativeImageRef NativeImageRetain(NativeImageRef image)
{
    return NativeRetain(image);
}

void NativeImageRelease(NativeImageRef image)
{
    if (!NativeDropRef(image))
        return;
    if (image->surface)
        cairo_surface_destroy(image->surface);
    NativeImageRelease(image->parent);
    delete image;
}

int32_t NativeImageGetRetainCount(NativeImageRef image)
{
    return NativeRetainCount(image);
}
int32_t NativeImageGetWidth(NativeImageRef image)
{
    return image ? image->width : 0;
}
int32_t NativeImageGetHeight(NativeImageRef image)
{
    return image ? image->height : 0;
}
int32_t NativeImageGetBitsPerPixel(NativeImageRef image)
{
    return image ? image->bitsPerPixel : 0;
}
const uint8_t* NativeImageGetBGRA(NativeImageRef image)
{
    return image ? image->data : nullptr;
}
int32_t NativeImageGetBytesPerRow(NativeImageRef image)
{
    return image ? image->bytesPerRow : 0;
}

cairo_surface_t* NativeImageGetSurface(NativeImageRef image)
{
    if (!image)
        return nullptr;
    if (!image->surface)
        // cairo only reads a source surface.
        image->surface = cairo_image_surface_create_for_data(
            const_cast<uint8_t*>(image->data), CAIRO_FORMAT_ARGB32, image->width, image->height, image->bytesPerRow);
    return image->surface;
}
