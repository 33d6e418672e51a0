#pragma once

#include "framework/audio/CLegacyPreset.h"
#include "framework/audio/ILegacyPresets.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A list of heap copies of legacy presets.
class CLegacyPresets : public virtual ILegacyPresets
{
public:
    // Copies count presets of the array (none for 0 or null).
    CLegacyPresets(int count, const CLegacyPreset* presets);
    // Destroys the copies.
    ~CLegacyPresets() override;
    CLegacyPresets(const CLegacyPresets&) = delete;
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;

    // Number of presets.
    int GetCount() const override;
    // Number of presets that are not random.
    int GetPlainCount() const override;
    // Preset at index.
    const ILegacyPreset& GetAt(int index) const override;

private:
    CLegacyPreset** m_presets = nullptr;
    int32_t m_count = 0;
    int32_t m_plainCount = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
