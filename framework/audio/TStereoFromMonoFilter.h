#pragma once

#include "framework/audio/CAudioStreamToStreams.h"
#include "framework/audio/CConstParamsValuesMux.h"
#include "framework/audio/COutputDataSyncMux.h"
#include "framework/audio/CProcessInfo.h"
#include "framework/audio/IFilter.h"
#include "framework/audio/THasDualMonoProcess.h"
#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/containers/TMonoToStereoInfo.h"
#include "framework/foundation/containers/TVectorMux.h"
#include "framework/math/CConstFunctionValuesMux.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// Two mono filters run as one stereo filter: both take the same settings and
// parameter values (dual mono). Input parameters, settings, product info and
// presets are the left filter's; output parameters and curves are listed
// twice, " (L)" then " (R)"; channel counts are doubled.
template <class TMonoFilter>
class TStereoFromMonoFilter : public virtual IFilter
{
    typedef TMonoToStereoInfo<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo> StereoParamInfos;
    typedef TMonoToStereoInfo<DataModel::Objects::CCurveInfo, DataModel::Objects::IConstCurveInfo> StereoCurveInfos;

public:
    // Two default mono filters.
    TStereoFromMonoFilter()
        : m_outputParamInfos(m_left.GetOutputParamInfos(), 0, -1)
        , m_curveInfos(m_left.GetCurveInfos(), 0, -1)
        , m_outputValues(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues())
        , m_curveValues(&m_left.GetCurvesValues(), &m_right.GetCurvesValues())
        , m_dirtyFlags(&m_left.GetDirtyFlags(), &m_right.GetDirtyFlags())
        , m_inputCount(2 * m_left.GetProcessInfo().GetInputInfos().GetCount())
        , m_outputCount(2 * m_left.GetProcessInfo().GetOutputInfos().GetCount())
        , m_processInfo(m_inputCount, m_outputCount)
        , m_outputDataSync(&m_left, &m_right)
    {
        const IProcessInfo& mono = m_left.GetProcessInfo();
        for (int i = 0; i < m_inputCount && mono.GetInputInfos().GetCount() > 0; ++i)
            m_processInfo.GetInputs().GetElements()[i].CopyFrom(mono.GetInputInfos().GetAt(0));
        for (int i = 0; i < m_outputCount && mono.GetOutputInfos().GetCount() > 0; ++i)
            m_processInfo.GetOutputs().GetElements()[i].CopyFrom(mono.GetOutputInfos().GetAt(0));
    }

    // Copies both filters with their state; infos and muxes are rebuilt.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other)
        : IFilter()
        , m_left(other.m_left)
        , m_right(other.m_right)
        , m_outputParamInfos(m_left.GetOutputParamInfos(), 0, -1)
        , m_curveInfos(m_left.GetCurveInfos(), 0, -1)
        , m_outputValues(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues())
        , m_curveValues(&m_left.GetCurvesValues(), &m_right.GetCurvesValues())
        , m_dirtyFlags(&m_left.GetDirtyFlags(), &m_right.GetDirtyFlags())
        , m_inputCount(other.m_inputCount)
        , m_outputCount(other.m_outputCount)
        , m_processInfo(other.m_processInfo)
        , m_outputDataSync(&m_left, &m_right)
    {
    }

    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;

    // An independent copy.
    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    // The left filter's.
    const DataModel::Objects::CProductInfo& GetProductInfo() const override { return m_left.GetProductInfo(); }
    // The left filter's.
    const ParamInfos& GetSettingInfos() const override { return m_left.GetSettingInfos(); }
    // The left filter's.
    ParamInfos& GetSettingInfos() override { return m_left.GetSettingInfos(); }
    // Left, then right, with the same arguments.
    void Init(double sampleRate, const Values* settings, bool resetParameters) override
    {
        m_left.Init(sampleRate, settings, resetParameters);
        m_right.Init(sampleRate, settings, resetParameters);
    }
    // The left filter's.
    const ParamInfos& GetParamInfos() const override { return m_left.GetParamInfos(); }
    // The left filter's.
    ParamInfos& GetParamInfos() override { return m_left.GetParamInfos(); }
    // The same values to left, then right.
    void SetParams(const Values& values) override
    {
        m_left.SetParams(values);
        m_right.SetParams(values);
    }
    // The left filter's.
    const ILegacyPresets& GetLegacyPresets() const override { return m_left.GetLegacyPresets(); }
    // Twice the mono channels.
    const IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

    // Stream 0 through the left filter, stream 1 through the right one; both
    // in one pass when the mono filter offers it and takes them.
    void Process(const ConstStreams& inputs, Streams& outputs, int n, const IParamsVariations* variations) override
    {
        if constexpr (THasDualMonoProcess<TMonoFilter>::value) {
            const IAudioStream* const in[2] = {InputStream(inputs, 0), InputStream(inputs, 1)};
            IAudioStream* const out[2] = {OutputStream(outputs, 0), OutputStream(outputs, 1)};
            if (m_left.ProcessDualMono(m_right, in, out, n, variations))
                return;
        }
        for (int channel = 0; channel < 2; ++channel) {
            CAudioStreamToStreams in(InputStream(inputs, channel), false);
            CAudioStreamToStreams out(OutputStream(outputs, channel), false);
            Filter(channel).Process(in, out, n, variations);
        }
    }

