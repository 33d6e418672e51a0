#include "framework/audio/CMIDICCMessage.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CMIDICCMessage::CMIDICCMessage() : m_channel(0), m_number(0), m_value(0)
{
}

CMIDICCMessage::~CMIDICCMessage() = default;

int32_t CMIDICCMessage::GetChannel() const
{
    return m_channel;
}

int32_t CMIDICCMessage::GetNumber() const
{
    return m_number;
}

int32_t CMIDICCMessage::GetValue() const
{
    return m_value;
}

Core::IEventProvider& CMIDICCMessage::GetChangedEvent()
{
    return m_changed;
}

void CMIDICCMessage::SetChannel(int32_t channel)
{
    Core::ChangeAndNotify(m_channel, channel, m_changed);
}

void CMIDICCMessage::SetNumber(int32_t number)
{
    Core::ChangeAndNotify(m_number, number, m_changed);
}

void CMIDICCMessage::SetValue(int32_t value)
{
    Core::ChangeAndNotify(m_value, value, m_changed);
}

void CMIDICCMessage::CopyFrom(const IConstMIDICCMessage& source, bool force)
{
    const int32_t value = source.GetValue();
    const int32_t channel = source.GetChannel();
    const int32_t number = source.GetNumber();
    if (!force && value == m_value && channel == m_channel && number == m_number)
        return;
    m_value = value;
    m_channel = channel;
    m_number = number;
    m_changed.Notify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
