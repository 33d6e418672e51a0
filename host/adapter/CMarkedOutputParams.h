#pragma once
// The output parameters of an instance as its render publishes them: each due publication stores the filter's output
// values in their adapters and marks them, and the host's idle hands the marked values to the host (recorded where
// the output's automation setting asks for it) and to the listeners.
#include "framework/audio/IMIDIController.h"
#include "host/adapter/CRTASParamsAdapter.h"
#include "host/adapter/TMarkedParams.h"

namespace MorvikExt {
namespace RTASPlugin {

class CMarkedOutputParams : private TMarkedParams<CConstRTASParamsAdapter>
{
public:
    // Over adapters and the instance's automation output settings, which outlive it.
    CMarkedOutputParams(
        CConstRTASParamsAdapter& adapters, const Morvik::Audio::Plugin::IMIDIController::AutomationSettings& automation)
        : TMarkedParams(adapters), m_automation(automation)
    {
    }

    // On the render thread: output index takes value, to be published.
    void MarkValue(int index, float value) { Mark(index, value); }
    // On another thread (the host's idle): every output marked since goes to the host and the listeners, in order.
    void Publish();

private:
    const Morvik::Audio::Plugin::IMIDIController::AutomationSettings& m_automation;
};

} // namespace RTASPlugin
} // namespace MorvikExt
