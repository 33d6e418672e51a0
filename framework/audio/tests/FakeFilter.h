/*
 * Supplies audio filters for tests that need predictable sample arithmetic and a record of the
 * calls made on them. The constructor publishes one parameter and one setting through the base
 * class; a test then drives the filter and reads the public fields back. The recording methods
 * append to one shared list, so a test can check the order of calls across methods as well as
 * their number. The derived filter keeps this behaviour and adds output values computed from an id
 * that the test assigns.
 */
#pragma once

#include "framework/audio/CBaseCoreDSPFilter.h"
#include "framework/audio/COutputDataSync.h"
#include "framework/audio/CParamsValues.h"
#include "framework/audio/CProcessInfo.h"

#include <vector>

namespace AudioTestSupport {

// A filter of one input and one output that doubles its input plus the
// value of its single parameter, and records what it was asked to do.
class CFakeFilter : public Morvik::Audio::DSP::CBaseCoreDSPFilter
{
public:
    CFakeFilter()
    {
        Morvik::CoreUtilities::TDynamicCollection<Morvik::DataModel::Objects::CParamInfo,
            Morvik::DataModel::Objects::IConstParamInfo>
            params, settings;
        params.GetElements().Resize(1, true);
        params.GetElements()[0] = Morvik::DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 3.0f, "Offset");
        settings.GetElements().Resize(1, true);
        settings.GetElements()[0] = Morvik::DataModel::Objects::CParamInfo(2, 0.0f, 10.0f, 7.0f, "Size");
        SetParamInfos(params);
        SetSettingInfos(settings);
    }
    CFakeFilter(const CFakeFilter& other) = default;

    // The copy takes the recorded calls, the counters and the tail fields with it, so a clone
    // starts with its source's history. It is allocated with new, so whoever receives it must
    // delete it.
    IFilter* Clone() const override { return new CFakeFilter(*this); }
    const Morvik::DataModel::Objects::CProductInfo& GetProductInfo() const override
    {
        // Static because a reference is returned and must outlive the call; all instances share
        // it.
        static const Morvik::DataModel::Objects::CProductInfo info("Fake", "1", nullptr, nullptr);
        return info;
    }
    const Morvik::Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        static const Morvik::Audio::DSP::CProcessInfo info(1, 1);
        return info;
    }
    void SetParams(const Values& values) override
    {
        calls.push_back("SetParams");
        // With no values the previous offset stays in force.
        if (values.GetCount() >= 1)
            offset = values.GetAt(0);
    }
    void Process(const ConstStreams& inputs, Streams& outputs, int n,
        const Morvik::Audio::DSP::IParamsVariations* variations) override
    {
        calls.push_back("Process");
        // The first value of the first variation is taken before the loop, so it holds for the
        // whole block. It also overwrites the stored offset, so later blocks without variations go
        // on using it.
        if (variations && variations->GetCount() >= 1)
            offset = variations->GetAt(0).GetAt(0);
        // Counted before the stream check, so a call without streams still adds n.
        processed += n;
        if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
            return;
        const Morvik::Audio::DSP::IAudioStream& in = inputs.GetAt(0);
        Morvik::Audio::DSP::IAudioStream& out = outputs.GetAt(0);
        // Input and output each advance by their own stride: with a stride of 2, sample 3 sits at
        // index 6. An input of 1.5 with an offset of 3 gives 6.
        for (int k = 0; k < n; ++k)
            out.GetData()[k * out.GetStride()] = 2.0f * in.GetConstData()[k * in.GetStride()] + offset;
    }
    void SkipSamples(int n) override
    {
        calls.push_back("SkipSamples");
        skipped += n;
    }
    void ApplySettings(const Values& settings) override
    {
        calls.push_back("ApplySettings");
        // -1 marks a call with no settings and so differs from the initial 0, which means nothing
        // has been applied yet.
        appliedSetting = settings.GetCount() ? settings.GetAt(0) : -1.0f;
        // The tail field reaches the base class here, so a test must assign it before settings are
        // applied.
        SetTailLength(tail);
    }
    void ResetState() override { calls.push_back("ResetState"); }
    void UpdateOutputParams() override { calls.push_back("UpdateOutputParams"); }
    void UpdateCurves() override { calls.push_back("UpdateCurves"); }
    Morvik::Audio::DSP::IOutputDataSync* GetOutputDataSync() override
    {
        if (!hasSync)
            return nullptr;
        // The filter keeps ownership, so the pointer is valid only as long as this filter lives.
        return &sync;
    }
    int GetTailLength() const override
    {
        // 0 counts as an override; a negative number hands the question back to the base class.
        return tailOverride >= 0 ? tailOverride : CBaseCoreDSPFilter::GetTailLength();
    }

    // Holds pointers to string literals, so nothing is freed; compare the text, not the addresses.
    std::vector<const char*> calls;
    float offset = 0.0f;
    float appliedSetting = 0.0f;
    int tail = 0;
    int tailOverride = -1;
    int processed = 0;
    int skipped = 0;
    bool hasSync = false;
    Morvik::Audio::DSP::COutputDataSync sync;
};

} // namespace AudioTestSupport

namespace AudioTestSupport {

// The fake filter with two output parameters A and B (values id*10 and
// id*10+1) and one curve C.
class CFakeMeterFilter : public CFakeFilter
{
public:
    CFakeMeterFilter() : m_values(2)
    {
        Morvik::CoreUtilities::TDynamicCollection<Morvik::DataModel::Objects::CParamInfo,
            Morvik::DataModel::Objects::IConstParamInfo>
            outputs;
        outputs.GetElements().Resize(2, true);
        outputs.GetElements()[0].SetName("A");
        outputs.GetElements()[1].SetName("B");
        SetOutputParamInfos(outputs);
        Morvik::CoreUtilities::TDynamicCollection<Morvik::DataModel::Objects::CCurveInfo,
            Morvik::DataModel::Objects::IConstCurveInfo>
            curves;
        curves.GetElements().Resize(1, true);
        curves.GetElements()[0].SetName("C");
        SetCurveInfos(curves);
    }
    // Members are copied by name here: a field added to this class must be added to this list as
    // well, or clones will get its default.
    CFakeMeterFilter(const CFakeMeterFilter& other) : CFakeFilter(other), m_values(other.m_values), id(other.id) { }

    IFilter* Clone() const override { return new CFakeMeterFilter(*this); }
    const Values& GetOutputParamsValues() const override { return m_values; }
    // Replaces the inherited version without calling it, so this refresh leaves no entry in calls.
    // With id 3 the two values become 30 and 31.
    void UpdateOutputParams() override
    {
        m_values.SetAt(0, id * 10.0f);
        m_values.SetAt(1, id * 10.0f + 1.0f);
    }

    Morvik::Audio::DSP::CParamsValues m_values;
    int id = 0;
};

} // namespace AudioTestSupport
