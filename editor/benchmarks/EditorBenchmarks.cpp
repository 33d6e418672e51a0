// The editor with the factory skin on the offscreen desktop: the first open of the process, opening
// until the first frame is drawn (against a full redraw of the same run), one frame of a knob drag,
// and a full redraw.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <malloc.h>
#include <string>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

using CClock = std::chrono::steady_clock;

double SecondsSince(CClock::time_point start)
{
    return std::chrono::duration<double>(CClock::now() - start).count();
}

// Set by the first open of the process.
bool g_opened = false;

// The shared fixture, opened and drawn on demand.
struct SEditorBench : EditorTests::SEditorOnDesktop
{
    // Opens and shows the editor and draws it.
    void OpenAndDraw()
    {
        g_opened = true;
        editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole());
        editor->Show(true);
        D::RunLoop::Current()->RunPending();
        Desktop()->Display();
    }
};

// The first open pays for what the process sets up once (fonts matched, libraries started): it is
// measured only while nothing has opened an editor yet.
void EditorColdOpen(benchmark::State& state)
{
    SEditorBench bench;
    for (auto _ : state) {
        if (g_opened) {
            state.SkipWithError("an editor was opened before: run this first, in a process of its own");
            break;
        }
        const CClock::time_point start = CClock::now();
        bench.OpenAndDraw();
        state.SetIterationTime(SecondsSince(start));
    }
}
BENCHMARK(EditorColdOpen)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

// Each open is set against one full redraw of the opened editor: the counter full_redraws is how
// many full redraws an open costs.
void EditorOpenUntilFirstFrame(benchmark::State& state)
{
    SEditorBench bench;
    bench.OpenAndDraw();
    bench.editor->Close();
    double opening = 0.0;
    double redrawing = 0.0;
    for (auto _ : state) {
        const CClock::time_point start = CClock::now();
        bench.OpenAndDraw();
        const double open = SecondsSince(start);
        state.SetIterationTime(open);
        opening += open;
        const CClock::time_point redraw = CClock::now();
        bench.Desktop()->DisplayAll();
        redrawing += SecondsSince(redraw);
        bench.editor->Close();
    }
    if (redrawing > 0.0)
        state.counters["full_redraws"] = opening / redrawing;
}
BENCHMARK(EditorOpenUntilFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->MinTime(0.5)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void KnobDragFrame(benchmark::State& state)
{
    SEditorBench bench;
    bench.OpenAndDraw();
    const auto& param = bench.captures.GetAt(1);
    D::Desktop& desktop = D::Desktop::Get();
    desktop.MouseMove(D::Point{155, 206});
    desktop.MouseDown(0);
    const float before = param.GetValue();
    desktop.MouseMove(D::Point{155, 196});
    D::RunLoop::Current()->RunPending();
    if (param.GetValue() == before)
        state.SkipWithError("the drag leaves the knob's parameter unchanged");
    int step = 0;
    int64_t changes = 0;
    for (auto _ : state) {
        // Up and down over the knob's range, one move and one repaint per frame.
        const float last = param.GetValue();
        const int offset = (step++ % 80) < 40 ? -(step % 40) : -(40 - step % 40);
        desktop.MouseMove(D::Point{155, 206 + offset});
        D::RunLoop::Current()->RunPending();
        bench.Desktop()->Display();
        changes += param.GetValue() != last;
    }
    desktop.MouseUp(0);
    if (state.iterations() > 1 && changes == 0)
        state.SkipWithError("the drag leaves the knob's parameter unchanged");
    state.counters["changed"] = benchmark::Counter(static_cast<double>(changes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(KnobDragFrame)->Unit(benchmark::kMicrosecond);

// Opening a skin of many text widgets, alone or in a row, until its first frame: time and bytes held per widget.
void EditorOpenPerWidget(benchmark::State& state, const char* open, const char* close)
{
    static const CTempFolder folder("editor-widgets");
    const int count = static_cast<int>(state.range(0));
    const std::string skin = folder.Write("widgets.xml",
        std::string("<SKIN>") + open + "<REPEAT count=\"" + std::to_string(count) + "\"><TEXT value=\"x\"/></REPEAT>"
            + close + "</SKIN>");
    SEditorBench bench;
    bench.core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    double bytes = 0.0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        bench.OpenAndDraw();
        bytes += static_cast<double>(mallinfo2().uordblks - before);
        bench.editor->Close();
    }
    state.SetItemsProcessed(state.iterations() * count);
    if (state.iterations() > 0)
        state.counters["bytes_per_widget"] = bytes / static_cast<double>(state.iterations()) / count;
}
BENCHMARK_CAPTURE(EditorOpenPerWidget, Flat, "", "")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorOpenPerWidget, InRow, "<ROW>", "</ROW>")->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

// Opening a costly skin until its first frame: texts in every size up to the largest, a row of 3D views
// (more than hold a GL context).
void EditorOpenCostlySkin(benchmark::State& state, const char* widgets)
{
    static const CTempFolder folder("editor-costly");
    const std::string skin = folder.Write("costly.xml", std::string("<SKIN>") + widgets + "</SKIN>");
    SEditorBench bench;
    bench.core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
    for (auto _ : state) {
        bench.OpenAndDraw();
        bench.editor->Close();
    }
}
BENCHMARK_CAPTURE(EditorOpenCostlySkin, FontSizes,
    "<LAYER_STACK><REPEAT count=\"16384\"><TEXT value=\"x\" font_size=\"$index$\"/></REPEAT></LAYER_STACK>")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditorOpenCostlySkin, Views3D,
    "<LAYER_STACK><REPEAT count=\"40\"><VIEW_3D width=\"8\" height=\"8\"><GRID_3D/></VIEW_3D></REPEAT>"
    "</LAYER_STACK>")
    ->Unit(benchmark::kMillisecond);

void FullRedraw(benchmark::State& state)
{
    SEditorBench bench;
    bench.OpenAndDraw();
    for (auto _ : state)
        bench.Desktop()->DisplayAll();
}
BENCHMARK(FullRedraw)->Unit(benchmark::kMicrosecond);

} // namespace
