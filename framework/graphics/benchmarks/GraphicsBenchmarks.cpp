#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFont.h"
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
        NativeImageRef image = LoadImageFile(path.c_str());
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

} // namespace
