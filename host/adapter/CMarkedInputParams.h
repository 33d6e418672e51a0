#pragma once
// The input parameters of an instance as its render sets them: a value is stored in its adapter and marked, and the
// host's idle hands the marked values to the host and to the adapters' listeners (the editor's proxies among them).
#include "framework/audio/IMarkedParams.h"
#include "host/adapter/CRTASParamsAdapter.h"

#include <atomic>

namespace MorvikExt {
namespace RTASPlugin {

class CMarkedInputParams : public Morvik::Audio::Plugin::IMarkedParams
{
public:
    // Over adapters, which outlive it.
    explicit CMarkedInputParams(CRTASParamsAdapter& adapters) : m_adapters(adapters) { }
    CMarkedInputParams(const CMarkedInputParams&) = delete;
    CMarkedInputParams& operator=(const CMarkedInputParams&) = delete;

    int GetCount() const override { return m_adapters.GetCount(); }
    const Morvik::DataModel::Objects::IConstParamInfo& GetInfo(int index) const override;
    // On the render thread.
    void MarkValue(int index, float value) override;
    // On another thread (the host's idle): every value marked since goes to the host and the listeners.
    void Publish();

private:
    CRTASParamsAdapter& m_adapters;
    // Whether any adapter may hold a mark: an idle without MIDI looks at nothing else.
    std::atomic<bool> m_marked{false};
};

} // namespace RTASPlugin
} // namespace MorvikExt
