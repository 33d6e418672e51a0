#include "framework/gui/COSXTimerProvider.h"

namespace Morvik {
namespace GUI {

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
    RemoveTimer(command, false);
    // A period of 0 or less would spin the loop: it becomes 1 ms.
    uint64_t interval = periodMs > 0 ? uint64_t(periodMs) : 1u;
    // The provider stops its timers before it goes.
    m_timers[command] = m_runLoop->AddTimer(interval, true, [this, command] {
        const Core::CLoadRound::CScope round(m_round ? *m_round : nullptr);
        command->Execute();
    });
}

void COSXTimerProvider::RemoveTimer(Core::ICommand*& command, bool deleteIt)
{
    if (m_runLoop) {
        auto it = m_timers.find(command);
        if (it != m_timers.end()) {
            m_runLoop->RemoveTimer(it->second);
            m_timers.erase(it);
        }
    }
    if (deleteIt && command) {
        delete command;
        command = nullptr;
    }
}

} // namespace GUI
} // namespace Morvik
