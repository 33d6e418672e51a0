/*
 * Builds small PNG files and solid images for the graphics tests, and gives them listeners and a
 * drawing surface that remember what they were told. Picture bytes flow from EncodePNG through
 * WriteFile to a path in the scratch folder, and PNGTelling alters such bytes in memory to claim
 * other dimensions. The recorders only append or count, so a test makes a fresh one or compares
 * totals. The operators at the end let GoogleTest compare rectangles and print rectangles, sizes
 * and points when a check fails.
 */
#pragma once

#include <png.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/TIArgCommand.h"
#include "framework/graphics/IBitmap.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/IImage.h"
#include "framework/graphics/CSharedImage.h"
#include "platform/nativegraphics/NativeImage.h"
#include "testsupport/core/CTempFolder.h"

namespace GraphicsTest {

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;

// A path in this process's scratch folder, removed at exit.
inline std::string TempPath(const std::string& name)
{
    // Made by the first call and shared by later ones, so the same name gives the same path and a
    // second write to it replaces the first file.
    static const CTempFolder folder("graphics");
    return folder.Path(name);
}

// Sends what libpng writes into the byte vector.
inline void WriteToVector(png_structp png, std::vector<uint8_t>* out)
{
    // libpng keeps only the address of the vector, so out must outlive the last write made through
    // png.
    png_set_write_fn(
        png, out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
}

// Writes a PNG of 8-bit channels (1 grey, 2 grey+alpha, 3 RGB, 4 RGBA).
inline std::vector<uint8_t> EncodePNG(int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    // pixels must hold width * height * channels bytes, packed without row padding, top row first.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    WriteToVector(png, &out);
    // Entry 0 is a filler so that the channel count is itself the index; channels must be 1 to 4,
    // as nothing checks it.
    static const int kTypes[]
        = {0, PNG_COLOR_TYPE_GRAY, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_COLOR_TYPE_RGB, PNG_COLOR_TYPE_RGB_ALPHA};
    png_set_IHDR(png, info, width, height, 8, kTypes[channels], PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Row y starts y * width * channels bytes in: for 2 x 2 RGB, row 1 starts at byte 6.
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(pixels.data() + y * width * channels));
    // This writes the closing chunk, so out is a whole PNG only from here on.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The checksum of a PNG chunk (CRC-32 of its type and data).
inline uint32_t ChunkChecksum(const uint8_t* bytes, size_t count)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc ^= bytes[i];
        // Subtracting the low bit from 0 gives a mask, all ones for 1 and zero for 0, so the
        // polynomial is mixed in only when the bit shifted out was set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xFFFFFFFFu;
}

// A PNG of one pixel whose header (its checksum mended) tells width x height pixels.
inline std::vector<uint8_t> PNGTelling(uint32_t width, uint32_t height)
{
    // Only the header will lie about the size; the data behind it stays that of one RGB pixel, so
    // a decoder that gets past the header finds too little.
    std::vector<uint8_t> bytes = EncodePNG(1, 1, 3, {1, 2, 3});
    // The width lies at byte 16, after the signature (8), the chunk's length (4) and its type (4),
    // and the height at byte 20. Both are stored high byte first: 16000 is 0x3E80, so bytes 16 to
    // 19 become 00 00 3E 80.
    for (int i = 0; i < 4; ++i) {
        bytes[16 + static_cast<size_t>(i)] = static_cast<uint8_t>(width >> (24 - 8 * i));
        bytes[20 + static_cast<size_t>(i)] = static_cast<uint8_t>(height >> (24 - 8 * i));
    }
    // The checksum covers the 4 bytes of type and 13 of data from byte 12, so it ends at byte 29,
    // where the result goes. It must be taken after both sides are written, or a reader would
    // refuse the header for its checksum and not for its size.
    const uint32_t crc = ChunkChecksum(bytes.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        bytes[29 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (24 - 8 * i));
    return bytes;
}

// Returns void because a fatal GoogleTest assertion needs that. Such a failure leaves only this
// function: WritePNG still returns the path, and the test goes on. An empty vector makes an empty
// file.
inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// Writes a PNG file and returns its path.
inline std::string WritePNG(
    const std::string& name, int width, int height, int channels, const std::vector<uint8_t>& pixels)
{
    const std::string path = TempPath(name);
    WriteFile(path, EncodePNG(width, height, channels, pixels));
    return path;
}

// A w × h RGBA picture of one colour.
inline std::string WriteSolidPNG(
    const std::string& name, int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255)
{
    // A zero or negative product gives no pixels at all; 3 x 2 gives 24 bytes.
    std::vector<uint8_t> pixels(size_t(std::max(0, width * height)) * 4);
    // PNG alpha is straight, so the colour goes in as given, not multiplied by a.
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    return WritePNG(name, width, height, 4, pixels);
}

// The 32-bit word of a pixel of a 32-bit bitmap.
inline uint32_t Word(const Morvik::Graphics::IBitmap& bitmap, int x, int y)
{
    // Rows are taken to be packed, width words each, and x and y are not checked against the size.
    const uint32_t* words = reinterpret_cast<const uint32_t*>(bitmap.GetData());
    return words[y * bitmap.GetSize().cx + x];
}

// A w × h picture of one premultiplied word, white unless told.
inline Morvik::Graphics::CSharedImage* Solid(int width, int height, uint32_t word = 0xFFFFFFFFu)
{
    // The word has alpha in its top byte, and its colours must already be multiplied by it: white
    // at alpha 0x80 is 0x80808080. The caller owns the returned image.
    std::vector<uint32_t> words(width * height, word);
    return new Morvik::Graphics::CSharedImage(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), width, height, width * 4, 32));
}

// One image call a recording surface saw.
struct CImageCall
{
    C2DPoint source;
    C2DPoint destination;
    C2DSize size;
    // -1 for a draw through DrawImage, which takes no alpha; otherwise the 0 to 255 given to
    // DrawImageAlpha.
    int alpha;
    // Not owned: good for telling which image was drawn, and to be followed only while that image
    // lives.
    const Morvik::Graphics::IImage* image;
};

// A surface that records image draws and fills and does nothing else.
class CRecordingSurface : public Morvik::Graphics::IDrawSurface
{
public:
    std::vector<CImageCall> images;
    std::vector<C2DRectangle> fills;
    // The source rectangles of plain and alpha bitmap draws together, in call order; destinations
    // are not kept.
    std::vector<C2DRectangle> bitmaps;
    // How many of the entries in bitmaps came with an alpha.
    int alphaBitmaps = 0;

