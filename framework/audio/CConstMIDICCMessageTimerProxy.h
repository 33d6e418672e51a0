#pragma once

#include "framework/audio/IMIDICCMessage.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The changes of a message that another thread stores, on a timer's thread:
// each tick reads the source whole and fires the proxy's event when the count
// of changes moved (at most once per refresh period, slower while nothing
// changes). The getters answer what the last tick read. The source and the
// timer provider must outlive the proxy.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    // Reads source and ticks every 50 ms on the timer provider (slower while idle).
    CConstMIDICCMessageTimerProxy(const IMIDICCMessage& source, System::ITimerProvider& timerProvider);
    // Stops ticking.
    ~CConstMIDICCMessageTimerProxy() override;

    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;

    // The source's channel as last read.
    int32_t GetChannel() const override;
    // The source's controller number as last read.
    int32_t GetNumber() const override;
    // The source's controller value as last read.
    int32_t GetValue() const override;
    // The proxy's event, fired on the timer's thread.
    Core::IEventProvider& GetChangedEvent();
    // Ticks every milliseconds from now on.
    void SetRefreshTime(int32_t milliseconds) override;
    // The period between ticks in milliseconds.
    int32_t GetRefreshTime() const override;
    // One tick: reads the source and fires the event when it changed since the last read.
    void OnTimer();

private:
    const IMIDICCMessage& m_source;
    SMIDICCMessageRead m_read;
    Core::CEventProvider m_event;
    Core::TCommand<CConstMIDICCMessageTimerProxy> m_timerCommand;
    System::CPollingTimer m_poll;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
