/*
 * Keeps a preset's kind, texts and values independent of the caller by copying them on
 * construction; the getters return pointers and references into the preset, valid only while it
 * lives.
 */
#include "framework/audio/CLegacyPreset.h"

#include "framework/foundation/core/StringFunctions.h"

#include <cstring>

using Morvik::Core::CopyText;

namespace Morvik {
namespace Audio {
namespace DSP {

CLegacyPreset::CLegacyPreset(
    int kind, const Containers::TIConstValueVector<float>& values, const char* name, const char* comment)
    : m_kind(kind), m_name(CopyText(name)), m_comment(CopyText(comment)), m_values(values)
{
}

// The texts are copied again because each preset frees its own; sharing the pointers would free
// them twice.
CLegacyPreset::CLegacyPreset(const CLegacyPreset& other)
    : ILegacyPreset()
    , m_kind(other.m_kind)
    , m_name(CopyText(other.m_name))
    , m_comment(CopyText(other.m_comment))
    , m_values(other.m_values)
{
}

CLegacyPreset::~CLegacyPreset()
{
    // Using delete[] on null does nothing, so absent texts need no test.
    delete[] m_name;
    delete[] m_comment;
}

int CLegacyPreset::IsRandom() const
{
    return m_kind;
}
const char* CLegacyPreset::GetName() const
{
    return m_name;
}
const char* CLegacyPreset::GetComment() const
{
    return m_comment;
}
const Containers::TIConstValueVector<float>& CLegacyPreset::GetValues() const
{
    return m_values;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
