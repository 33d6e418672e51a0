/*
 * Enable passes the flag and event to ChangeAndNotify, so listeners added through
 * EnabledChangedEvent run once IsEnabled already gives the new state.
 */
#include "framework/foundation/core/CEnable.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace Core {

CEnable::CEnable(bool enabled) : m_enabled(enabled)
{
}

bool CEnable::IsEnabled() const
{
    return m_enabled;
}

IEventProvider& CEnable::EnabledChangedEvent()
{
    return m_changed;
}

void CEnable::Enable(bool enabled)
{
    ChangeAndNotify(m_enabled, enabled, m_changed);
}

} // namespace Core
} // namespace Morvik
