/*
 * Applies one of the filter's built-in presets to the input captures of the owning core. The
 * preset is looked up again by its index on each call and nothing of it is kept, so a missing core
 * or filter, or an index outside the list, gives an empty name and a failed Apply. Capture 0 is
 * the bypass, so value i - 1 of the preset belongs to capture i.
 */
#include "framework/audio/CAudioPluginLegacyPreset.h"

#include "framework/audio/CAudioPluginInternalsBase.h"
#include "framework/audio/ParamValueClamp.h"
#include <cstdlib>
#include <ctime>

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const int kPlain = 0;
const int kRandom = 1;
// 2 to the power of -31: rand() spans 0 .. 2^31 - 1.
const float kRandomScale = 4.65661287e-10f;

// Seeds the C library's generator anew from the clock.
void SeedRandom()
{
    std::srand(static_cast<unsigned>(std::clock()));
    std::srand(static_cast<unsigned>(std::rand()));
    const int skip = std::rand() % 10;
    for (int i = 0; i < skip; ++i)
        std::rand();
}

// A uniform value between lo and hi, in single precision.
float RandomBetween(float lo, float hi)
{
    // With lo -1, hi 1 and a draw of 1073741824 (2^30), this gives 2 * 2^-31 * 2^30 - 1 = 0.
    // Rounding to float lets the top draws reach hi itself.
    return ((hi - lo) * kRandomScale) * static_cast<float>(std::rand()) + lo;
}

// Value index of values, 0 past the end.
float ValueAt(const Containers::TIConstValueVector<float>& values, int index)
{
    return index < values.GetCount() ? values.GetAt(index) : 0.0f;
}
} // namespace

CAudioPluginLegacyPreset::CAudioPluginLegacyPreset(CAudioPluginInternalsBase* owner, int index)
    : m_owner(owner), m_index(index)
{
}

const char* CAudioPluginLegacyPreset::GetName()
{
    if (!m_owner || !m_owner->GetFilter() || m_index < 0
        || m_index >= m_owner->GetFilter()->GetLegacyPresets().GetCount())
        return "";
    const char* name = m_owner->GetFilter()->GetLegacyPresets().GetAt(m_index).GetName();
    return name ? name : "";
}

bool CAudioPluginLegacyPreset::Apply(const Core::CStopCheck&)
{
    if (!m_owner || !m_owner->GetFilter() || m_index < 0
        || m_index >= m_owner->GetFilter()->GetLegacyPresets().GetCount())
        return false;
    const DSP::ILegacyPreset& preset = m_owner->GetFilter()->GetLegacyPresets().GetAt(m_index);
    CAudioPluginInternalsBase::InputParams* params = m_owner->GetGUIConnections().GetInputParams();
    if (params && params->GetCount() > 0) {
        const Containers::TIConstValueVector<float>& values = preset.GetValues();
        const int count = params->GetCount();
        params->GetAt(0).SetValue(0.0f);
        if (preset.IsRandom() == kPlain) {
            // A preset with fewer values than there are parameters gives the rest 0, clamped into
            // their range: with 3 values and 5 captures, capture 4 gets the clamped 0. Surplus
            // values are ignored.
            for (int i = 1; i < count; ++i) {
                DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& param = params->GetAt(i);
                param.SetValue(ClampParamValue(ValueAt(values, i - 1), param.GetInfo()));
            }
        } else if (preset.IsRandom() == kRandom) {
            SeedRandom();
            for (int i = 1; i < count; ++i) {
                const float mask = ValueAt(values, i - 1);
                // In a random preset the values are marks: 0 or NaN (the one value unequal to
                // itself) leaves the parameter as it is.
                if (mask == 0.0f || mask != mask)
                    continue;
                DataModel::TICaptureObject<float, DataModel::Objects::IConstParamInfo>& param = params->GetAt(i);
                const DataModel::Objects::IConstParamInfo& info = param.GetInfo();
                param.SetValue(ClampParamValue(RandomBetween(info.GetMin(), info.GetMax()), info));
            }
        }
    }
    m_owner->SetProgramName(preset.GetName());
    return true;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
