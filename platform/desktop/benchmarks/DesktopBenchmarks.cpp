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

// A window of the largest size with a gradient view over all of it, painted once.
struct SLargeWindow
{
    SLargeWindow() : window((Desktop::Get().Reset(), Rect{0, 0, kLargest, kLargest})), root(Rect(), &delegate)
    {
        window.SetContentView(&root);
        window.DisplayAll();
    }
    ~SLargeWindow() { window.SetContentView(nullptr); }

    CGradientDelegate delegate;
    Window window;
    View root;
};

// A fresh window of the largest size, painted once.
void LargeWindowFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        SLargeWindow large;
        benchmark::DoNotOptimize(large.window.GetPixel(Point{1, 1}));
    }
}
BENCHMARK(LargeWindowFirstPaint)->Unit(benchmark::kMillisecond);

// The snapshot of a window of the largest size.
void LargeWindowSnapshot(benchmark::State& state)
{
    SLargeWindow large;
    const CTempFolder folder("desktop-benchmark");
    const std::string path = folder.Path("snapshot.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(large.window.SaveToPNG(path));
}
BENCHMARK(LargeWindowSnapshot)->Unit(benchmark::kMillisecond);

// A small translucent view (a faded field) repainted in a window of the largest size.
void TranslucentViewRepaint(benchmark::State& state)
{
    SLargeWindow large;
    View field(Rect{40, 40, 100, 20}, &large.delegate);
    field.SetAlpha(0.5f);
    large.root.AddSubview(&field);
    for (auto _ : state) {
        large.window.Invalidate(field.GetFrame());
        benchmark::DoNotOptimize(large.window.Display());
    }
    field.RemoveFromSuperview();
}
BENCHMARK(TranslucentViewRepaint);

} // namespace
