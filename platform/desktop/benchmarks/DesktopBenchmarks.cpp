#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "testsupport/core/CTempFolder.h"

namespace {

using namespace Platform::Desktop;

// The largest window a skin may ask for.
const int32_t kLargest = 4096;

// Paints gentle gradients, as a skin's background does.
class CGradientDelegate : public IViewDelegate
{
public:
    void Draw(View&, const DrawContext& c) override
    {
        for (int32_t y = c.clip.y; y < c.clip.y + c.clip.height; ++y)
            for (int32_t x = c.clip.x; x < c.clip.x + c.clip.width; ++x)
                c.pixels[(c.origin.y + y) * (c.stride / 4) + c.origin.x + x]
                    = 0xFF000000u | uint32_t(x / 16) << 16 | uint32_t(y / 16) << 8 | uint32_t((x + y) / 32);
    }
};

// A fresh window of the largest size, painted once.
void LargeWindowFirstPaint(benchmark::State& state)
{
    Desktop::Get().Reset();
    CGradientDelegate delegate;
    for (auto _ : state) {
        Window window(Rect{0, 0, kLargest, kLargest});
        View root(Rect(), &delegate);
        window.SetContentView(&root);
        window.DisplayAll();
        benchmark::DoNotOptimize(window.GetPixel(Point{1, 1}));
        window.SetContentView(nullptr);
    }
}
BENCHMARK(LargeWindowFirstPaint)->Unit(benchmark::kMillisecond);

// The snapshot of a window of the largest size.
void LargeWindowSnapshot(benchmark::State& state)
{
    Desktop::Get().Reset();
    CGradientDelegate delegate;
    Window window(Rect{0, 0, kLargest, kLargest});
    View root(Rect(), &delegate);
    window.SetContentView(&root);
    window.DisplayAll();
    const CTempFolder folder("desktop-benchmark");
    const std::string path = folder.Path("snapshot.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(window.SaveToPNG(path));
    window.SetContentView(nullptr);
}
BENCHMARK(LargeWindowSnapshot)->Unit(benchmark::kMillisecond);

// A small translucent view (a faded field) repainted in a window of the largest size.
void TranslucentViewRepaint(benchmark::State& state)
{
    Desktop::Get().Reset();
    CGradientDelegate delegate;
    Window window(Rect{0, 0, kLargest, kLargest});
    View root(Rect(), &delegate);
    View field(Rect{40, 40, 100, 20}, &delegate);
    field.SetAlpha(0.5f);
    window.SetContentView(&root);
    root.AddSubview(&field);
    window.DisplayAll();
    for (auto _ : state) {
        window.Invalidate(field.GetFrame());
        benchmark::DoNotOptimize(window.Display());
    }
    window.SetContentView(nullptr);
}
BENCHMARK(TranslucentViewRepaint);

} // namespace
