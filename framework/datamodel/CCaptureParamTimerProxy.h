#pragma once

#include "framework/datamodel/CConstCaptureParamTimerProxy.h"
#include "framework/datamodel/TICaptureObject.h"
#include "framework/datamodel/TICaptureObjectTimerProxy.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The writable timer proxy: values and gestures set through it reach the
// parameter at once and are published on the caller's thread. Its parameter's
// other writers (the host's threads, a MIDI controller's) wake its poll.
class CCaptureParamTimerProxy : public CConstCaptureParamTimerProxy,
                                public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>,
                                    TICaptureObject<float, IConstParamInfo>>
{
public:
    typedef TICaptureObject<float, IConstParamInfo> WritableParam;

    // Listens to param and ticks every 50 ms on timer.
    CCaptureParamTimerProxy(WritableParam& param, System::ITimerProvider& timer);
    // Stops listening and ticking.
    ~CCaptureParamTimerProxy() override;

    // Begins the parameter's capture and publishes the begin at once.
    void BeginCapture() override;
    // Ends the parameter's capture and publishes the end at once.
    void EndCapture() override;
    // Sets the parameter and notifies when its value changed or a change was pending.
    void SetValue(float value) override;

private:
    WritableParam* m_writable;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