    NativeContextRef GetNativeHandle() override { return nullptr; }
    void SetColor(const Morvik::Graphics::CColor&) override { }
    void SetPenStyle(int) override { }
    void DrawLine(const C2DPoint&, const C2DPoint&) override { }
    void DrawPolyline(const C2DPoint*, int) override { }
    void DrawPoint(const C2DPoint&) override { }
    void DrawPoints(const C2DPoint*, int) override { }
    void DrawRect(const C2DRectangle&) override { }
    void DrawLine(const Morvik::Core::C2DFloatPoint&, const Morvik::Core::C2DFloatPoint&) override { }
    void DrawPolyline(const Morvik::Core::C2DFloatPoint*, int) override { }
    void DrawPoint(const Morvik::Core::C2DFloatPoint&) override { }
    void DrawPoints(const Morvik::Core::C2DFloatPoint*, int) override { }
    void SetFillColor(const Morvik::Graphics::CColor&) override { }
    void FillRect(const C2DRectangle& r) override { fills.push_back(r); }
    void DrawImage(Morvik::Graphics::IImage& image, const C2DPoint& source, const C2DPoint& destination,
        const C2DSize& size) override
    {
        images.push_back({source, destination, size, -1, &image});
    }
    void DrawImageAlpha(Morvik::Graphics::IImage& image, const C2DPoint& source, const C2DPoint& destination,
        const C2DSize& size, uint8_t alpha) override
    {
        images.push_back({source, destination, size, alpha, &image});
    }
    // Reports success but records nothing, so a caller takes the stretched draw as done and a test
    // cannot see it here.
    bool DrawImageStretched(Morvik::Graphics::IImage&, const C2DRectangle&, const C2DRectangle&) override
    {
        return true;
    }
    void DrawBitmap(Morvik::Graphics::IBitmap&, const C2DPoint& source, const C2DPoint&, const C2DSize& size) override
    {
        bitmaps.push_back(C2DRectangle(source, size));
    }
    void DrawBitmapAlpha(
        Morvik::Graphics::IBitmap&, const C2DPoint& source, const C2DPoint&, const C2DSize& size, uint8_t) override
    {
        bitmaps.push_back(C2DRectangle(source, size));
        ++alphaBitmaps;
    }
    void DrawBitmapStretched(Morvik::Graphics::IBitmap&, const C2DRectangle&, const C2DRectangle&) override { }
    void DrawImageLayer(Morvik::Graphics::IImage&, const C2DPoint&) override { }
    void DrawImageLayerAlpha(Morvik::Graphics::IImage&, const C2DPoint&, uint8_t) override { }
    void DrawImageLayerInRect(Morvik::Graphics::IImage&, const C2DRectangle&) override { }
    void DrawText(const char*, const C2DPoint&) override { }
    void DrawText(const char*, const C2DRectangle&, const Morvik::Graphics::CTextFormat&) override { }
    void SetFont(const Morvik::Graphics::IFont&) override { }
    void SetTextBackgroundTransparent(bool) override { }
    C2DSize MeasureText(const char*) override { return C2DSize(); }
    C2DSize MeasureText(const char*, const Morvik::Graphics::CTextFormat&, int) override { return C2DSize(); }
    // Offsets and clips are dropped, so the recorded coordinates are just those the caller passed,
    // and GetOrigin and GetClipBox answer the same whatever was set before.
    void Translate(const C2DPoint&) override { }
    C2DPoint GetOrigin() override { return C2DPoint(); }
    C2DRectangle GetClipBox() override { return C2DRectangle(); }
    void ClipToRect(const C2DRectangle&) override { }
    void ScaleOpacity(uint8_t) override { }
    void SaveState() override { }
    void RestoreState() override { }
    Morvik::Graphics::IBitmap* GetBitmap() override { return nullptr; }
    const Morvik::Graphics::IBitmap* GetBitmap() const override { return nullptr; }
};

// Counts the notifications of an event.
class CCounter : public virtual Morvik::Core::ICommand
{
public:
    // Never reset here, so a test compares running totals: three effective changes to a watched
    // description read 3.
    int count = 0;
    void Execute() override { ++count; }
};

// Records the rectangles of redraw events.
class CRedrawRecorder : public virtual Morvik::Core::TIArgCommand<const C2DRectangle&>
{
public:
    // Copies in order of arrival, with repeated rectangles kept and none merged.
    std::vector<C2DRectangle> rects;
    void Execute(const C2DRectangle& r) override { rects.push_back(r); }
};

} // namespace GraphicsTest

namespace Morvik {
namespace Core {
// Placed in the namespace of the compared types because GoogleTest's templates find operators
// through their arguments' namespace; in GraphicsTest they would not be found.
inline bool operator==(const C2DRectangle& a, const C2DRectangle& b)
{
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}
// Position first, then size: a 30 x 40 rectangle at 1, 2 prints as (1, 2, 30, 40).
inline std::ostream& operator<<(std::ostream& os, const C2DRectangle& r)
{
    return os << "(" << r.x << ", " << r.y << ", " << r.cx << ", " << r.cy << ")";
}
inline std::ostream& operator<<(std::ostream& os, const C2DSize& s)
{
    return os << "(" << s.cx << ", " << s.cy << ")";
}
inline std::ostream& operator<<(std::ostream& os, const C2DPoint& p)
{
    return os << "(" << p.x << ", " << p.y << ")";
}
} // namespace Core
} // namespace Morvik
