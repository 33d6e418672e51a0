#pragma once

#include "framework/audio/CAudioPluginLegacyPreset.h"
#include "framework/foundation/containers/TDynamicCollection.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The filter's legacy presets of a core, one plug-in preset each.
class CAudioPluginLegacyPresets : public CoreUtilities::TDynamicCollection<CAudioPluginLegacyPreset, IPreset>
{
public:
    // One preset per legacy preset of core's filter (none without a filter).
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core);
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
