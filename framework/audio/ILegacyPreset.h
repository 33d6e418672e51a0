#pragma once

#include "framework/foundation/containers/TIConstValueVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A built-in preset of a filter: plain (values to apply) or random (a mask
// of the parameters to randomise).
class ILegacyPreset
{
public:
    // 0 plain, 1 random.
    virtual int IsRandom() const = 0;
    // The name (may be null).
    virtual const char* GetName() const = 0;
    // The comment (may be null).
    virtual const char* GetComment() const = 0;
    // One value per input parameter.
    virtual const Containers::TIConstValueVector<float>& GetValues() const = 0;
    // Destroys the preset.
    virtual ~ILegacyPreset() { }
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
