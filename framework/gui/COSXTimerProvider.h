#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/system/ITimerProvider.h"

// Named only: the users of the provider do not see the run loop.
namespace Platform {
namespace Desktop {
class RunLoop;
}
} // namespace Platform

namespace Morvik {
namespace GUI {

// Periodic commands fired by one thread's run loop (the GUI thread's for
// widgets and windows). The commands stay their callers'. A widget's timers
// fire in the skin load round the widget belongs to when they fire.
class COSXTimerProvider : public virtual System::ITimerProvider
{
public:
    // Timers go to that run loop (not owned; null: no timers at all); they fire in the round round holds then
    // (not owned, outliving the provider; null: outside every round).
    explicit COSXTimerProvider(
        Platform::Desktop::RunLoop* runLoop, const std::shared_ptr<Core::CLoadRound>* round = nullptr);
    // Stops every timer still set; the commands are left alone.
    ~COSXTimerProvider() override;
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

    // Runs the command every period ms, first one period from now; a second
    // call for the same command replaces its timer.
    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    // Stops the command's timer; with deleteIt also deletes the command and nulls the pointer.
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // From any thread: the command's timer fires at the run loop's next turn.
    void Wake(Core::ICommand* command) override;
    // How many timers are set.
    size_t GetTimerCount() const;

private:
    Platform::Desktop::RunLoop* m_runLoop;
    const std::shared_ptr<Core::CLoadRound>* m_round;
    // The run loop's thread changes them, a wake reads them on its own.
    mutable std::mutex m_lock;
    // Each command's timer on the run loop (its TimerId).
    std::unordered_map<Core::ICommand*, uint64_t> m_timers;
};

} // namespace GUI
} // namespace Morvik
