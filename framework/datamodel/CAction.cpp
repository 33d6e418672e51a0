/*
 * Puts an enabled flag in front of a command: Enable changes the flag and announces it, and
 * Execute looks at it on each call.
 */
#include "framework/datamodel/CAction.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CAction::CAction(Core::ICommand* command, bool owned) : m_command(command, owned ? 1 : 0), m_enabled(true)
{
}

CAction::~CAction() = default;

bool CAction::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CAction::EnabledChangedEvent()
{
    return m_enabledChanged;
}

IActionInfo& CAction::GetInfo()
{
    return m_info;
}

void CAction::Enable(bool enabled)
{
    Core::ChangeAndNotify(m_enabled, enabled, m_enabledChanged);
}

void CAction::Execute()
{
    // An action may be built without a command; executing it then does nothing.
    if (m_enabled && m_command.Get())
        m_command.Get()->Execute();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
