#pragma once

#include "framework/audio/IConstMIDICCMessage.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// A MIDI control-change message that can be changed.
class IMIDICCMessage : public virtual IConstMIDICCMessage
{
public:
    // Destroys the message.
    ~IMIDICCMessage() override { }
    // Stores a different channel and fires the changed event.
    virtual void SetChannel(int32_t channel) = 0;
    // Stores a different controller number and fires the changed event.
    virtual void SetNumber(int32_t number) = 0;
    // Stores a different controller value and fires the changed event.
    virtual void SetValue(int32_t value) = 0;
    // Takes the source's channel, number and value and fires the changed event
    // once, when force is set or any of them differs; otherwise nothing.
    virtual void CopyFrom(const IConstMIDICCMessage& source, bool force) = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
