// What a shown editor's session installs for its life (signal handlers, the loop modal runs wait in) goes again
// whatever way the session ends, an exception included.
#include "platform/carbonwindows/CarbonWindows.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Window.h"
#include "platform/host/CModalPumpInstallation.h"
#include "platform/host/CSignalHandlers.h"
#include "platform/host/CStopSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <poll.h>
#include <stdexcept>

namespace PlugHost {
namespace {

namespace D = Platform::Desktop;

volatile std::sig_atomic_t g_noted = 0;

void Note(int)
{
    g_noted = g_noted + 1;
}

void (*HandlerOf(int signal))(int)
{
    struct sigaction action = {};
    sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

} // namespace

TEST(SessionGuardTest, SignalHandlersLastAsLongAsTheirGuardAndIgnoredSignalsStayIgnored)
{
    struct sigaction before[2] = {};
    sigaction(SIGUSR1, nullptr, &before[0]);
    sigaction(SIGUSR2, nullptr, &before[1]);
    std::signal(SIGUSR1, SIG_DFL);
    // As nohup leaves the hang-up signal.
    std::signal(SIGUSR2, SIG_IGN);
    g_noted = 0;
    {
        const CSignalHandlers handlers({SIGUSR1, SIGUSR2}, Note);
        std::raise(SIGUSR1);
        EXPECT_EQ(1, g_noted);
        EXPECT_EQ(SIG_IGN, HandlerOf(SIGUSR2));
        {
            const CSignalHandlers ignored({SIGUSR1}, SIG_IGN);
            std::raise(SIGUSR1);
            EXPECT_EQ(1, g_noted);
        }
        std::raise(SIGUSR1);
        EXPECT_EQ(2, g_noted);
    }
    EXPECT_EQ(SIG_DFL, HandlerOf(SIGUSR1));
    EXPECT_EQ(SIG_IGN, HandlerOf(SIGUSR2));
    sigaction(SIGUSR1, &before[0], nullptr);
    sigaction(SIGUSR2, &before[1], nullptr);
}

// A read or write the handled signal interrupts is restarted: a stop noted while the plug-in reads a file must not
// fail the read.
TEST(SessionGuardTest, HandledSignalsRestartTheCallsTheyInterrupt)
{
    const CSignalHandlers handlers({SIGUSR1}, Note);
    struct sigaction installed = {};
    sigaction(SIGUSR1, nullptr, &installed);
    EXPECT_NE(0, installed.sa_flags & SA_RESTART);
}

// A stop noted by the outer installation stays noted through an inner one (the window's inside the whole
// session's); the next outermost starts with none, and the actions before come back.
TEST(SessionGuardTest, AStopNotedOutsideSurvivesAnInnerInstallation)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    std::signal(SIGTERM, SIG_DFL);
    {
        const CStopSignals outer;
        EXPECT_FALSE(CStopSignals::IsAsked());
        std::raise(SIGTERM);
        {
            const CStopSignals inner;
            EXPECT_TRUE(CStopSignals::IsAsked());
        }
        EXPECT_TRUE(CStopSignals::IsAsked());
    }
    EXPECT_EQ(SIG_DFL, HandlerOf(SIGTERM));
    {
        const CStopSignals next;
        EXPECT_FALSE(CStopSignals::IsAsked());
        std::raise(SIGTERM);
        EXPECT_TRUE(*CStopSignals::GetFlag());
    }
    sigaction(SIGTERM, &before, nullptr);
}

// A thread that watches for a stop sleeps on the wake descriptor instead of looking at the flag again and again: a
// stop noted wakes it, and the next outermost installation starts with none.
TEST(SessionGuardTest, AStopNotedWakesWhatSleepsOnTheWakeDescriptor)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    std::signal(SIGTERM, SIG_DFL);
    const auto readable = [] {
        pollfd watched = {CStopSignals::GetWakeDescriptor(), POLLIN, 0};
        return poll(&watched, 1, 0) == 1 && (watched.revents & POLLIN);
    };
    ASSERT_GE(CStopSignals::GetWakeDescriptor(), 0);
    {
        const CStopSignals stop;
        EXPECT_FALSE(readable());
        std::raise(SIGTERM);
        EXPECT_TRUE(readable());
    }
    {
        const CStopSignals next;
        EXPECT_FALSE(readable());
    }
    sigaction(SIGTERM, &before, nullptr);
}

TEST(SessionGuardTest, ASessionEndingWithAnExceptionLeavesNoModalLoopBehind)
{
    D::Desktop::Get().Reset();
    D::Window dialog(D::Rect{100, 100, 50, 50});
    dialog.SetKind(D::kWindowKindDialog);
    int turns = 0;
    const SHIModalPumpProc pump = [](void* count, bool (*)(void*), void*) { ++*static_cast<int*>(count); };
    try {
        const CModalPumpInstallation installed(HIDesktopWindowServer(), pump, &turns, ~0u);
        EXPECT_TRUE(D::Desktop::Get().RunModal(dialog, [] { return false; }));
        throw std::runtime_error("the session failed");
    } catch (const std::runtime_error&) {
    }
    // A run now answers from its script at once: no loop of a session that is over.
    EXPECT_FALSE(D::Desktop::Get().RunModal(dialog, [] { return false; }));
    EXPECT_EQ(1, turns);
}

} // namespace PlugHost
