#pragma once

#include "framework/audio/CChangeSequence.h"
#include "framework/audio/IMIDICCMessage.h"

#include <atomic>

namespace Morvik {
namespace Audio {
namespace Plugin {

// The last control change received. The audio thread stores it without a
// lock or an allocation; other threads read it whole through Read (a sequence
// lock whose writer never waits), through CConstMIDICCMessageTimerProxy.
class CMIDICCMessage : public virtual IMIDICCMessage
{
public:
    // Channel, number and value 0; no change yet.
    CMIDICCMessage();
    ~CMIDICCMessage() override;

    CMIDICCMessage(const CMIDICCMessage&) = delete;
    CMIDICCMessage& operator=(const CMIDICCMessage&) = delete;

    // The MIDI channel.
    int32_t GetChannel() const override;
    // The controller number.
    int32_t GetNumber() const override;
    // The controller value.
    int32_t GetValue() const override;
    // Stores a different channel as a change.
    void SetChannel(int32_t channel) override;
    // Stores a different controller number as a change.
    void SetNumber(int32_t number) override;
    // Stores a different controller value as a change.
    void SetValue(int32_t value) override;
    // Takes the source's three values as one change when forced or different.
    void CopyFrom(const IConstMIDICCMessage& source, bool force) override;
    // The three values of one change and the count of changes; false while one is being stored.
    bool Read(SMIDICCMessageRead& read) const override;

private:
    // Stores the three values as one change.
    void Store(int32_t channel, int32_t number, int32_t value);

    std::atomic<int32_t> m_channel;
    std::atomic<int32_t> m_number;
    std::atomic<int32_t> m_value;
    CChangeSequence m_sequence;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
