#pragma once

#include "framework/audio/IConstMIDICCMessage.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <atomic>

namespace Morvik {
namespace Audio {
namespace Plugin {

// Republishes the changes of a message on a timer's thread: the source's
// thread only raises a flag, and the proxy's event fires at most once per
// refresh period (slower while nothing changes). The source and the timer
// provider must outlive the proxy.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    // Listens to source and ticks every 50 ms on the timer provider (slower while idle).
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source, System::ITimerProvider& timerProvider);
    // Stops listening and ticking.
    ~CConstMIDICCMessageTimerProxy() override;

    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;

    // The source's channel, read now.
    int32_t GetChannel() const override;
    // The source's controller number, read now.
    int32_t GetNumber() const override;
    // The source's controller value, read now.
    int32_t GetValue() const override;
    // The proxy's own event, fired on the timer's thread.
    Core::IEventProvider& GetChangedEvent() override;
    // Ticks every milliseconds from now on.
    void SetRefreshTime(int32_t milliseconds) override;
    // The period between ticks in milliseconds.
    int32_t GetRefreshTime() const override;
    // One tick: fires the event when the source changed since the last tick.
    void OnTimer();

private:
    void OnSourceChanged();

    Core::CEventProvider m_event;
    std::atomic<bool> m_changed;
    IConstMIDICCMessage& m_source;
    Core::ICommand* m_sourceListener;
    Core::TCommand<CConstMIDICCMessageTimerProxy> m_timerCommand;
    System::CPollingTimer m_poll;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
