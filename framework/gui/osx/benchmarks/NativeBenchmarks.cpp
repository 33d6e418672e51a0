#include "testsupport/native/NativeTestSupport.h"

#include "framework/gui/osx/COSXThreadInvoker.h"

#include "platform/desktop/Window.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

using namespace NativeTest;
namespace D = Platform::Desktop;

namespace {

// A full repaint of a window whose content shows one 200 x 150 drawn widget, in draw mode 1 or 2.
void BM_DrawnWidgetDisplayPass(benchmark::State& state)
{
    CDesktopFixture fixture;
    CTestWindow window;
    CDesktopFixture::Open(window, Core::C2DPoint(0, 0), Core::C2DSize(220, 192));
    CTestWidget widget;
    widget.SetSize(Core::C2DSize(200, 150));
    widget.Create(*window.GetContentWidget());
    widget.SetOffscreenMode(int(state.range(0)));
    D::Window* desktop = Platform::Kit::DesktopWindowOf(static_cast<id>(window.GetNativeHandle()));
    for (auto _ : state)
        desktop->DisplayAll();
    window.DestroyNativeWindow();
}
BENCHMARK(BM_DrawnWidgetDisplayPass)->Arg(1)->Arg(2);

// Counts its runs.
class CCount : public Core::ICommand
{
public:
    void Execute() override { ++m_runs; }
    std::atomic<int> m_runs{0};
};

// A synchronous call from the benchmark thread to a thread that turns its run loop.
void BM_InvokerRoundTrip(benchmark::State& state)
{
    Platform::Kit::NSApplicationLoad();
    COSXThreadInvoker invoker;
    std::atomic<bool> ready{false};
    std::atomic<bool> stop{false};
    std::thread target([&] {
        invoker.SetThread(Platform::ObjC::objc_msgSendClass<id>(
            Platform::Kit::KitClass("NSThread"), Platform::Kit::Selector("currentThread")));
        ready = true;
        while (!stop)
            D::RunLoop::Current()->WaitAndRun(10);
        invoker.SetThread(nullptr);
        invoker.CancelPendingCalls();
    });
    while (!ready)
        std::this_thread::yield();
    CCount command;
    for (auto _ : state)
        invoker.InvokeSync(&command, false);
    stop = true;
    target.join();
}
BENCHMARK(BM_InvokerRoundTrip)->UseRealTime();

} // namespace
