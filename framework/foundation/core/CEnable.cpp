#include "framework/foundation/core/CEnable.h"

namespace Morvik {
namespace Core {

CEnable::CEnable(bool enabled)
    : m_enabled(enabled)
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
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    m_changed.Notify();
}

} // namespace Core
} // namespace Morvik
