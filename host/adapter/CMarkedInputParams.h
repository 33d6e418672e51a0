#pragma once
// The input parameters of an instance as its render sets them (MIDI control changes mapped to them): the host's idle
// hands the marked values to the host as recorded changes and to the listeners.
#include "framework/audio/IMarkedParams.h"
#include "host/adapter/CRTASParamsAdapter.h"
#include "host/adapter/TMarkedParams.h"

namespace MorvikExt {
namespace RTASPlugin {

class CMarkedInputParams : public Morvik::Audio::Plugin::IMarkedParams, private TMarkedParams<CRTASParamsAdapter>
{
public:
    // Over adapters, which outlive it.
    explicit CMarkedInputParams(CRTASParamsAdapter& adapters) : TMarkedParams(adapters) { }

    int GetCount() const override { return m_adapters.GetCount(); }
    const Morvik::DataModel::Objects::IConstParamInfo& GetInfo(int index) const override;
    // On the render thread.
    void MarkValue(int index, float value) override;
    // On another thread (the host's idle): every value marked since goes to the host and the listeners.
    void Publish();
};

} // namespace RTASPlugin
} // namespace MorvikExt
