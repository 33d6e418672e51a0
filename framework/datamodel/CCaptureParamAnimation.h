#pragma once

#include "framework/datamodel/CCaptureParamTimeLink.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/IDisconnectAndPause.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TIConnect.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A parameter that stands in front of another and makes it glide: values set
// here move the connected parameter there over a duration; other changes of
// the connected parameter are followed without a glide.
class CCaptureParamAnimation : public virtual TICaptureObjectWrapper<float, IConstParamInfo>,
                               public virtual Core::TIConnect<TICaptureObject<float, IConstParamInfo>>,
                               public virtual Core::IEnable,
                               public virtual IDisconnectAndPause,
                               public virtual Core::IRefreshTime
{
public:
    typedef TICaptureObject<float, IConstParamInfo> Param;

    // Glides of 250 ms on timer; connects to param when given.
    CCaptureParamAnimation(System::ITimerProvider& timer, Param* param = nullptr);
    // Disconnects.
    ~CCaptureParamAnimation() override;

    CCaptureParamAnimation(const CCaptureParamAnimation&) = delete;
    CCaptureParamAnimation& operator=(const CCaptureParamAnimation&) = delete;

    // Drops the connected parameter.
    void Disconnect() override;
    // Takes param's info and value (without moving it) and drives it from now on.
    void Connect(Param* param) override;
    // The copy of the connected parameter's info.
    const IConstParamInfo& GetInfo() const override;
    // The copy of the connected parameter's info.
    IConstParamInfo& GetInfo() override;
    // The animation's own value.
    float GetValue() const override;
    // Stores the value within the info's range and notifies; the connected
    // parameter glides there (or jumps, when disabled).
    void SetValue(float value) override;
    // Begins an edit; the connected parameter's begins at once.
    void BeginCapture() override;
    // Ends an edit; the connected parameter's ends when it has arrived.
    void EndCapture() override;
    // The value-changed event.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The capture-begun event.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The capture-ended event.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Whether an edit runs.
    bool IsCapturing() const override;
    // Glides when enabled, jumps when disabled.
    void Enable(bool enabled) override;
    // Whether values glide.
    bool IsEnabled() const override;
    // The event notified when the enabled state changed.
    Core::IEventProvider& EnabledChangedEvent() override;
    // The glide's tick period.
    void SetRefreshTime(int32_t milliseconds) override;
    // The glide's tick period.
    int32_t GetRefreshTime() const override;
    // Pauses or resumes the glide.
    void Pause(bool paused) override;
    // Resumes the glide without starting a move.
    void ResumeAsRestored() override;

    // The glide's length in milliseconds.
    void SetDuration(int32_t milliseconds);

private:
    void OnParamValueChanged();
    void OnParamInfoChanged();

    float m_value;
    bool m_captured;
    bool m_enabled;
    int32_t m_duration;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Core::CEventProvider m_enabledChanged;
    CCaptureParamTimeLink m_glide;
    CParamInfo m_info;
    Param* m_param;
    Core::TCommand<CCaptureParamAnimation> m_follow;
    Core::TCommand<CCaptureParamAnimation> m_infoListener;
    bool m_setting;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
