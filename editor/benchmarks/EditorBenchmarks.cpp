// The editor with the factory skin on the offscreen desktop: opening until the first frame is
// drawn, one frame of a knob drag, and a full redraw.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <benchmark/benchmark.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// The shared fixture, opened and drawn on demand.
struct SEditorBench : EditorTests::SEditorOnDesktop
{
    // Opens and shows the editor and draws it.
    void OpenAndDraw()
    {
        editor->Open(Content());
        editor->Show(true);
        D::RunLoop::Current()->RunPending();
        Desktop()->Display();
    }
};

void EditorOpenUntilFirstFrame(benchmark::State& state)
{
    SEditorBench bench;
    for (auto _ : state) {
        bench.OpenAndDraw();
        state.PauseTiming();
        bench.editor->Close();
        state.ResumeTiming();
    }
}
BENCHMARK(EditorOpenUntilFirstFrame)->Unit(benchmark::kMillisecond);

void KnobDragFrame(benchmark::State& state)
{
    SEditorBench bench;
    bench.OpenAndDraw();
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(D::Point{155, 206});
    desktop.MouseDown(0);
    int step = 0;
    for (auto _ : state) {
        // Up and down over the knob's range, one move and one repaint per frame.
        const int offset = (step++ % 80) < 40 ? -(step % 40) : -(40 - step % 40);
        desktop.MouseMove(D::Point{155, 206 + offset});
        D::RunLoop::Current()->RunPending();
        bench.Desktop()->Display();
    }
    desktop.MouseUp(0);
}
BENCHMARK(KnobDragFrame)->Unit(benchmark::kMicrosecond);

void FullRedraw(benchmark::State& state)
{
    SEditorBench bench;
    bench.OpenAndDraw();
    for (auto _ : state)
        bench.Desktop()->DisplayAll();
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
