// The editor with the factory skin on the offscreen desktop: opening until the first frame is
// drawn, one frame of a knob drag, and a full redraw.
#include "editor/CAudioPluginSkinGUI.h"
#include "editor/CSkinEditorWindow.h"
#include "editor/tests/FactorySkinFolder.h"
#include "framework/audio/IAudioPluginDefaultSettings.h"
#include "framework/audio/tests/PluginTestSupport.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "framework/gui/osx/tests/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"
#include "platform/desktop/Window.h"
#include "platform/kit/Kit.h"

#include <benchmark/benchmark.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
namespace D = Platform::Desktop;

namespace {

// A chorus core owning an editor, and a desktop window for it.
struct SEditorBench
{
    SEditorBench()
        : editor(new CAudioPluginSkinGUI(std::make_unique<CSkinEditorWindow>()))
        , core(PluginTestSupport::SConnectedCore::MakeChorus(), nullptr, 20.0, editor, nullptr)
        , captures(core.GetInputParamInfos())
    {
        GUI::COSXNativeLayer::Install();
        core.ConnectGUI(&captures, nullptr, nullptr);
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(EditorTests::FactorySkinFile().c_str());
        NativeTest::CDesktopFixture::Open(window, Core::C2DPoint(100, 100), Core::C2DSize(640, 400));
        window.SetVisible(true);
    }
    ~SEditorBench()
    {
        editor->Close();
        // As the host adapter's process does: the editor lets go of the parameters before they go.
        core.DisconnectGUI();
        window.DestroyNativeWindow();
    }
    void* Content() { return window.GetContentWidget()->GetNativeHandle(); }
    D::Window* Desktop()
    {
        return Platform::Kit::DesktopWindowOf(static_cast<Platform::ObjC::id>(window.GetNativeHandle()));
    }
    // Opens and shows the editor and draws it.
    void OpenAndDraw()
    {
        editor->Open(Content());
        editor->Show(true);
        D::RunLoop::Current()->RunPending();
        Desktop()->Display();
    }

    D::ManualClock clock;
    NativeTest::CDesktopFixture fixture;
    NativeTest::CTestWindow window;
    CAudioPluginSkinGUI* editor;
    CAudioPluginInternals core;
    PluginTestSupport::CCaptures captures;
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
    desktop.MouseMove(D::Point{160, 230});
    desktop.MouseDown(0);
    int step = 0;
    for (auto _ : state) {
        // Up and down over the knob's range, one move and one repaint per frame.
        const int offset = (step++ % 80) < 40 ? -(step % 40) : -(40 - step % 40);
        desktop.MouseMove(D::Point{160, 230 + offset});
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
