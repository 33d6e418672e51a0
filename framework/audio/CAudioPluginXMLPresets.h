#pragma once

#include "framework/audio/CAudioPluginXMLPreset.h"
#include "framework/foundation/containers/TDynamicCollection.h"
#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// The presets of a core's factory preset bank.
class CAudioPluginXMLPresets : public CoreUtilities::TDynamicCollection<CAudioPluginXMLPreset, IPreset>
{
public:
    // Most entries a bank may announce; a larger "PresetCount" is taken as this.
    static const int kMaxCount = Limits::kBankPresets;
    // "PresetCount" presets of core's bank (0 when absent or negative).
    explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase* core);
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
