#include "host/adapter/CMarkedOutputParams.h"

#include "framework/audio/IAutomationSetting.h"

namespace MorvikExt {
namespace RTASPlugin {

void CMarkedOutputParams::MarkValue(int index, float value)
{
    m_adapters.Adapter(index).MarkValue(value);
    m_marked.store(true, std::memory_order_release);
}

void CMarkedOutputParams::Publish()
{
    if (!m_marked.exchange(false, std::memory_order_acq_rel))
        return;
    for (int j = 0; j < m_adapters.GetCount(); ++j) {
        const bool recorded = j < m_automation.GetCount() && m_automation.GetAt(j).IsEnabled();
        m_adapters.Adapter(j).PublishMark(recorded);
    }
}

} // namespace RTASPlugin
} // namespace MorvikExt
