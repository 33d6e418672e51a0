/*
 * Publishes marked output values, deciding for each by its automation setting.
 */
#include "host/adapter/CMarkedOutputParams.h"

#include "framework/audio/IAutomationSetting.h"

namespace MorvikExt {
namespace RTASPlugin {

void CMarkedOutputParams::Publish()
{
    // The bound is tested first; an output without a setting counts as not enabled.
    PublishMarks([this](int j) { return j < m_automation.GetCount() && m_automation.GetAt(j).IsEnabled(); });
}

} // namespace RTASPlugin
} // namespace MorvikExt
