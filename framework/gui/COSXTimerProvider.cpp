/*
 * Keeps one repeating run loop timer per command and finds it by the command's pointer to replace,
 * stop or wake it. The lock keeps a Wake on another thread from using a timer id that RemoveTimer
 * is just dropping. Without a run loop the map stays empty, so the other methods find no timer to
 * touch.
 */
#include "framework/gui/COSXTimerProvider.h"

#include "platform/desktop/RunLoop.h"

#include <type_traits>

namespace Morvik {
namespace GUI {

static_assert(
    std::is_same<Platform::Desktop::RunLoop::TimerId, uint64_t>::value, "the header keeps timers as uint64_t");

COSXTimerProvider::COSXTimerProvider(
    Platform::Desktop::RunLoop* runLoop, const std::shared_ptr<Core::CLoadRound>* round)
    : m_runLoop(runLoop), m_round(round)
{
}

COSXTimerProvider::~COSXTimerProvider()
{
    for (auto& timer : m_timers)
        m_runLoop->RemoveTimer(timer.second);
}

void COSXTimerProvider::AddTimer(int32_t periodMs, Core::ICommand* command)
{
    if (!m_runLoop || !command)
        return;
    // The map holds one id per command: an older timer whose id was overwritten could no longer be
    // stopped.
    RemoveTimer(command, false);
    // A period of 0 or less would spin the loop: it becomes 1 ms.
    uint64_t interval = periodMs > 0 ? uint64_t(periodMs) : 1u;
    // The provider stops its timers before it goes.
    const Platform::Desktop::RunLoop::TimerId id = m_runLoop->AddTimer(interval, true, [this, command] {
        const Core::CLoadRound::CScope round(m_round ? *m_round : nullptr);
        command->Execute();
    });
    const std::lock_guard<std::mutex> lock(m_lock);
    m_timers[command] = id;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteIt)
{
    if (m_runLoop) {
        const std::lock_guard<std::mutex> lock(m_lock);
        auto it = m_timers.find(command);
        if (it != m_timers.end()) {
            m_runLoop->RemoveTimer(it->second);
            m_timers.erase(it);
        }
    }
    // Comes after the timer is stopped, so no later firing is set for a deleted command; it also
    // runs without a run loop.
    if (deleteIt && command) {
        delete command;
        command = nullptr;
    }
}

void COSXTimerProvider::Wake(Core::ICommand* command)
{
    const std::lock_guard<std::mutex> lock(m_lock);
    auto it = m_timers.find(command);
    if (it != m_timers.end())
        m_runLoop->WakeTimer(it->second);
}

size_t COSXTimerProvider::GetTimerCount() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_timers.size();
}

} // namespace GUI
} // namespace Morvik
