#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFont.h"
#include "framework/graphics/CFontManager.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CImageGraphics.h"
#include "framework/graphics/CSharedFont.h"
#include "framework/graphics/CMultiFilmStripDrawer.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/ImageFile.h"
#include "testsupport/core/CTempFolder.h"

namespace {

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;
using namespace Morvik::Graphics;

void SoftwareFill(benchmark::State& state)
{
    CDIBBitmap bitmap(C2DSize(512, 512), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->SetFillColor(CColor(10, 200, 30));
    for (auto _ : state) {
        surface->FillRect(C2DRectangle(0, 0, 512, 512));
        benchmark::DoNotOptimize(bitmap.GetData()[0]);
    }
}
BENCHMARK(SoftwareFill);

void AlphaBlit(benchmark::State& state)
{
    CDIBBitmap source(C2DSize(512, 512), 32);
    CDIBBitmap target(C2DSize(512, 512), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    for (auto _ : state) {
        surface->DrawBitmapAlpha(source, C2DPoint(), C2DPoint(), C2DSize(512, 512), 128);
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
}
BENCHMARK(AlphaBlit);

// A 256 × 256 colour picture with alpha, written once and removed at exit.
std::string PictureFile()
{
    static const CTempFolder folder("graphics-benchmark");
    static const std::string path = [] {
        const std::string p = folder.Path("picture.png");
        FILE* f = std::fopen(p.c_str(), "wb");
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, f);
        png_set_IHDR(png, info, 256, 256, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
            PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<uint8_t> row(256 * 4);
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                row[4 * x] = uint8_t(x);
                row[4 * x + 1] = uint8_t(y);
                row[4 * x + 2] = uint8_t(x ^ y);
                row[4 * x + 3] = uint8_t(255 - x);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return p;
    }();
    return path;
}

void PNGLoad(benchmark::State& state)
{
    const std::string path = PictureFile();
    for (auto _ : state) {
        NativeImageRef image = LoadImageFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        benchmark::DoNotOptimize(NativeImageGetWidth(image));
        NativeImageRelease(image);
    }
}
BENCHMARK(PNGLoad);

void TextMeasure(benchmark::State& state)
{
    CDIBBitmap bitmap(C2DSize(2, 2), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    CFont font;
    font.SetFaceName("DejaVu Sans");
    font.SetHeight(16);
    surface->SetFont(font);
    for (auto _ : state)
        benchmark::DoNotOptimize(surface->MeasureText("Twenty characters ok"));
}
BENCHMARK(TextMeasure);

void FilmStripFrame(benchmark::State& state)
{
    std::vector<uint32_t> words(64 * 64 * 64, 0x80402010u);
    CSharedImage strip(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), 64, 64 * 64, 64 * 4, 32));
    CMultiFilmStripDrawer drawer;
    drawer.m_catalog.SetImagesCount(1);
    drawer.m_catalog.SetAlphaImage(0, strip, nullptr, 255);
    drawer.m_framesCount = 64;
    drawer.SizeToLargestFrame();
    CDIBBitmap target(C2DSize(64, 64), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    int frame = 0;
    for (auto _ : state) {
        drawer.SetFrameIndex(frame = (frame + 1) % 64);
        drawer.Draw(*surface, nullptr);
    }
}
BENCHMARK(FilmStripFrame);

// A skin's texts in as many sizes of one face: each size is one more font in the font manager, found
// again by its whole identity, so the cost per font stays flat as the sizes grow.
void ManySizesOfOneFace(benchmark::State& state)
{
    const int sizes = int(state.range(0));
    for (auto _ : state) {
        CFontManager manager;
        std::vector<std::unique_ptr<CSharedFont>> fonts;
        CFontDescription description;
        description.SetFaceName("DejaVu Sans");
        for (int height = 1; height <= sizes; ++height) {
            description.SetHeight(height);
            fonts.emplace_back(new CSharedFont(manager, description));
            fonts.back()->GetNativeFont();
        }
    }
    state.SetComplexityN(sizes);
}
BENCHMARK(ManySizesOfOneFace)->RangeMultiplier(4)->Range(1024, 16384)->Complexity()->Unit(benchmark::kMillisecond);

// One frame of a skin's letter in every size up to the largest, each size a font new to the frame, so that
// its glyph is rasterised anew: the frame's text budget stops the sizes past what it pays for.
void LetterInEverySizeInOneFrame(benchmark::State& state)
{
    CDIBBitmap bitmap(C2DSize(640, 400), 32);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
    surface->SetColor(CColor(255, 255, 255));
    for (auto _ : state) {
        state.PauseTiming();
        CFontManager manager;
        std::vector<std::unique_ptr<CSharedFont>> fonts;
        CFontDescription description;
        description.SetFaceName("DejaVu Sans");
        for (int height = 1; height <= 16384; ++height) {
            description.SetHeight(height);
            fonts.emplace_back(new CSharedFont(manager, description));
            fonts.back()->GetNativeFont();
        }
        state.ResumeTiming();
        const CFrameDrawBudget frame;
        for (const std::unique_ptr<CSharedFont>& font : fonts) {
            surface->SetFont(*font);
            surface->DrawText("x", C2DRectangle(0, 0, 640, 400), CTextFormat());
        }
        benchmark::DoNotOptimize(bitmap.GetData()[0]);
    }
}
BENCHMARK(LetterInEverySizeInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(2);

// The largest picture a skin may have: a window's back buffer, a full-window background.
const int kLargest = 4096;

// PNG bytes of a width x height picture of 8-bit channels (3 colour, 4 with alpha) at a compression level, with
// emptyChunks empty IDAT chunks after its header; fill(y, row) writes each row.
template <class Fill>
std::vector<uint8_t> EncodePNG(int width, int height, int channels, int level, long emptyChunks, Fill fill)
{
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t size) {
            auto* target = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            target->insert(target->end(), data, data + size);
        },
        nullptr);
    png_set_compression_level(png, level);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
        channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
        PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // An empty IDAT: its length, its name and the CRC of the name.
    static const uint8_t kEmpty[] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    for (long i = 0; i < emptyChunks; ++i)
        out.insert(out.end(), kEmpty, kEmpty + sizeof kEmpty);
    std::vector<uint8_t> row(size_t(width) * size_t(channels));
    for (int y = 0; y < height; ++y) {
        fill(y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A 4096 x 4096 colour picture in PNG bytes, with some change along every row.
const std::vector<uint8_t>& LargePNG()
{
    static const std::vector<uint8_t> bytes
        = EncodePNG(kLargest, kLargest, 3, 1, 0, [](int y, std::vector<uint8_t>& row) {
              for (int x = 0; x < kLargest; ++x) {
                  row[3 * x] = uint8_t(x / 16);
                  row[3 * x + 1] = uint8_t(y / 16);
                  row[3 * x + 2] = uint8_t((x + y) / 32);
              }
          });
    return bytes;
}

// A 4096 x 4096 colour picture is decoded once, into its own memory, and comes back with alpha without a redraw.
void LargePNGLoad(benchmark::State& state)
{
    static const CTempFolder folder("graphics-benchmark-large");
    const std::string path = folder.Path("large.png");
    const std::vector<uint8_t>& bytes = LargePNG();
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    for (auto _ : state) {
        NativeImageRef image = LoadImageFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        benchmark::DoNotOptimize(NativeImageGetBGRA(image));
        NativeImageRelease(image);
    }
}
BENCHMARK(LargePNGLoad)->Unit(benchmark::kMillisecond);

// PNG bytes of a width x height RGBA picture of noise, stored without compression (the largest file of its
// size), with empty IDAT chunks after its header.
std::vector<uint8_t> StoredPNG(int width, int height, long emptyChunks)
{
    uint32_t seed = 1;
    return EncodePNG(width, height, 4, 0, emptyChunks, [&seed](int, std::vector<uint8_t>& row) {
        for (uint8_t& byte : row) {
            seed = seed * 1664525u + 1013904223u;
            byte = uint8_t(seed >> 24);
        }
    });
}

// Loads the PNG file of bytes once an iteration.
void LoadPNGFile(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    const CTempFolder folder("graphics-benchmark-png");
    const std::string path = folder.Path("picture.png");
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    for (auto _ : state) {
        NativeImageRef image = LoadImageFile(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        benchmark::DoNotOptimize(image);
        if (image)
            NativeImageRelease(image);
    }
    state.counters["MB"] = double(bytes.size()) / 1e6;
}

// The largest file a picture within the pixel bound makes: 4096 x 4096 of noise, stored.
void StoredNoisePNGLoad(benchmark::State& state)
{
    LoadPNGFile(state, StoredPNG(kLargest, kLargest, 0));
}
BENCHMARK(StoredNoisePNGLoad)->Unit(benchmark::kMillisecond);

// A one-pixel picture after arg million empty chunks (12 bytes each).
void EmptyChunksPNGLoad(benchmark::State& state)
{
    LoadPNGFile(state, StoredPNG(1, 1, long(state.range(0)) * 1000000));
}
BENCHMARK(EmptyChunksPNGLoad)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond);

// A fresh window-sized back buffer, filled once as a first paint does.
void LargeBitmapFirstFill(benchmark::State& state)
{
    for (auto _ : state) {
        CDIBBitmap bitmap(C2DSize(kLargest, kLargest), 32);
        std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        surface->SetFillColor(CColor(10, 200, 30));
        surface->FillRect(C2DRectangle(0, 0, kLargest, kLargest));
        benchmark::DoNotOptimize(bitmap.GetData()[0]);
    }
}
BENCHMARK(LargeBitmapFirstFill)->Unit(benchmark::kMillisecond);

// A window-sized back buffer drawn onto the window, as every full repaint does.
void LargeBackBufferDraw(benchmark::State& state)
{
    CDIBBitmap source(C2DSize(kLargest, kLargest), 32);
    CDIBBitmap target(C2DSize(kLargest, kLargest), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    for (auto _ : state) {
        surface->DrawBitmap(source, C2DPoint(), C2DPoint(), C2DSize(kLargest, kLargest));
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
}
BENCHMARK(LargeBackBufferDraw)->Unit(benchmark::kMillisecond);

// One frame of a 4096-pixel-high film strip: the part is shown, not copied.
void LargePictureFrame(benchmark::State& state)
{
    std::vector<uint32_t> words(size_t(kLargest) * kLargest, 0xFF402010u);
    CSharedImage strip(NativeImageCreateFromBGRA(
        reinterpret_cast<const uint8_t*>(words.data()), kLargest, kLargest, kLargest * 4, 32));
    CDIBBitmap target(C2DSize(kLargest, 64), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    int frame = 0;
    for (auto _ : state) {
        frame = (frame + 1) % 64;
        surface->DrawImage(strip, C2DPoint(0, frame * 64), C2DPoint(), C2DSize(kLargest, 64));
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
}
BENCHMARK(LargePictureFrame)->Unit(benchmark::kMillisecond);

// A tiled skin background: a picture of the side given (1: one pixel, 2: a dither) over a 1600 x 1200
// window, in one paint of the drawer.
void TiledBackground(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    std::vector<uint32_t> words(size_t(side) * side, 0xFF204060u);
    words[0] = 0xFF604020u;
    CSharedImage tile(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), side, side, side * 4, 32));
    CImageGraphics drawer;
    drawer.SetImage(tile, nullptr);
    drawer.SetDrawMode(CImageGraphics::kTiled);
    drawer.SetSize(C2DSize(1600, 1200));
    CDIBBitmap target(C2DSize(1600, 1200), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    for (auto _ : state) {
        drawer.Draw(*surface, nullptr);
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
}
BENCHMARK(TiledBackground)->Arg(1)->Arg(2)->Arg(64)->Unit(benchmark::kMillisecond);

// A picture of one long row stretched over a window of the size given (width = height).
void StretchedRow(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    std::vector<uint32_t> words(16384);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    CSharedImage row(
        NativeImageCreateFromBGRA(reinterpret_cast<const uint8_t*>(words.data()), 16384, 1, 16384 * 4, 32));
    CDIBBitmap target(C2DSize(side, side), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    for (auto _ : state) {
        surface->DrawImageStretched(row, C2DRectangle(0, 0, 16384, 1), C2DRectangle(0, 0, side, side));
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
}
BENCHMARK(StretchedRow)->Arg(256)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond);

// A graph's line of short segments, one a sample: what a sample drawn as a line costs (items are segments).
void StrokedSegments(benchmark::State& state)
{
    CDIBBitmap target(C2DSize(1024, 256), 32);
    std::unique_ptr<IDrawSurface> surface(target.CreateDrawSurface(0));
    std::vector<C2DPoint> points(4096);
    for (size_t i = 0; i < points.size(); ++i)
        points[i] = C2DPoint(int32_t(i / 4), int32_t(128 + (i * 37) % 100));
    for (auto _ : state) {
        surface->DrawPolyline(points.data(), int(points.size()));
        benchmark::DoNotOptimize(target.GetData()[0]);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(points.size() - 1));
}
BENCHMARK(StrokedSegments);

} // namespace
