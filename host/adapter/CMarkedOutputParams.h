#pragma once
// The output parameters of an instance as its render publishes them: each due publication stores the filter's output
// values in their adapters and marks them, and the host's idle hands the marked values to the host (recorded where
// the output's automation setting asks for it) and to the adapters' listeners (the editor's proxies among them).
#include "framework/audio/IMIDIController.h"
#include "host/adapter/CRTASParamsAdapter.h"

#include <atomic>

namespace MorvikExt {
namespace RTASPlugin {

class CMarkedOutputParams
{
public:
    // Over adapters and the instance's automation output settings, which outlive it.
    CMarkedOutputParams(
        CConstRTASParamsAdapter& adapters, const Morvik::Audio::Plugin::IMIDIController::AutomationSettings& automation)
        : m_adapters(adapters), m_automation(automation)
    {
    }
    CMarkedOutputParams(const CMarkedOutputParams&) = delete;
    CMarkedOutputParams& operator=(const CMarkedOutputParams&) = delete;

    // On the render thread: output index takes value, to be published.
    void MarkValue(int index, float value);
    // On another thread (the host's idle): every output marked since goes to the host and the listeners, in order.
    void Publish();

private:
    CConstRTASParamsAdapter& m_adapters;
    const Morvik::Audio::Plugin::IMIDIController::AutomationSettings& m_automation;
    // Whether any adapter may hold a mark: an idle between publications looks at nothing else.
    std::atomic<bool> m_marked{false};
};

} // namespace RTASPlugin
} // namespace MorvikExt
