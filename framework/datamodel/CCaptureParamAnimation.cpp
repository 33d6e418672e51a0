/*
 * Puts a value of its own in front of a connected parameter and lets m_glide carry it across, with
 * this object as the glide's source and the connected parameter as its target. In the other
 * direction, m_follow copies outside changes of the connected parameter back here, except during a
 * glide tick or a SetValue in progress. The info is a copy that m_infoListener refreshes, and
 * SetValue clamps against it.
 */
#include "framework/datamodel/CCaptureParamAnimation.h"

#include "framework/datamodel/ParamValueMapping.h"
#include "framework/foundation/core/ChangeAndNotify.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureParamAnimation::CCaptureParamAnimation(System::ITimerProvider& timer, Param* param)
    : m_value(0.0f)
    , m_captured(false)
    , m_enabled(true)
    , m_duration(250)
    , m_glide(timer)
    , m_info(2, 0.0f, 0.0f, 0.0f)
    , m_param(nullptr)
    , m_follow(this, &CCaptureParamAnimation::OnParamValueChanged)
    , m_infoListener(this, &CCaptureParamAnimation::OnParamInfoChanged)
    , m_setting(false)
{
    m_glide.Enable(true);
    if (param)
        Connect(param);
}

CCaptureParamAnimation::~CCaptureParamAnimation()
{
    // The listeners are members, so they must come off the connected parameter before they are
    // destroyed. That parameter has to be alive at this point, or disconnected earlier.
    Disconnect();
}

void CCaptureParamAnimation::Disconnect()
{
    if (m_param) {
        m_param->GetValueChangedEvents().RemoveListener(&m_follow);
        m_param->GetInfo().GetInfoChangedEvents().RemoveListener(&m_infoListener);
    }
    m_param = nullptr;
    m_glide.SetTarget(nullptr);
    m_glide.SetSource(nullptr);
}

void CCaptureParamAnimation::Connect(Param* param)
{
    Disconnect();
    if (!param)
        return;
    // The info comes before the value because SetValue clamps against this copy.
    m_info.CopyFrom(param->GetInfo());
    m_glide.SetTarget(param);
    SetValue(param->GetValue());
    // The glide gets its source only after the value was adopted, so the notification above cannot
    // start a move on the new parameter.
    m_glide.SetSource(this);
    m_param = param;
    m_param->GetValueChangedEvents().AddListener(&m_follow);
    m_param->GetInfo().GetInfoChangedEvents().AddListener(&m_infoListener);
}

const IConstParamInfo& CCaptureParamAnimation::GetInfo() const
{
    return m_info;
}

IConstParamInfo& CCaptureParamAnimation::GetInfo()
{
    return m_info;
}

float CCaptureParamAnimation::GetValue() const
{
    return m_value;
}

void CCaptureParamAnimation::SetValue(float value)
{
    m_setting = true;
    // Both comparisons are false for NaN, which is therefore ignored just like an equal value.
    if (value < m_value || value > m_value) {
        m_value = ClampToParamRange(value, m_info);
        m_valueChanged.Notify();
    }
    m_setting = false;
}

void CCaptureParamAnimation::BeginCapture()
{
    Core::ChangeAndNotify(m_captured, true, m_captureBegun);
}

void CCaptureParamAnimation::EndCapture()
{
    Core::ChangeAndNotify(m_captured, false, m_captureEnded);
}

Core::IEventProvider& CCaptureParamAnimation::GetValueChangedEvents()
{
    return m_valueChanged;
}

Core::IEventProvider& CCaptureParamAnimation::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCaptureParamAnimation::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCaptureParamAnimation::IsCapturing() const
{
    return m_captured;
}

void CCaptureParamAnimation::Enable(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    // m_duration keeps the configured length while the glide runs with 0, so enabling again
    // restores it.
    m_glide.SetDuration(enabled ? m_duration : 0);
    m_enabledChanged.Notify();
}

bool CCaptureParamAnimation::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CCaptureParamAnimation::EnabledChangedEvent()
{
    return m_enabledChanged;
}

void CCaptureParamAnimation::SetRefreshTime(int32_t milliseconds)
{
    m_glide.SetRefreshTime(milliseconds);
}

int32_t CCaptureParamAnimation::GetRefreshTime() const
{
    return m_glide.GetRefreshTime();
}

void CCaptureParamAnimation::Pause(bool paused)
{
    m_glide.Pause(paused);
}

void CCaptureParamAnimation::ResumeAsRestored()
{
    m_glide.ResumeAsRestored();
}

void CCaptureParamAnimation::SetDuration(int32_t milliseconds)
{
    m_duration = milliseconds;
    if (m_enabled)
        m_glide.SetDuration(milliseconds);
}

void CCaptureParamAnimation::OnParamValueChanged()
{
    // A tick moves the connected parameter through intermediate values, and copying those back
    // would overwrite the destination held in m_value. After an outside change both values agree,
    // which leaves no distance to glide.
    if (m_param && !m_setting && !m_glide.IsInTick())
        SetValue(m_param->GetValue());
}

void CCaptureParamAnimation::OnParamInfoChanged()
{
    // Only the copy is refreshed; m_value is not clamped to a new range until a later SetValue.
    if (m_param)
        m_info.CopyFrom(m_param->GetInfo());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
