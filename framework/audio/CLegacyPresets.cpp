/*
 * Builds an array of separately allocated preset copies and counts the plain ones on the way, so
 * the caller's array is not needed afterwards.
 */
#include "framework/audio/CLegacyPresets.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* presets)
{
    // Leaving here keeps the null array and zero counts, which the destructor handles without a
    // test.
    if (count <= 0 || !presets)
        return;
    m_presets = new CLegacyPreset*[count];
    m_count = count;
    // Starts from all and loses one for each kind other than 0: kinds 0, 1, 0 give a plain count
    // of 2.
    m_plainCount = count;
    for (int i = 0; i < count; ++i) {
        m_presets[i] = new CLegacyPreset(presets[i]);
        if (m_presets[i]->IsRandom() != 0)
            --m_plainCount;
    }
}

CLegacyPresets::~CLegacyPresets()
{
    for (int i = 0; i < m_count; ++i)
        delete m_presets[i];
    delete[] m_presets;
}

int CLegacyPresets::GetCount() const
{
    return m_count;
}
int CLegacyPresets::GetPlainCount() const
{
    return m_plainCount;
}
const ILegacyPreset& CLegacyPresets::GetAt(int index) const
{
    return *m_presets[index];
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
