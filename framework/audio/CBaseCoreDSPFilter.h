#pragma once

#include "framework/audio/IFilter.h"
#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/containers/TDynamicCollection.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// The bookkeeping every filter shares: sample rate, tail, latency, the four
// info lists, the initialisation sequence and processing without input.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    // A list of parameter infos held by value.
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>
        ParamInfoList;
    // A list of curve infos held by value.
    typedef CoreUtilities::TDynamicCollection<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo>
        CurveInfoList;

    // Every number 0, every list empty.
    CBaseCoreDSPFilter() = default;
    // Copies every field and list.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;

    // The settings.
    const ParamInfos& GetSettingInfos() const override;
    // The settings.
    ParamInfos& GetSettingInfos() override;
    // Stores the rate, applies the settings, resets parameters when asked,
    // then restarts the tail count and the state.
    void Init(double sampleRate, const Values* settings, bool resetParameters) override;
    // The input parameters.
    const ParamInfos& GetParamInfos() const override;
    // The input parameters.
    ParamInfos& GetParamInfos() override;
    // Nothing.
    void SetParams(const Values& values) override;
    // An empty list.
    const ILegacyPresets& GetLegacyPresets() const override;
    // False: blocks come through Process.
    bool ProcessBuffers(const float* const* inputs, float* const* outputs, int n, const float* const* sets,
        int setCount, int count) override;
    // Processes silence for the tail length, then only skips samples.
    bool ProcessNoInput(Streams& outputs, int n, const IParamsVariations* variations) override;
    // Nothing.
    void SkipSamples(int n) override;
    // The tail length.
    int GetTailLength() const override;
    // The latency.
    int GetLatency() const override;
    // No-input count back to 0 (inline: every block with input restarts it).
    void ResetTailCounter() override { m_noInputCount = 0; }
    // None. Inline: the stereo adaptor asks both its filters every block.
    IOutputDataSync* GetOutputDataSync() override { return nullptr; }
    // UpdateOutputParams, then UpdateCurves.
    void UpdateOutputs() override;
    // The output parameters.
    const ParamInfos& GetOutputParamInfos() const override;
    // The output parameters.
    ParamInfos& GetOutputParamInfos() override;
    // An empty vector.
    const Values& GetOutputParamsValues() const override;
    // The curves.
    const CurveInfos& GetCurveInfos() const override;
    // The curves.
    CurveInfos& GetCurveInfos() override;
    // An empty vector.
    const Curves& GetCurvesValues() const override;
    // An empty list.
    Containers::TIVector<Core::IDirty>& GetDirtyFlags() override;

    // Refreshes the output parameter values.
    virtual void UpdateOutputParams();
    // Refreshes the curves.
    virtual void UpdateCurves();
    // Takes the setting values (called from Init).
    virtual void ApplySettings(const Values& settings);
    // Clears the processing state.
    virtual void ResetState();

    // The sample rate, 0 before the first Init.
    double GetSampleRate() const { return m_sampleRate; }

protected:
    // The settings become copies of infos.
    void SetSettingInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);
    // The input parameters become copies of infos.
    void SetParamInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);
    // The output parameters become copies of infos.
    void SetOutputParamInfos(const Containers::TIConstVector<DataModel::Objects::IConstParamInfo>& infos);
    // The curves become copies of infos.
    void SetCurveInfos(const Containers::TIConstVector<DataModel::Objects::IConstCurveInfo>& infos);
    // Sets the tail length.
    void SetTailLength(int samples) { m_tailLength = samples; }
    // Sets the latency.
    void SetLatency(int samples) { m_latency = samples; }

private:
    double m_sampleRate = 0.0;
    int32_t m_tailLength = 0;
    int32_t m_latency = 0;
    ParamInfoList m_settingInfos;
    ParamInfoList m_paramInfos;
    ParamInfoList m_outputParamInfos;
    CurveInfoList m_curveInfos;
    int64_t m_noInputCount = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
