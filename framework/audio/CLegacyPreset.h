#pragma once

#include "framework/audio/CParamsValues.h"
#include "framework/audio/ILegacyPreset.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A legacy preset holding copies of its texts and values.
class CLegacyPreset : public virtual ILegacyPreset
{
public:
    // Copies values and the texts (null stays null).
    CLegacyPreset(int kind, const Containers::TIConstValueVector<float>& values, const char* name, const char* comment);
    // A copy of another preset.
    CLegacyPreset(const CLegacyPreset& other);
    // Frees the texts.
    ~CLegacyPreset() override;
    CLegacyPreset& operator=(const CLegacyPreset&) = delete;

    // 0 plain, 1 random.
    int IsRandom() const override;
    // The name (may be null).
    const char* GetName() const override;
    // The comment (may be null).
    const char* GetComment() const override;
    // The values.
    const Containers::TIConstValueVector<float>& GetValues() const override;

private:
    int32_t m_kind;
    char* m_name;
    char* m_comment;
    CParamsValues m_values;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
