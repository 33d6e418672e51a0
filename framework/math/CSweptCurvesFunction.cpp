/*
 * Keeps a ring of curves ordered by time and evaluates it at a time offset and an x. m_times
 * decides which slots answer; m_curves, m_windows and m_costs are indexed by those same slots, so
 * their sizes must agree. AddCurve stores a CSweptValues as a window of the shared m_log and
 * another curve as an owned clone, and EvaluateSlot hides the difference. SetHistorySize or
 * DeSerialize must provide a ring before AddCurve can record.
 */
#include "framework/math/CSweptCurvesFunction.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/TBoundedVectorDeSerializer.h"
#include "framework/math/TypedObjects.h"

namespace Morvik {
namespace Math {

CSweptCurvesFunction::CSweptCurvesFunction() : m_defaultCurve(new CConstantFunction(0.0f))
{
}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& other)
    : IBinaryFunction(other)
    , m_defaultCurve(other.m_defaultCurve->Clone())
    , m_log(other.m_log)
    , m_heldCosts(other.m_heldCosts)
    , m_defaultCost(other.m_defaultCost)
{
    const int count = other.m_curves.GetCount();
    m_curves.Resize(count, true);
    m_windows.Resize(count, true);
    m_costs.Resize(count, true);
    for (int i = 0; i < count; ++i) {
        m_curves[i] = other.m_curves[i] ? other.m_curves[i]->Clone() : nullptr;
        // A window can be copied as it stands because m_log was copied too, so it refers to the
        // same points.
        m_windows[i] = other.m_windows[i];
        m_costs[i] = other.m_costs[i];
    }
    m_times.CopyFrom(other.m_times);
}

CSweptCurvesFunction::~CSweptCurvesFunction()
{
    ReleaseCurves();
    delete m_defaultCurve;
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    const int count = m_curves.GetCount();
    Core::TDynamicVector<Serialization::CTypeSerializer> curves;
    curves.Resize(count, true);
    // A recorded shape is written as the recorded curve it stands for.
    std::vector<std::unique_ptr<CSweptValues>> shapes;
    // The temporary curves in shapes must outlive the WriteObject call below, since SetObject is
    // given only raw pointers.
    for (int i = 0; i < count; ++i) {
        if (m_windows[i].recorded) {
            shapes.emplace_back(m_log.ToCurve(m_windows[i]));
            curves[i].SetObject(shapes.back().get());
        } else {
            curves[i].SetObject(m_curves[i]);
        }
    }
    ok = stream.WriteObject("values", Serialization::TVectorSerializer<decltype(curves)>(&curves, "value")) && ok;
    ok = m_times.Serialize(stream) && ok;
    ok = WriteTypedObject(stream, "defaultValue", m_defaultCurve) && ok;
    return ok;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Must run while the arrays still have their old sizes, because it walks them to delete the
    // clones.
    ReleaseCurves();
    m_curves.Resize(0, true);
    m_costs.Resize(0, true);
    delete m_defaultCurve;
    m_defaultCurve = nullptr;

    int version = 0;
    bool ok = stream.ReadInt("version", version);
    Core::TDynamicVector<Serialization::TRuntimeDeSerializer<IFunction>> readers;
    TBoundedVectorDeSerializer<decltype(readers)> curves(&readers, "value", CSweptTimes::kMaxRingSize);
    const bool curvesRead = stream.ReadObject("values", curves);
    const int count = readers.GetCount();
    if (curvesRead) {
        m_curves.Resize(count, true);
        m_windows.Resize(count, true);
        m_costs.Resize(count, true);
    }
    for (int i = 0; i < count; ++i) {
        if (curvesRead) {
            m_curves[i] = readers[i].Detach();
            HoldCost(i);
        } else {
            // A failed list read can still have built some curves; they are detached and deleted
            // here instead of being held.
            delete readers[i].Detach();
        }
    }
    ok = curvesRead && ok;
    ok = m_times.DeSerialize(stream) && ok;
    ok = ReadTypedObject(stream, "defaultValue", m_defaultCurve) && ok;

    // IsConsistent comes first because HasEveryCurve indexes with the ring size and counts it
    // checks. An accepted ring is kept even if another read, such as the version, failed and ok is
    // false.
    if (m_times.IsConsistent(m_curves.GetCount()) && m_defaultCurve != nullptr && HasEveryCurve()) {
        m_defaultCost = m_defaultCurve->GetEvaluationCost();
        return ok;
    }
    ReleaseCurves();
    m_curves.Resize(0, true);
    m_windows.Resize(0, true);
    m_costs.Resize(0, true);
    m_times.Clear();
    delete m_defaultCurve;
    m_defaultCurve = new CConstantFunction(0.0f);
    m_defaultCost = m_defaultCurve->GetEvaluationCost();
    return false;
}

const char* CSweptCurvesFunction::GetTypeId() const
{
    return Runtime::TIdentifier<CSweptCurvesFunction>::Value;
}

float CSweptCurvesFunction::Evaluate(float t, float x) const
{
    int earlier = 0;
    int later = 0;
    float position = 0.0f;
    switch (m_times.Find(t, earlier, later, position)) {
    case CSweptTimes::kNewest: return EvaluateSlot(m_times.GetCurrentIndex(), x);
    case CSweptTimes::kBetween: {
        const float laterValue = EvaluateSlot(later, x);
        const float earlierValue = EvaluateSlot(earlier, x);
        // With 2 earlier, 6 later and position 0.25 this gives (6 - 2) * 0.25 + 2 = 3.
        return (laterValue - earlierValue) * position + earlierValue;
    }
    case CSweptTimes::kDefault: break;
    }
    return m_defaultCurve->Evaluate(x);
}

IBinaryFunction* CSweptCurvesFunction::Clone() const
{
    return new CSweptCurvesFunction(*this);
}

double CSweptCurvesFunction::GetEvaluationCost() const
{
    // The map is sorted, so its last key is the costliest held. With costs 1 and 5 held and a
    // default of 3, the result is 1 + max(10, 3) = 11.
    const double costliest = m_heldCosts.empty() ? 0.0 : m_heldCosts.rbegin()->first;
    return 1.0 + std::max(2.0 * costliest, m_defaultCost);
}

void CSweptCurvesFunction::SetHistorySize(uint32_t n)
{
    ReleaseCurves();
    const int size = m_times.SetHistorySize(n);
    m_curves.Resize(0, true);
    m_curves.Resize(size, true);
    m_windows.Resize(0, true);
    m_windows.Resize(size, true);
    m_costs.Resize(0, true);
    m_costs.Resize(size, true);
    for (int i = 0; i < size; ++i) {
        m_curves[i] = nullptr;
        m_costs[i] = 0.0;
    }
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve)
{
    const int slot = m_times.Append(time);
    if (slot < 0)
        return false;
    // The slot held the curve recorded one ring earlier.
    ClearSlot(slot);
    DropUnseenLog();
    const auto* recorded = dynamic_cast<const CSweptValues*>(&curve);
    if (!recorded) {
        m_curves[slot] = curve.Clone();
        HoldCost(slot);
        return true;
    }
    // Forgets old points until the new shape fits. The new point itself is kept, so a shape larger
    // than the limit is still recorded once it is alone.
    while (m_logLimit >= 0 && m_times.GetPointsCount() > 1
        && m_log.GetHeldPoints() + m_log.PointsToRecord(*recorded) > m_logLimit) {
        // OldestSlot depends on the point count, so the slot is emptied before ForgetOldest lowers
        // it; the log is trimmed last, against the new oldest.
        ClearSlot(OldestSlot());
        m_times.ForgetOldest();
        DropUnseenLog();
    }
    m_windows[slot] = m_log.Record(*recorded);
    HoldCost(slot);
    return true;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve)
{
    // Cloned before the delete, so curve may be the current default itself.
    IFunction* copy = curve.Clone();
    delete m_defaultCurve;
    m_defaultCurve = copy;
    m_defaultCost = copy->GetEvaluationCost();
}

void CSweptCurvesFunction::SetDuration(float seconds)
{
    m_times.SetDuration(seconds);
}

void CSweptCurvesFunction::DropUnseenLog()
{
    // The newest point's shape is not recorded yet: with no older point,
    // nothing logged is needed any more.
    if (m_times.GetPointsCount() <= 1) {
        m_log.DropBefore(INT64_MAX);
        return;
    }
    const int oldest = OldestSlot();
    // If the oldest slot holds a clone, the log is left alone for now. Trimming relies on later
    // points' windows starting no earlier than this one.
    if (m_windows[oldest].recorded)
        m_log.DropBefore(m_windows[oldest].first);
}

int CSweptCurvesFunction::OldestSlot() const
{
    // The mask wraps negative results: with 8 slots, newest 2 and 5 points, 2 + 1 - 5 = -2 and -2
    // & 7 = 6, so the points lie in slots 6, 7, 0, 1, 2.
    return (m_times.GetCurrentIndex() + 1 - m_times.GetPointsCount()) & (m_times.GetRingSize() - 1);
}

float CSweptCurvesFunction::EvaluateSlot(int slot, float x) const
{
    if (m_windows[slot].recorded)
        return m_log.Evaluate(m_windows[slot], x);
    return m_curves[slot]->Evaluate(x);
}

void CSweptCurvesFunction::ReleaseCurves()
{
    for (int i = 0; i < m_curves.GetCount(); ++i)
        ClearSlot(i);
    for (int i = 0; i < m_windows.GetCount(); ++i)
        m_windows[i] = CSweptValuesLog::SWindow();
    m_log.Clear();
}

void CSweptCurvesFunction::ClearSlot(int slot)
{
    delete m_curves[slot];
    m_curves[slot] = nullptr;
    m_windows[slot] = CSweptValuesLog::SWindow();
    // A cost of 0 is not in the map, so clearing an empty slot changes no count. The exact lookup
    // works because m_costs keeps the very value used as key.
    const auto held = m_heldCosts.find(m_costs[slot]);
    if (held != m_heldCosts.end() && --held->second == 0)
        m_heldCosts.erase(held);
    m_costs[slot] = 0.0;
}

// The slot must have been cleared first, or its previous cost would stay counted.
void CSweptCurvesFunction::HoldCost(int slot)
{
    // A recorded shape is a window of the log, read as a recorded curve is.
    const double cost = m_windows[slot].recorded ? 1.0 : (m_curves[slot] ? m_curves[slot]->GetEvaluationCost() : 0.0);
    m_costs[slot] = cost;
    if (cost > 0.0)
        ++m_heldCosts[cost];
}

bool CSweptCurvesFunction::HasEveryCurve() const
{
    const int newest = m_times.GetCurrentIndex();
    const int mask = m_times.GetRingSize() - 1;
    // Walks back from the newest slot over the valid points only; slots not yet used may be empty.
    for (int k = 0; k < m_times.GetPointsCount(); ++k) {
        const int slot = (newest - k) & mask;
        if (m_curves[slot] == nullptr && !m_windows[slot].recorded)
            return false;
    }
    return true;
}

} // namespace Math
} // namespace Morvik
