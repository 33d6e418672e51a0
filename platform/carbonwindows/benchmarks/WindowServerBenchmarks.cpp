#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "testsupport/core/CTempFolder.h"
#include "testsupport/desktop/CPatternDelegate.h"

namespace {

namespace D = Platform::Desktop;

// The largest window a skin may ask for.
const int32_t kLargest = 4096;

// A shown window of the largest size with a pattern view over all of it, painted once; a knob-sized area of it
// changes between the host's turns.
struct SLargeWindow
{
    SLargeWindow() : window((D::Desktop::Get().Reset(), D::Rect{0, 0, kLargest, kLargest})), root(D::Rect(), &delegate)
    {
        window.SetContentView(&root);
        window.OrderFront();
        window.DisplayAll();
    }
    ~SLargeWindow() { window.SetContentView(nullptr); }

    const D::Rect changed{40, 40, 64, 64};
    CPatternDelegate delegate;
    D::Window window;
    D::View root;
};

// One turn of a host that shows the window on a real screen: what was painted, then the pixels of that area.
void LargeWindowChangedAreaCopied(benchmark::State& state)
{
    SLargeWindow large;
    const SHIWindowServer& server = HIDesktopWindowServer();
    std::vector<uint32_t> pixels(size_t(large.changed.width) * size_t(large.changed.height));
    for (auto _ : state) {
        large.window.Invalidate(large.changed);
        int32_t width = 0, height = 0, painted[4] = {};
        server.copyWindow(large.window.GetSerial(), nullptr, 0, &width, &height, painted);
        benchmark::DoNotOptimize(
            server.copyWindowArea(large.window.GetSerial(), painted, pixels.data(), pixels.size()));
    }
}
BENCHMARK(LargeWindowChangedAreaCopied)->Unit(benchmark::kMicrosecond);

// The snapshot at a session's end, after a change: the changed area is repainted, then the file written.
void LargeWindowSnapshotAfterAChange(benchmark::State& state)
{
    SLargeWindow large;
    const CTempFolder folder("window-server-benchmark");
    const std::string path = folder.Path("snapshot.png");
    for (auto _ : state) {
        large.window.Invalidate(large.changed);
        benchmark::DoNotOptimize(HIDesktopWindowServer().saveSnapshot(1, 1, path.c_str()));
    }
}
BENCHMARK(LargeWindowSnapshotAfterAChange)->Unit(benchmark::kMillisecond);

} // namespace