    // Both channels in one pass when the mono filter offers it for plain
    // buffers and takes them; else false, for Process to render them.
    bool ProcessBuffers(const float* const* inputs, float* const* outputs, int n, const float* const* sets,
        int setCount, int count) override
    {
        if constexpr (THasDualMonoBufferProcess<TMonoFilter>::value) {
            if (m_inputCount != 2 || m_outputCount != 2)
                return false;
            const float* const in[2] = {inputs[0], inputs[1]};
            float* const out[2] = {outputs[0], outputs[1]};
            return m_left.ProcessDualMono(m_right, in, out, n, sets, setCount, count);
        } else {
            (void)inputs, (void)outputs, (void)n, (void)sets, (void)setCount, (void)count;
            return false;
        }
    }

    // Both filters without input; true when either still has a tail.
    bool ProcessNoInput(Streams& outputs, int n, const IParamsVariations* variations) override
    {
        bool tail = false;
        for (int channel = 0; channel < 2; ++channel) {
            CAudioStreamToStreams out(OutputStream(outputs, channel), false);
            if (Filter(channel).ProcessNoInput(out, n, variations))
                tail = true;
        }
        return tail;
    }

    // Both filters.
    void SkipSamples(int n) override
    {
        m_left.SkipSamples(n);
        m_right.SkipSamples(n);
    }
    // The longer tail.
    int GetTailLength() const override
    {
        return m_left.GetTailLength() > m_right.GetTailLength() ? m_left.GetTailLength() : m_right.GetTailLength();
    }
    // The longer latency.
    int GetLatency() const override
    {
        return m_left.GetLatency() > m_right.GetLatency() ? m_left.GetLatency() : m_right.GetLatency();
    }
    // Both filters.
    void ResetTailCounter() override
    {
        m_left.ResetTailCounter();
        m_right.ResetTailCounter();
    }
    // The mux when either filter has a sync, else null.
    IOutputDataSync* GetOutputDataSync() override
    {
        return m_outputDataSync.GetActive(m_left.GetOutputDataSync(), m_right.GetOutputDataSync());
    }
    // Both filters, then the value muxes are pointed at their vectors again.
    void UpdateOutputs() override
    {
        m_left.UpdateOutputs();
        m_right.UpdateOutputs();
        m_outputValues.SetSources(&m_left.GetOutputParamsValues(), &m_right.GetOutputParamsValues());
        m_curveValues.SetVectors(&m_left.GetCurvesValues(), &m_right.GetCurvesValues());
    }
    // The doubled output parameters.
    const ParamInfos& GetOutputParamInfos() const override { return m_outputParamInfos; }
    // The doubled output parameters.
    ParamInfos& GetOutputParamInfos() override { return m_outputParamInfos; }
    // Left's output values, then right's.
    const Values& GetOutputParamsValues() const override { return m_outputValues; }
    // The doubled curves.
    const CurveInfos& GetCurveInfos() const override { return m_curveInfos; }
    // The doubled curves.
    CurveInfos& GetCurveInfos() override { return m_curveInfos; }
    // Left's curves, then right's.
    const Curves& GetCurvesValues() const override { return m_curveValues; }
    // Left's flags, then right's.
    Containers::TIVector<Core::IDirty>& GetDirtyFlags() override { return m_dirtyFlags; }

    // The filter of channel 0.
    TMonoFilter& GetLeft() { return m_left; }
    // The filter of channel 1.
    TMonoFilter& GetRight() { return m_right; }

private:
    TMonoFilter& Filter(int channel) { return channel == 0 ? m_left : m_right; }

    // The stream of a channel when the adaptor and the set have it, else null.
    IAudioStream* InputStream(const ConstStreams& inputs, int channel) const
    {
        if (m_inputCount == 0 || channel >= inputs.GetCount())
            return nullptr;
        // The one-stream set only reads an input stream.
        return const_cast<IAudioStream*>(&inputs.GetAt(channel));
    }
    IAudioStream* OutputStream(Streams& outputs, int channel) const
    {
        if (m_outputCount == 0 || channel >= outputs.GetCount())
            return nullptr;
        return &outputs.GetAt(channel);
    }

    TMonoFilter m_left;
    TMonoFilter m_right;
    StereoParamInfos m_outputParamInfos;
    StereoCurveInfos m_curveInfos;
    CConstParamsValuesMux m_outputValues;
    Math::CConstFunctionValuesMux m_curveValues;
    Containers::TVectorMux<Core::IDirty> m_dirtyFlags;
    int32_t m_inputCount;
    int32_t m_outputCount;
    CProcessInfo m_processInfo;
    COutputDataSyncMux m_outputDataSync;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
