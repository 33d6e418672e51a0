#pragma once

#include "framework/audio/IConstMIDICCMessage.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// What a reader takes of a message in one read: its three values together and
// the number of changes stored until then.
struct SMIDICCMessageRead
{
    int32_t channel;
    int32_t number;
    int32_t value;
    uint32_t changes;
};

// A MIDI control-change message that one thread changes (the audio thread)
// while others read it. It has no event: a change only stores, so the writer
// never walks a listener list that a reader's thread grows or frees; readers
// compare the count of changes instead (CConstMIDICCMessageTimerProxy).
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    // Destroys the message.
    ~IMIDICCMessage() override { }
    // Stores a different channel as a change.
    virtual void SetChannel(int32_t channel) = 0;
    // Stores a different controller number as a change.
    virtual void SetNumber(int32_t number) = 0;
    // Stores a different controller value as a change.
    virtual void SetValue(int32_t value) = 0;
    // Takes the source's channel, number and value as one change when force
    // is set or any of them differs; otherwise nothing.
    virtual void CopyFrom(const IConstMIDICCMessage& source, bool force) = 0;
    // Reads the three values of one change and the count of changes; false
    // while a change is being stored (the values may be mixed then: read again
    // later). Any thread may read while the one thread changes the message.
    virtual bool Read(SMIDICCMessageRead& read) const = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
