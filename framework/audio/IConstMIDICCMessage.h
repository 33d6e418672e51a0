#pragma once

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

// A MIDI control-change message as received.
class IConstMIDICCMessage
{
public:
    // The MIDI channel, 1 to 16.
    virtual int32_t GetChannel() const = 0;
    // The controller number, 0 to 127.
    virtual int32_t GetNumber() const = 0;
    // The controller value, 0 to 127.
    virtual int32_t GetValue() const = 0;
    // Destroys the message.
    virtual ~IConstMIDICCMessage() { }
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
