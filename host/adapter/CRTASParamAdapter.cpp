#include "host/adapter/CRTASParamAdapter.h"

#include "framework/foundation/core/Precondition.h"
#include "host/library/CProcess.h"
#include "host/library/HostValueConversions.h"

#include <cmath>

static_assert(std::atomic<float>::is_always_lock_free, "the audio thread reads parameter values without a lock");

namespace MorvikExt {
namespace RTASPlugin {

CRTASParamAdapter::CRTASParamAdapter()
    : m_controlIndex(0)
    , m_process(nullptr)
    , m_info(nullptr)
    , m_min(0.0f)
    , m_max(0.0f)
    , m_low(0.0f)
    , m_high(0.0f)
    , m_discrete(false)
    , m_captured(false)
    , m_ownValue(0.0f)
    , m_value(&m_ownValue)
    , m_changeCount(nullptr)
    , m_echo(kNoEcho)
    , m_marked(false)
{
}

CRTASParamAdapter::~CRTASParamAdapter() = default;

void CRTASParamAdapter::Bind(CProcess* process, const InfoList* infos, int32_t parameterIndex, int32_t controlIndex,
    std::atomic<float>* valueSlot, std::atomic<uint32_t>* changeCount)
{
    MORVIK_PRECONDITION(infos && parameterIndex >= 0 && parameterIndex < infos->GetCount());
    const float current = GetValue();
    m_value = valueSlot ? valueSlot : &m_ownValue;
    m_changeCount = changeCount;
    StoreValue(current);
    m_process = process;
    m_info = &infos->GetAt(parameterIndex);
    m_controlIndex = controlIndex;
    // Read once here: every change would otherwise look the info up and ask it for both bounds.
    m_min = m_info->GetMin();
    m_max = m_info->GetMax();
    m_low = m_min;
    m_high = m_max;
    m_discrete = Morvik::DataModel::Objects::IsDiscreteType(m_info->GetType());
    // A reversed or NaN range spans from the smaller number to the larger.
    if (!(m_min <= m_max)) {
        m_low = std::fmin(m_min, m_max);
        m_high = std::fmax(m_min, m_max);
    }
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetValueChangedEvents()
{
    return m_valueChanged;
}

const CRTASParamAdapter::Info& CRTASParamAdapter::GetInfo() const
{
    return *m_info;
}

CRTASParamAdapter::Info& CRTASParamAdapter::GetInfo()
{
    return const_cast<Info&>(*m_info);
}

int32_t CRTASParamAdapter::GetHostValue() const
{
    return HostValueFromDouble(GetValue(), m_min, m_max);
}

bool CRTASParamAdapter::Store(float value, int32_t& hostValue)
{
    const float current = GetValue();
    if (std::isnan(value) || std::isnan(current))
        return false;
    // The whole number the text shows (a legacy random preset or a MIDI CC gives fractions).
    if (m_discrete)
        value = std::floor(value + 0.5f);
    // Out-of-range values would reach the filter unclamped while the host saw the clamped one.
    if (value < m_low)
        value = m_low;
    if (value > m_high)
        value = m_high;
    if (value == current)
        return false;
    StoreValue(value);
    hostValue = HostValueFromDouble(value, m_min, m_max);
    return true;
}

void CRTASParamAdapter::StoreValue(float value)
{
    m_value->store(value, std::memory_order_relaxed);
    // Released after the value: a reader that sees the count sees the value.
    if (m_changeCount)
        m_changeCount->fetch_add(1, std::memory_order_release);
}

void CRTASParamAdapter::SendToHost(int32_t (CProcess::*send)(int32_t, int32_t), int32_t hostValue)
{
    if (!m_process)
        return;
    m_echo.store(hostValue, std::memory_order_relaxed);
    (m_process->*send)(m_controlIndex, hostValue);
    m_echo.store(kNoEcho, std::memory_order_relaxed);
}

void CRTASParamAdapter::SetValue(float value)
{
    int32_t hostValue = 0;
    if (!m_info || !Store(value, hostValue))
        return;
    SendToHost(&CProcess::SetControlValue, hostValue);
    m_valueChanged.Notify();
}

void CRTASParamAdapter::MarkValue(float value)
{
    int32_t hostValue = 0;
    if (!m_info || !Store(value, hostValue))
        return;
    // Released after the value: the thread that takes the mark sends that value or a later one.
    m_marked.store(true, std::memory_order_release);
}

void CRTASParamAdapter::PublishMark(bool recorded)
{
    if (!m_marked.exchange(false, std::memory_order_acq_rel))
        return;
    SendToHost(recorded ? &CProcess::SetControlValue : &CProcess::SetControlValueInternal, GetHostValue());
    m_valueChanged.Notify();
}

void CRTASParamAdapter::TakeHostValue(int32_t hostValue)
{
    if (!m_info || GetHostValue() == hostValue)
        return;
    // A step is rounded to from the exact value: rounded in float, the host values just below a step's middle
    // (-1 for a two-step control) would go up with it, and the parameter would differ from the step its control
    // shows.
    const float value = m_discrete ? float(std::floor(DoubleFromHostValue(hostValue, m_min, m_max) + 0.5))
                                   : SimplestFloatFromHostValue(hostValue, m_min, m_max);
    StoreValue(value);
    m_valueChanged.Notify();
}

void CRTASParamAdapter::BeginCapture()
{
    if (m_captured)
        return;
    m_captured = true;
    if (m_process)
        m_process->BeginControlTouch(m_controlIndex);
    m_captureBegun.Notify();
}

void CRTASParamAdapter::EndCapture()
{
    if (!m_captured)
        return;
    m_captured = false;
    if (m_process)
        m_process->EndControlTouch(m_controlIndex);
    m_captureEnded.Notify();
}

bool CRTASParamAdapter::IsCapturing() const
{
    return m_captured;
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetEndCaptureEvent()
{
    return m_captureEnded;
}

} // namespace RTASPlugin
} // namespace MorvikExt
