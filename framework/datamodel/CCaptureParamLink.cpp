/*
 * Carries a source parameter's value to a target through a transfer function, with reversal and
 * normalised units applied in the mapping. Transfer does the writing and remembers the source
 * value it saw, which serves both to detect a change and to compute the difference in diff mode.
 * Setters that alter the mapping store the new setting first and then call Reapply, so the target
 * follows at once unless the link triggers on modification.
 */
#include "framework/datamodel/CCaptureParamLink.h"

#include "framework/datamodel/ParamValueMapping.h"
#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/math/TFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

const Math::IFunction* SharedIdentity()
{
    return &Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance();
}

} // namespace

CCaptureParamLink::CCaptureParamLink(Source* source, Target* target)
    : TCaptureObjectLink<Source, Target>(source, target)
    , m_function(SharedIdentity(), 0)
    , m_functionCost(0.0)
    , m_reverse(false)
    , m_normalized(false)
    , m_diffMode(false)
    , m_lastSourceValue(0.0f)
{
}

CCaptureParamLink::~CCaptureParamLink() = default;

int64_t CCaptureParamLink::GetTransferWork() const
{
    const Source* source = GetSource();
    // The cost of reading the source counts only when there is one; the leading 1 keeps a free
    // function from costing nothing.
    return 1 + Core::CWorkBudget::OperationsWork(m_functionCost + (source ? source->GetReadCost() : 0.0));
}

void CCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    Reapply();
    m_reverseChanged.Notify();
}

bool CCaptureParamLink::IsReverse() const
{
    return m_reverse;
}

Core::IEventProvider& CCaptureParamLink::GetReverseChangedEvents()
{
    return m_reverseChanged;
}

void CCaptureParamLink::SetDiffMode(bool diff)
{
    if (diff == m_diffMode)
        return;
    m_diffMode = diff;
    if (!diff)
        Reapply();
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    Reapply();
}

void CCaptureParamLink::SetTransferFunction(const Math::IFunction* function, bool owned)
{
    if (function)
        m_function.Set(function, owned ? 1 : 0);
    else
        m_function.Set(SharedIdentity(), 0);
    m_functionCost = m_function.Get()->GetEvaluationCost();
    Reapply();
}

void CCaptureParamLink::SetResponseCurve(uint32_t type)
{
    const Math::IFunction* curve = nullptr;
    const Math::IFunction* inverse = nullptr;
    SelectResponseCurve(type, curve, inverse);
    // The shared curves are never deleted: held without ownership.
    m_function.Set(curve, 0);
    m_functionCost = curve->GetEvaluationCost();
    Reapply();
}

void CCaptureParamLink::Transfer()
{
    Source* source = GetSource();
    if (!source)
        return;
    const float a = source->GetValue();
    // Written as a negation, so NaN on either side counts as unchanged.
    const bool unchanged = !(a < m_lastSourceValue || a > m_lastSourceValue);
    if (!(IsTriggerOnModify() && unchanged)) {
        if (Target* target = GetTarget()) {
            if (m_diffMode)
                target->SetValue(target->GetValue() + Map(a) - Map(m_lastSourceValue));
            else
                target->SetValue(Map(a));
        }
    }
    // Recorded even without a target, so a target set later does not receive earlier movement in
    // diff mode.
    m_lastSourceValue = a;
}

void CCaptureParamLink::OnActivated()
{
    if (Source* source = GetSource())
        m_lastSourceValue = source->GetValue();
}

float CCaptureParamLink::Map(float x) const
{
    // Source and target must both be set; Transfer checks them before it maps.
    return MapParamValue(x, *m_function.Get(), GetSource()->GetInfo(), GetTarget()->GetInfo(), m_normalized, m_reverse);
}

void CCaptureParamLink::Reapply()
{
    // With trigger-on-modify, a new setting waits for the next transfer that sees a changed source
    // value.
    if (!IsTriggerOnModify())
        Transfer();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
