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
    bool stopped = false;
    // The chunks walked so far: where the next one's header starts in the bytes still to come (after the
    // signature), its header as far as it came, and how many there were.
    uint64_t toNextHeader = 8;
    uint8_t header[8] = {};
    size_t headerBytes = 0;
    int64_t chunks = 0;
    bool ended = false;
    // Why the bytes ended early, when it was not the stop.
    const char* refusal = nullptr;
};

// Walks the chunk headers in the piece just read: false once there are more than kNativeImageMaxChunks (each costs
// the decoder however empty it is: millions of them took seconds).
bool CountChunks(CReader& reader)
{
    const uint8_t* p = reader.piece;
    size_t left = reader.pieceSize;
    while (left > 0 && !reader.ended) {
        if (reader.toNextHeader > 0) {
            const size_t skip = static_cast<size_t>(std::min<uint64_t>(reader.toNextHeader, left));
            reader.toNextHeader -= skip;
            p += skip;
            left -= skip;
            continue;
        }
        const size_t take = std::min(sizeof reader.header - reader.headerBytes, left);
        std::memcpy(reader.header + reader.headerBytes, p, take);
        reader.headerBytes += take;
        p += take;
        left -= take;
        if (reader.headerBytes < sizeof reader.header)
            continue;
        if (++reader.chunks > kNativeImageMaxChunks)
            return false;
        const uint32_t length = (uint32_t(reader.header[0]) << 24) | (uint32_t(reader.header[1]) << 16)
            | (uint32_t(reader.header[2]) << 8) | uint32_t(reader.header[3]);
        reader.ended = std::memcmp(reader.header + 4, "IEND", 4) == 0;
        // The data and its check sum.
        reader.toNextHeader = uint64_t(length) + 4;
        reader.headerBytes = 0;
    }
    return true;
}

// Asks the stop, and keeps its yes: a stopped decode tells no failure, and nothing asks it again.
bool StopAsked(CReader& reader)
{
    reader.stopped = reader.stopped || (reader.stop && reader.stop(reader.context));
    return reader.stopped;
}

// The next piece read; false at the end or once the stop is asked.
bool ReadPiece(CReader& reader)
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
        reader.fileBytes += count;
        reader.piece = reader.room.data();
        reader.pieceSize = static_cast<size_t>(count);
        return true;
    }
}

// The next piece; false at the end, past the bounds of a picture file or once the stop is asked.
bool NextPiece(CReader& reader)
{
    if (!ReadPiece(reader))
        return false;
    // A file that grows while it is read still gets no further.
    if (reader.fileBytes > kNativeImageMaxFileBytes)
        reader.refusal = "larger than a picture file may be";
    else if (!CountChunks(reader))
        reader.refusal = "more chunks than a picture file may have";
    return !reader.refusal;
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
    const char* failure = nullptr;
};

// Why a decode failed, when failure is asked.
void Fail(const char** failure, const char* why)
{
    if (failure)
        *failure = why;
}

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

// Errors leave without a picture, saying only that the file is damaged: libpng's own texts vary by version.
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
    if (!NativeImageSizeAllowed(width, height)) {
        d.failure = "the picture has more pixels than a picture may have";
        return false;
    }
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
    if (!d.pixels || !d.rowPointers) {
        d.failure = "out of memory";
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        d.rowPointers[y] = d.pixels.get() + y * rowBytes;
    // Row by row (as the whole image would be read), the stop asked before each.
    CReader& reader = *static_cast<CReader*>(png_get_io_ptr(d.png));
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

// A stopped decode tells no failure: nothing is wrong with the file.
NativeImageRef Decode(CReader& reader, const char** failure)
{
    if (!NextPiece(reader) || reader.pieceSize < 8 || png_sig_cmp(reader.piece, 0, 8) != 0) {
        if (!reader.stopped)
            Fail(failure, reader.refusal ? reader.refusal : "not a PNG file");
        return nullptr;
    }
    CDecode d;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    if (!d.png) {
        Fail(failure, "out of memory");
        return nullptr;
    }
    d.info = png_create_info_struct(d.png);
    NativeImageRef image = nullptr;
    d.failure = d.info ? "a damaged or cut short PNG file" : "out of memory";
    if (d.info) {
        // The header's size is checked against the caps right after it is read, before anything is allocated
        // for it (NativeImageSizeAllowed), so that a picture too large says so rather than being called damaged.
        png_set_user_limits(d.png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
        png_set_read_fn(d.png, &reader, ReadBytes);
        if (DecodeRows(d))
            image = ImageFromRows(d);
    }
    png_destroy_read_struct(&d.png, d.info ? &d.info : nullptr, nullptr);
    std::free(d.rowPointers);
    if (!image && !reader.stopped)
        Fail(failure, reader.refusal ? reader.refusal : d.failure);
    return image;
}

} // namespace

NativeImageRef NativeImageCreateFromPNGData(
    const uint8_t* data, size_t size, NativeStopProc stop, void* context, const char** failure)
{
    if (!data) {
        Fail(failure, "not a PNG file");
        return nullptr;
    }
    CReader reader;
    reader.memory = data;
    reader.memorySize = size;
    reader.stop = stop;
    reader.context = context;
    return Decode(reader, failure);
}

NativeImageRef NativeImageCreateFromPNGFile(const char* path, NativeStopProc stop, void* context, const char** failure)
{
    if (!path || !*path) {
        Fail(failure, "no file named");
        return nullptr;
    }
    // Only a regular file is read: a named pipe is opened without waiting for a writer and never read.
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        Fail(failure, "cannot be opened");
        return nullptr;
    }
    NativeImageRef image = nullptr;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        Fail(failure, "not a regular file");
    else if (status.st_size > kNativeImageMaxFileBytes)
        Fail(failure, "larger than a picture file may be");
    else {
        CReader reader;
        reader.descriptor = descriptor;
        reader.stop = stop;
        reader.context = context;
        image = Decode(reader, failure);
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
