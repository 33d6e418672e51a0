/*
 * Supplies the shared part of a filter: stored infos, the start-up sequence and the handling of
 * blocks without input. Init drives the virtual hooks in a fixed order, and a derived filter
 * overrides those it needs, since the ones here do nothing. ProcessNoInput feeds silence to the
 * derived filter's Process until the tail has been counted off, then zeroes the outputs without
 * processing. The count it uses is restarted by ResetTailCounter.
 */
#include "framework/audio/CBaseCoreDSPFilter.h"

#include "framework/audio/AudioStreamFunctions.h"
#include "framework/audio/CEmptyStreams.h"
#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/CParamsValues.h"
#include "framework/foundation/containers/TCollection.h"
#include "framework/foundation/containers/TPointersValueVector.h"
#include "framework/foundation/core/CDirty.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

namespace {

void CopyInfos(CBaseCoreDSPFilter::ParamInfoList& list,
    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
    list.GetElements().Resize(infos.GetCount(), true);
    for (int i = 0; i < infos.GetCount(); ++i)
        list.GetElements()[i].CopyFrom(infos.GetAt(i));
}

} // namespace

// The no-input count is copied too, so the copy continues at the same point of the tail.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
    : IFilter()
    , m_sampleRate(other.m_sampleRate)
    , m_tailLength(other.m_tailLength)
    , m_latency(other.m_latency)
    , m_settingInfos(other.m_settingInfos)
    , m_paramInfos(other.m_paramInfos)
    , m_outputParamInfos(other.m_outputParamInfos)
    , m_curveInfos(other.m_curveInfos)
    , m_noInputCount(other.m_noInputCount)
{
}

const IFilter::ParamInfos& CBaseCoreDSPFilter::GetSettingInfos() const
{
    return m_settingInfos;
}
IFilter::ParamInfos& CBaseCoreDSPFilter::GetSettingInfos()
{
    return m_settingInfos;
}
const IFilter::ParamInfos& CBaseCoreDSPFilter::GetParamInfos() const
{
    return m_paramInfos;
}
IFilter::ParamInfos& CBaseCoreDSPFilter::GetParamInfos()
{
    return m_paramInfos;
}
const IFilter::ParamInfos& CBaseCoreDSPFilter::GetOutputParamInfos() const
{
    return m_outputParamInfos;
}
IFilter::ParamInfos& CBaseCoreDSPFilter::GetOutputParamInfos()
{
    return m_outputParamInfos;
}
const IFilter::CurveInfos& CBaseCoreDSPFilter::GetCurveInfos() const
{
    return m_curveInfos;
}
IFilter::CurveInfos& CBaseCoreDSPFilter::GetCurveInfos()
{
    return m_curveInfos;
}

void CBaseCoreDSPFilter::Init(double sampleRate, const Values* settings, bool resetParameters)
{
    // Stored first so that the hooks called below can already use GetSampleRate().
    m_sampleRate = sampleRate;
    // Declared outside the if because settings may point to it until ApplySettings returns.
    CParamsValues defaults(m_settingInfos.GetCount());
    if (!settings) {
        for (int i = 0; i < m_settingInfos.GetCount(); ++i)
            defaults.SetAt(i, m_settingInfos.GetAt(i).GetDefault());
        settings = &defaults;
    }
    ApplySettings(*settings);
    // Without the reset SetParams is not called, so a derived filter keeps the parameters it
    // holds.
    if (resetParameters) {
        CParamsValues values(m_paramInfos.GetCount());
        for (int i = 0; i < m_paramInfos.GetCount(); ++i)
            values.SetAt(i, m_paramInfos.GetAt(i).GetDefault());
        SetParams(values);
    }
    ResetTailCounter();
    ResetState();
    // Refreshed last, so that outputs and curves reflect the new settings and the cleared state.
    UpdateOutputParams();
    UpdateCurves();
}

// Overrides are also called from Init, after ApplySettings but before ResetState.
void CBaseCoreDSPFilter::SetParams(const Values&)
{
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
    static const CLegacyPresets kNone(0, nullptr);
    return kNone;
}

bool CBaseCoreDSPFilter::ProcessBuffers(const float* const*, float* const*, int, const float* const*, int, int)
{
    return false;
}

bool CBaseCoreDSPFilter::ProcessNoInput(Streams& outputs, int n, const IParamsVariations* variations)
{
    // A negative n would otherwise lower the count and lengthen the tail.
    if (n < 0)
        n = 0;
    // With a tail of 1000 and blocks of 512, the count goes 0, 512, 1024: two blocks are processed
    // and the third is skipped. A tail of 0 skips from the first block.
    if (m_noInputCount < static_cast<int64_t>(GetTailLength())) {
        m_noInputCount += n;
        // The silent input has as many streams as the process info lists inputs.
        CEmptyStreams silence(GetProcessInfo().GetInputInfos().GetCount(), n);
        Process(silence, outputs, n, variations);
        return true;
    }
    // Process does not run on this path, so the first variation's values are handed over directly.
    if (variations && variations->GetCount() >= 1)
        SetParams(variations->GetAt(0));
    SkipSamples(n);
    ZeroStreams(outputs);
    // Stops counting near the limit; an overflow could make the count negative and start the tail
    // again. The subtraction cannot overflow because n is at least 0.
    if (m_noInputCount <= INT64_MAX - n)
        m_noInputCount += n;
    return false;
}

void CBaseCoreDSPFilter::SkipSamples(int)
{
}
int CBaseCoreDSPFilter::GetTailLength() const
{
    return m_tailLength;
}
int CBaseCoreDSPFilter::GetLatency() const
{
    return m_latency;
}
void CBaseCoreDSPFilter::UpdateOutputs()
{
    UpdateOutputParams();
    UpdateCurves();
}

const IFilter::Values& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    // One static empty vector serves every filter that does not override this, so the returned
    // reference stays valid after the call.
    static const CParamsValues kNone;
    return kNone;
}

const IFilter::Curves& CBaseCoreDSPFilter::GetCurvesValues() const
{
    static const Containers::TPointersValueVector<Math::IFunction> kNone;
    return kNone;
}

Containers::TIVector<Core::IDirty>& CBaseCoreDSPFilter::GetDirtyFlags()
{
    static CoreUtilities::TCollection<Core::CDirty, Core::IDirty> kNone;
    return kNone;
}

void CBaseCoreDSPFilter::UpdateOutputParams()
{
}
void CBaseCoreDSPFilter::UpdateCurves()
{
}
void CBaseCoreDSPFilter::ApplySettings(const Values&)
{
}
void CBaseCoreDSPFilter::ResetState()
{
}

// Init takes its default settings from this list when given none, so it must be filled before that
// call.
void CBaseCoreDSPFilter::SetSettingInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
    CopyInfos(m_settingInfos, infos);
}

void CBaseCoreDSPFilter::SetParamInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
    CopyInfos(m_paramInfos, infos);
}

void CBaseCoreDSPFilter::SetOutputParamInfos(
    const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos)
{
    CopyInfos(m_outputParamInfos, infos);
}

void CBaseCoreDSPFilter::SetCurveInfos(const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& infos)
{
    m_curveInfos.GetElements().Resize(infos.GetCount(), true);
    // Relies on the resize above having made one element for each info.
    for (int i = 0; i < infos.GetCount(); ++i)
        m_curveInfos.GetElements()[i].Assign(infos.GetAt(i));
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
