/*
 * Holds one flag and passes each write, with its event, to a shared change helper.
 */
#include "framework/foundation/core/CBool.h"

#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {

CBool::CBool(bool initial) : m_value(initial)
{
}

bool CBool::GetValue() const
{
    return m_value;
}

Core::IEventProvider& CBool::GetChangedEvent()
{
    return m_changed;
}

void CBool::SetValue(bool value)
{
    // Starting from false, setting true twice notifies once, as the second call changes nothing.
    Core::ChangeAndNotify(m_value, value, m_changed);
}

} // namespace DataModel
} // namespace Morvik
