/*
 * Merges the source parameters into one number and writes it to the targets. Transfer first checks
 * the trigger against the window, then calls Combine, which runs the mux function, the response
 * curve, the clamp and the reversal in that order. In normalised mode the window test and the
 * merge use values scaled by each parameter's own range, and the result is turned back into each
 * target's units on writing.
 */
#include "framework/datamodel/CMultipleCaptureParamLink.h"

#include "framework/datamodel/ResponseCurves.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/TValue.h"
#include "framework/math/FunctionsLibrary.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

// Walks a list of value pointers.
class CValuesIterator : public virtual FloatValues
{
public:
    // Starts at the end, so First must come before Get. The vector is held by reference and must
    // outlive the iterator.
    explicit CValuesIterator(const std::vector<const Core::TIConstValue<float>*>& values)
        : m_values(values), m_index(values.size())
    {
    }
    bool IsAtEnd() override { return m_index >= m_values.size(); }
    void Reset() override { m_index = m_values.size(); }
    void First() override { m_index = 0; }
    void Next() override
    {
        if (m_index < m_values.size())
            ++m_index;
    }
    const Core::TIConstValue<float>& Get() const override { return *m_values[m_index]; }

private:
    const std::vector<const Core::TIConstValue<float>*>& m_values;
    size_t m_index;
};

} // namespace

CMultipleCaptureParamLink::CMultipleCaptureParamLink()
    : m_responseCurve(nullptr)
    , m_reverse(false)
    , m_mux(&MuxMax)
    , m_normalized(false)
    , m_triggerMin(0.0f)
    , m_triggerMax(0.0f)
    , m_useTriggerMin(false)
    , m_useTriggerMax(false)
{
    // Only there to receive the inverse curve; the link evaluates the forward one alone.
    const Math::IFunction* inverse = nullptr;
    SelectResponseCurve(eCurveLinear, m_responseCurve, inverse);
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() = default;

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_reverse)
        return;
    m_reverse = reverse;
    // Reapplied before the notice, so listeners of an enabled link find the targets already
    // rewritten.
    Reapply();
    m_reverseChanged.Notify();
}

bool CMultipleCaptureParamLink::IsReverse() const
{
    return m_reverse;
}

Core::IEventProvider& CMultipleCaptureParamLink::GetReverseChangedEvents()
{
    return m_reverseChanged;
}

void CMultipleCaptureParamLink::SetMuxFunction(MuxFunction mux)
{
    m_mux = mux;
    Reapply();
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_normalized)
        return;
    m_normalized = normalized;
    Reapply();
}

void CMultipleCaptureParamLink::Transfer(Source* trigger)
{
    if (trigger && !PassesWindow(trigger))
        return;
    if (GetSources().empty() || !m_mux)
        return;
    const float r = Combine();
    const bool windowed = m_useTriggerMin || m_useTriggerMax;
    // Walks a copy of the list, so a SetValue that leads to targets being added or removed cannot
    // upset the loop.
    for (Target* target : std::vector<Target*>(GetTargets())) {
        if (IsSame(target, trigger))
            continue;
        // Without a trigger, targets already inside the window stay.
        if (!trigger && windowed && PassesWindow(target))
            continue;
        const IConstParamInfo& info = target->GetInfo();
        target->SetValue(m_normalized ? Math::FunctionsLibrary::Denormalize(r, info.GetMin(), info.GetMax()) : r);
    }
}

int64_t CMultipleCaptureParamLink::GetTransferWork() const
{
    double operations = m_responseCurve->GetEvaluationCost();
    for (Source* source : GetSources())
        operations += source->GetReadCost();
    return 1 + Core::CWorkBudget::OperationsWork(operations);
}

bool CMultipleCaptureParamLink::PassesWindow(Source* param) const
{
    if (!param)
        return true;
    float v = param->GetValue();
    if (m_normalized)
        v = Math::FunctionsLibrary::Normalize(v, param->GetInfo().GetMin(), param->GetInfo().GetMax());
    // Both bounds belong to the window. A NaN fails the lower test but passes the upper one,
    // because each comparison with it is false.
    return (!m_useTriggerMin || v >= m_triggerMin) && (!m_useTriggerMax || !(v > m_triggerMax));
}

float CMultipleCaptureParamLink::Combine() const
{
    const std::vector<Source*> sources = GetSources();
    std::vector<const Core::TIConstValue<float>*> values;
    // A deque, because values keeps pointers to these elements and a growing vector could move
    // them.
    std::deque<Core::TValue<float>> normalized;
    for (Source* source : sources) {
        if (m_normalized) {
            const IConstParamInfo& info = source->GetInfo();
            normalized.emplace_back(
                Math::FunctionsLibrary::Normalize(source->GetValue(), info.GetMin(), info.GetMax()));
            values.push_back(&normalized.back());
        } else {
            values.push_back(source);
        }
    }
    CValuesIterator iterator(values);
    float r = m_responseCurve->Evaluate(m_mux(iterator));
    if (m_normalized) {
        // The negated test also catches NaN, which becomes 0.
        if (!(r >= 0.0f))
            r = 0.0f;
        else if (r > 1.0f)
            r = 1.0f;
    }
    // Mirrored after the clamp, so a normalised 0.25 becomes 0.75 and the result stays within 0 to
    // 1.
    if (m_reverse)
        r = 1.0f - r;
    return r;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
