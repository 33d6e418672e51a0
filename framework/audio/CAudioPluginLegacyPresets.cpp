/*
 * Builds the list once, at construction, with element i referring to legacy preset i of the core's
 * filter, so the filter must already be in place by then.
 */
#include "framework/audio/CAudioPluginLegacyPresets.h"

#include "framework/audio/CAudioPluginInternalsBase.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core)
{
    const int count = core && core->GetFilter() ? core->GetFilter()->GetLegacyPresets().GetCount() : 0;
    m_elements.Resize(count > 0 ? count : 0, true);
    for (int i = 0; i < m_elements.GetCount(); ++i)
        m_elements[i] = CAudioPluginLegacyPreset(core, i);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
