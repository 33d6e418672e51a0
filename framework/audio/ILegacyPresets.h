#pragma once

#include "framework/audio/ILegacyPreset.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A filter's list of built-in presets.
class ILegacyPresets
{
public:
    // Number of presets.
    virtual int GetCount() const = 0;
    // Number of plain presets.
    virtual int GetPlainCount() const = 0;
    // Preset at index (0 .. count - 1, not checked).
    virtual const ILegacyPreset& GetAt(int index) const = 0;
    // Destroys the list.
    virtual ~ILegacyPresets() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
