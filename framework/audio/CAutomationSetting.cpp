/*
 * Holds one on/off flag and tells listeners when it changes. Enable and DeSerialize fire the
 * specific event first and the general changed event second, while assignment changes the flag
 * silently. Serialize and DeSerialize use the same two keys, so a stored flag can be read back.
 */
#include "framework/audio/CAutomationSetting.h"

#include "framework/foundation/core/ChangeAndNotify.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CAutomationSetting::CAutomationSetting() : m_enabled(true)
{
}

CAutomationSetting::CAutomationSetting(const CAutomationSetting& other)
    : IAutomationSetting(), ISerializable(), m_enabled(other.m_enabled)
{
}

CAutomationSetting::CAutomationSetting(const IAutomationSetting& other) : m_enabled(other.IsEnabled())
{
}

CAutomationSetting::~CAutomationSetting() = default;

CAutomationSetting& CAutomationSetting::operator=(const CAutomationSetting& other)
{
    m_enabled = other.m_enabled;
    return *this;
}

CAutomationSetting& CAutomationSetting::operator=(const IAutomationSetting& other)
{
    m_enabled = other.IsEnabled();
    return *this;
}

bool CAutomationSetting::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CAutomationSetting::EnabledChangedEvent()
{
    return m_enabledEvent;
}

void CAutomationSetting::Enable(bool enabled)
{
    // Listeners of the changed event hear nothing when ChangeAndNotify returns false.
    if (Core::ChangeAndNotify(m_enabled, enabled, m_enabledEvent))
        m_changedEvent.Notify();
}

Core::IEventProvider& CAutomationSetting::GetChangedEvent()
{
    return m_changedEvent;
}

bool CAutomationSetting::Serialize(Serialization::IWriteDataStream& stream) const
{
    const int version = 1;
    bool ok = stream.WriteInt("version", version);
    // The write stands before "&& ok" so that it still runs after a failed version write.
    ok = stream.WriteBool("enabled", m_enabled) && ok;
    return ok;
}

bool CAutomationSetting::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool kept = m_enabled;
    int version = 1;
    bool ok = stream.ReadInt("version", version);
    bool enabled = m_enabled;
    // The flag is taken even when the version was missing, so a false result can still come with a
    // changed flag.
    if (stream.ReadBool("enabled", enabled))
        m_enabled = enabled;
    else
        ok = false;
    // Compared after the store, so listeners calling IsEnabled() already get the new flag.
    if (m_enabled != kept) {
        m_enabledEvent.Notify();
        m_changedEvent.Notify();
    }
    return ok;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
