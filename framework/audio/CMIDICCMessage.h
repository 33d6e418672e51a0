#pragma once

#include "framework/audio/IMIDICCMessage.h"
#include "framework/foundation/core/CEventProvider.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The last control change received; its event fires on the thread that
// changes it (the audio thread), so other threads watch it through
// CConstMIDICCMessageTimerProxy.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    // Channel, number and value 0.
    CMIDICCMessage();
    // Drops the listeners without telling them.
    ~CMIDICCMessage() override;

    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;

    // The MIDI channel.
    int32_t GetChannel() const override;
    // The controller number.
    int32_t GetNumber() const override;
    // The controller value.
    int32_t GetValue() const override;
    // The event fired when the message changes.
    Core::IEventProvider& GetChangedEvent() override;
    // Stores a different channel and fires the changed event.
    void SetChannel(int32_t channel) override;
    // Stores a different controller number and fires the changed event.
    void SetNumber(int32_t number) override;
    // Stores a different controller value and fires the changed event.
    void SetValue(int32_t value) override;
    // Takes the source's three values, firing once when forced or different.
    void CopyFrom(const IConstMIDICCMessage& source, bool force) override;

private:
    int32_t m_channel;
    int32_t m_number;
    int32_t m_value;
    Core::CEventProvider m_changed;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
