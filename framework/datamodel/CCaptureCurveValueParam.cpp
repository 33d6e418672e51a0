/*
 * Computes a value on demand from a curve and an abscissa, storing no result. Changes of either
 * input reach the listeners through one shared command, while CCapturedInputs merges the edits of
 * both into one begin and one end event. The y-axis info is a copy, refreshed when the curve is
 * set or its info changes.
 */
#include "framework/datamodel/CCaptureCurveValueParam.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
const int kCurveInput = 0;
const int kXInput = 1;
} // namespace

CCaptureCurveValueParam::CCaptureCurveValueParam(Curve* curve, Param* x)
    : m_curve(nullptr)
    , m_x(nullptr)
    , m_info(2, 0.0f, 0.0f, 0.0f)
    , m_valueCommand(this, &CCaptureCurveValueParam::OnValueChanged)
    , m_infoCommand(this, &CCaptureCurveValueParam::OnCurveInfoChanged)
    , m_inputs(2, m_captureBegun, m_captureEnded)
{
    SetCurve(curve);
    SetXParam(x);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    // The inputs hold pointers to the command members, so they must be released before those
    // members are destroyed.
    Disconnect();
}

void CCaptureCurveValueParam::Disconnect()
{
    SetCurve(nullptr);
    SetXParam(nullptr);
}

const IConstParamInfo& CCaptureCurveValueParam::GetInfo() const
{
    return m_info;
}

IConstParamInfo& CCaptureCurveValueParam::GetInfo()
{
    return m_info;
}

float CCaptureCurveValueParam::GetValue() const
{
    // After a curve is detached, the copied info stays, so this is still the default of the last
    // curve's y axis.
    if (!m_curve || !m_x)
        return m_info.GetDefault();
    return m_curve->GetValue().Evaluate(m_x->GetValue());
}

double CCaptureCurveValueParam::GetReadCost() const
{
    if (!m_curve || !m_x)
        return 1.0;
    return m_curve->GetValue().GetEvaluationCost() + m_x->GetReadCost();
}

Core::IEventProvider& CCaptureCurveValueParam::GetValueChangedEvents()
{
    return m_valueChanged;
}

Core::IEventProvider& CCaptureCurveValueParam::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCaptureCurveValueParam::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCaptureCurveValueParam::IsCapturing() const
{
    return m_inputs.IsCapturing();
}

void CCaptureCurveValueParam::SetCurve(Curve* curve)
{
    // Listeners leave the old curve while m_curve still points to it; only then is the pointer
    // replaced.
    if (m_curve) {
        m_curve->GetValueChangedEvents().RemoveListener(&m_valueCommand);
        m_curve->GetInfo().GetInfoChangedEvents().RemoveListener(&m_infoCommand);
    }
    m_inputs.Attach(kCurveInput, curve);
    m_curve = curve;
    if (m_curve) {
        m_info.CopyFrom(m_curve->GetInfo().GetYInfo());
        m_curve->GetValueChangedEvents().AddListener(&m_valueCommand);
        m_curve->GetInfo().GetInfoChangedEvents().AddListener(&m_infoCommand);
    }
}

void CCaptureCurveValueParam::SetXParam(Param* x)
{
    if (m_x)
        m_x->GetValueChangedEvents().RemoveListener(&m_valueCommand);
    m_inputs.Attach(kXInput, x);
    m_x = x;
    if (m_x)
        m_x->GetValueChangedEvents().AddListener(&m_valueCommand);
}

void CCaptureCurveValueParam::OnCurveInfoChanged()
{
    if (m_curve)
        m_info.CopyFrom(m_curve->GetInfo().GetYInfo());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
