#include "framework/foundation/core/CBool.h"

namespace Morvik {
namespace DataModel {

CBool::CBool(bool initial)
    : m_value(initial)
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
    if (value == m_value)
        return;
    m_value = value;
    m_changed.Notify();
}

} // namespace DataModel
} // namespace Morvik
