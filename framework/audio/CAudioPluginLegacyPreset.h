#pragma once

#include "framework/audio/IPreset.h"
#include <cstdint>

namespace Morvik {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// One of the filter's built-in presets seen as a plug-in preset.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    // Legacy preset index of owner's filter (owner not owned; null: an empty preset).
    CAudioPluginLegacyPreset(CAudioPluginInternalsBase* owner = nullptr, int index = 0);
    ~CAudioPluginLegacyPreset() override = default;
    CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset&) = default;
    CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset&) = default;

    // The legacy preset's name, or "" without one.
    const char* GetName() override;
    // Bypass off, then the preset's values (or random values for its marked
    // parameters); the program name becomes the preset's name. A few values built in, applied whole: the stop is
    // not asked.
    bool Apply(const Core::CStopCheck& stop) override;
    // Built in, it applies whole.
    std::string GetRefusal() const override { return std::string(); }

private:
    CAudioPluginInternalsBase* m_owner;
    int32_t m_index;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
