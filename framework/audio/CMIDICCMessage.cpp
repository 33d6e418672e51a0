/*
 * Holds a controller message as three atomics that one thread can change while others read.
 * Changes go through Store, which brackets them with the change sequence; Read uses that sequence
 * to tell whether its three values belong together. The single getters give no such assurance
 * across fields.
 */
#include "framework/audio/CMIDICCMessage.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CMIDICCMessage::CMIDICCMessage() : m_channel(0), m_number(0), m_value(0)
{
}

CMIDICCMessage::~CMIDICCMessage() = default;

int32_t CMIDICCMessage::GetChannel() const
{
    return m_channel.load(std::memory_order_relaxed);
}

int32_t CMIDICCMessage::GetNumber() const
{
    return m_number.load(std::memory_order_relaxed);
}

int32_t CMIDICCMessage::GetValue() const
{
    return m_value.load(std::memory_order_relaxed);
}

// The two other fields are read back and stored again, so setters running at once in two threads
// could undo each other's change; one writer at a time is needed.
void CMIDICCMessage::SetChannel(int32_t channel)
{
    if (channel != GetChannel())
        Store(channel, GetNumber(), GetValue());
}

void CMIDICCMessage::SetNumber(int32_t number)
{
    if (number != GetNumber())
        Store(GetChannel(), number, GetValue());
}

void CMIDICCMessage::SetValue(int32_t value)
{
    if (value != GetValue())
        Store(GetChannel(), GetNumber(), value);
}

void CMIDICCMessage::CopyFrom(const IConstMIDICCMessage& source, bool force)
{
    const int32_t channel = source.GetChannel();
    const int32_t number = source.GetNumber();
    const int32_t value = source.GetValue();
    // With force, equal values are stored too, so the sequence still records a change.
    if (force || channel != GetChannel() || number != GetNumber() || value != GetValue())
        Store(channel, number, value);
}

// On false the values may come from different changes; read has been filled all the same and must
// not be used.
bool CMIDICCMessage::Read(SMIDICCMessageRead& read) const
{
    const uint32_t first = m_sequence.FirstLook();
    read.channel = m_channel.load(std::memory_order_relaxed);
    read.number = m_number.load(std::memory_order_relaxed);
    read.value = m_value.load(std::memory_order_relaxed);
    read.changes = CChangeSequence::Changes(first);
    return m_sequence.IsWhole(first);
}

void CMIDICCMessage::Store(int32_t channel, int32_t number, int32_t value)
{
    // The relaxed stores set no order among themselves, so they must stay between the two sequence
    // calls for Read to notice a half-made change.
    m_sequence.BeginChange();
    m_channel.store(channel, std::memory_order_relaxed);
    m_number.store(number, std::memory_order_relaxed);
    m_value.store(value, std::memory_order_relaxed);
    m_sequence.EndChange();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
