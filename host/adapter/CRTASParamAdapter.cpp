#include "host/adapter/CRTASParamAdapter.h"

#include "framework/foundation/core/Precondition.h"
#include "host/library/CProcess.h"
#include "host/library/HostValueConversions.h"

#include <cmath>

static_assert(std::atomic<float>::is_always_lock_free, "the audio thread reads parameter values without a lock");

namespace MorvikExt {
namespace RTASPlugin {

namespace {

// The simplest of the numbers a host value stands for: the one with the fewest decimals whose host
// value it is. A host value is one of 2^32 steps, so the straight conversion of the step a host
// gives for a typed 0 in -20 .. 20 is -4.66e-09, not 0.
double SimplestDoubleFromHostValue(int32_t hostValue, double min, double max)
{
    const double exact = DoubleFromHostValue(hostValue, min, max);
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(exact * scale) / scale;
        if (HostValueFromDouble(rounded, min, max) == hostValue)
            return rounded;
    }
    return exact;
}

} // namespace

CRTASParamAdapter::CRTASParamAdapter()
    : fControlIndex(0), fParameterIndex(0), fProcess(nullptr), fInfos(nullptr), fCaptured(false), fValue(0.0f)
{
}

CRTASParamAdapter::~CRTASParamAdapter() = default;

void CRTASParamAdapter::Bind(CProcess* process, const InfoList* infos, int32_t parameterIndex, int32_t controlIndex)
{
    MORVIK_PRECONDITION(infos && parameterIndex >= 0 && parameterIndex < infos->GetCount());
    fProcess = process;
    fInfos = infos;
    fParameterIndex = parameterIndex;
    fControlIndex = controlIndex;
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetValueChangedEvents()
{
    return fValueChanged;
}

const CRTASParamAdapter::Info& CRTASParamAdapter::GetInfo() const
{
    return fInfos->GetAt(fParameterIndex);
}

CRTASParamAdapter::Info& CRTASParamAdapter::GetInfo()
{
    return const_cast<Info&>(fInfos->GetAt(fParameterIndex));
}

int32_t CRTASParamAdapter::GetHostValue() const
{
    const Info& info = GetInfo();
    return HostValueFromDouble(GetValue(), info.GetMin(), info.GetMax());
}

bool CRTASParamAdapter::Store(float value)
{
    const float current = GetValue();
    if (std::isnan(value) || std::isnan(current))
        return false;
    const Info& info = GetInfo();
    const float low = std::fmin(info.GetMin(), info.GetMax());
    const float high = std::fmax(info.GetMin(), info.GetMax());
    // Out-of-range values would reach the filter unclamped while the host saw the clamped one.
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    if (value == current)
        return false;
    fValue.store(value, std::memory_order_relaxed);
    return true;
}

void CRTASParamAdapter::SetValue(float value)
{
    if (!fInfos || !Store(value))
        return;
    if (fProcess)
        fProcess->SetControlValue(fControlIndex, GetHostValue());
    fValueChanged.Notify();
}

void CRTASParamAdapter::SetOutputValue(float value)
{
    if (!fInfos || !Store(value))
        return;
    if (fProcess)
        fProcess->SetControlValueInternal(fControlIndex, GetHostValue());
    fValueChanged.Notify();
}

void CRTASParamAdapter::OnHostValueChanged(int32_t hostValue)
{
    if (!fInfos || GetHostValue() == hostValue)
        return;
    const Info& info = GetInfo();
    fValue.store(
        float(SimplestDoubleFromHostValue(hostValue, info.GetMin(), info.GetMax())), std::memory_order_relaxed);
    fValueChanged.Notify();
}

void CRTASParamAdapter::BeginCapture()
{
    if (fCaptured)
        return;
    fCaptured = true;
    if (fProcess)
        fProcess->BeginControlTouch(fControlIndex);
    fCaptureBegun.Notify();
}

void CRTASParamAdapter::EndCapture()
{
    if (!fCaptured)
        return;
    fCaptured = false;
    if (fProcess)
        fProcess->EndControlTouch(fControlIndex);
    fCaptureEnded.Notify();
}

bool CRTASParamAdapter::IsCapturing() const
{
    return fCaptured;
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetBeginCaptureEvent()
{
    return fCaptureBegun;
}

Morvik::Core::IEventProvider& CRTASParamAdapter::GetEndCaptureEvent()
{
    return fCaptureEnded;
}

} // namespace RTASPlugin
} // namespace MorvikExt
