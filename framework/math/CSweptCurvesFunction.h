#pragma once

#include <cstdint>
#include <map>

#include "framework/foundation/core/TDynamicVector.h"
#include "framework/math/CSweptTimes.h"
#include "framework/math/CSweptValuesLog.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A recorded history of curves as a function of two variables: evaluated at
// (t, x), the value at x of the curve recorded t seconds from the newest
// point, interpolated in time between the two curves around that moment;
// the default curve where the history cannot answer.
class CSweptCurvesFunction : public virtual IBinaryFunction
{
public:
    // No ring, no curve, an owned constant function 0 as default curve.
    CSweptCurvesFunction();
    // Clones of the default curve and of every recorded curve, the log of
    // recorded points, and every other field.
    CSweptCurvesFunction(const CSweptCurvesFunction& other);
    // Releases every recorded curve and the default curve.
    ~CSweptCurvesFunction() override;

    CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;

    // Writes "version" 1, "values" (the slots as nested typed objects),
    // "times", "currentIndex", "mask", "pointsCount", "duration",
    // "pointsPerSecond" and "defaultValue" (the default curve).
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the history back. A ring that is not consistent (or too large),
    // a missing default curve or a missing curve among the valid points is
    // refused: no ring, a constant default curve 0, false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // The recorded curves' value at x, t seconds from the newest point.
    float Evaluate(float t, float x) const override;
    // A deep copy.
    IBinaryFunction* Clone() const override;
    // One operation and the curves an evaluation may take: the two costliest held around a moment, or the
    // default curve.
    double GetEvaluationCost() const override;

    // Releases every recorded curve and sizes the ring for about n points
    // (see CSweptTimes::RingSizeFor).
    void SetHistorySize(uint32_t n);
    // Appends a point holding a clone of curve (of a recorded curve, its
    // points not logged yet); false (nothing changed, no copy made) when
    // there is no ring or time does not follow the newest point.
    bool AddCurve(float time, const IFunction& curve);
    // Replaces the default curve with a clone of curve.
    void SetDefaultCurve(const IFunction& curve);
    // Stores the duration.
    void SetDuration(float seconds);
    // Holds at most points in the log of recorded points (negative: no
    // limit): recording past it forgets the oldest points of the history.
    void SetLogLimit(int64_t points) { m_logLimit = points; }

    // The ring's times and counters.
    const CSweptTimes& GetTimes() const { return m_times; }
    // The points of recorded curves held for the recorded shapes.
    const CSweptValuesLog& GetLog() const { return m_log; }

private:
    // The value at x of the shape in slot.
    float EvaluateSlot(int slot, float x) const;
    // Drops the log's points older than the oldest point's shape.
    void DropUnseenLog();
    // The slot of the oldest point.
    int OldestSlot() const;
    // Deletes the recorded curves and empties the slots.
    void ReleaseCurves();
    // Whether every valid point has a curve.
    bool HasEveryCurve() const;
    // Empties slot (its curve deleted, its cost no longer held).
    void ClearSlot(int slot);
    // Counts the cost of what slot holds now.
    void HoldCost(int slot);

    IFunction* m_defaultCurve;
    // A slot holds a clone, or null and a window of the log when its curve
    // was a recorded curve.
    Core::TDynamicVector<IFunction*> m_curves;
    Core::TDynamicVector<CSweptValuesLog::SWindow> m_windows;
    CSweptValuesLog m_log;
    int64_t m_logLimit = -1;
    CSweptTimes m_times;
    // The cost of each slot's curve (0 for none), and how many slots hold each cost, so that the costliest is
    // known as the ring moves on.
    Core::TDynamicVector<double> m_costs;
    std::map<double, int> m_heldCosts;
    double m_defaultCost = 1.0;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CSweptCurvesFunction, Morvik::Math::CSweptCurvesFunction)
