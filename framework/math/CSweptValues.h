#pragma once

#include <cstdint>

#include "framework/foundation/core/TDynamicVector.h"
#include "framework/math/CSweptTimes.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace Math {

// A recorded history of values as a function of one variable: evaluated at
// x, the value recorded x seconds from the newest point (0 the newest,
// negative the past), interpolated between the two points around that
// moment; the default value where the history cannot answer.
class CSweptValues : public virtual IFunction
{
public:
    // No ring, no point, default value 0.
    CSweptValues();
    // A copy of every field, the ring included.
    CSweptValues(const CSweptValues& other);
    // Releases the ring.
    ~CSweptValues() override;

    CSweptValues& operator=(const CSweptValues&) = delete;

    // Writes "version" 1, "values", "times", "currentIndex", "mask",
    // "pointsCount", "duration", "pointsPerSecond" and "defaultValue".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads the history back. A ring that is not consistent (or too large)
    // is refused: no ring, default value 0, false.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // The class identifier.
    const char* GetTypeId() const override;
    // The recorded value at offset x seconds from the newest point.
    float Evaluate(float x) const override;
    // A copy of every field.
    IFunction* Clone() const override;

    // Sizes the ring for about n points (see CSweptTimes::RingSizeFor) and
    // forgets every point.
    void SetHistorySize(uint32_t n);
    // Appends a point; false (nothing changed) when there is no ring or time
    // does not follow the newest point.
    bool AddValue(float time, float value);
    // Sets the value given where the history cannot answer.
    void SetDefaultValue(float value);
    // Stores the duration unless it compares equal (a NaN on either side
    // counts as equal).
    void SetDuration(float seconds);

    // The ring's times and counters.
    const CSweptTimes& GetTimes() const { return m_times; }
    // The value stored in slot (0 <= slot < the ring's size).
    float GetValueAt(int slot) const { return m_values[slot]; }
    // The value given where the history cannot answer.
    float GetDefaultValue() const { return m_defaultValue; }
    // Names this run of points: a new ring, a read and a copy each start a
    // run no other history shares, so a follower that saw a point of this
    // run knows every later point of the run follows it.
    uint64_t GetRun() const { return m_run; }
    // Points appended in this run so far.
    uint64_t GetAppendedCount() const { return m_appended; }

private:
    static uint64_t NewRun();

    float m_defaultValue;
    Core::TDynamicVector<float> m_values;
    CSweptTimes m_times;
    uint64_t m_run;
    uint64_t m_appended = 0;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CSweptValues, Morvik::Math::CSweptValues)
