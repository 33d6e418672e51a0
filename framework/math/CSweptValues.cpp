/*
 * Holds a ring of values beside a CSweptTimes with the matching times, so a slot number means the
 * same point in both. Appending asks the times for a slot and stores the value there; evaluating
 * asks them which slots surround the offset and interpolates between their values. The run number
 * changes whenever the points are replaced as a whole, which tells CSweptValuesLog whether it can
 * continue from the last point it logged.
 */
#include "framework/math/CSweptValues.h"

#include <atomic>

#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/math/TBoundedVectorDeSerializer.h"

namespace Morvik {
namespace Math {

uint64_t CSweptValues::NewRun()
{
    // Atomic, so histories made on different threads get different numbers. The first run is 1.
    static std::atomic<uint64_t> s_runs{0};
    return ++s_runs;
}

CSweptValues::CSweptValues() : m_defaultValue(0.0f), m_run(NewRun())
{
}

// Source and copy can receive different points from here on, so the copy takes its own run
// although it keeps the appended count.
CSweptValues::CSweptValues(const CSweptValues& other)
    : IFunction(other), m_defaultValue(other.m_defaultValue), m_run(NewRun()), m_appended(other.m_appended)
{
    const int count = other.m_values.GetCount();
    m_values.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_values[i] = other.m_values[i];
    m_times.CopyFrom(other.m_times);
}

CSweptValues::~CSweptValues() = default;

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("version", 1);
    // The call stands before "&& ok" so that each field is written even after an earlier one
    // failed.
    ok = stream.WriteObject("values", Serialization::TVectorSerializer<Core::TDynamicVector<float>>(&m_values, "value"))
        && ok;
    ok = m_times.Serialize(stream) && ok;
    ok = stream.WriteFloat("defaultValue", m_defaultValue) && ok;
    return ok;
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // The old points go whether or not the read succeeds, so their run ends first.
    m_run = NewRun();
    m_appended = 0;
    m_values.Resize(0, true);
    int version = 0;
    bool ok = stream.ReadInt("version", version);
    TBoundedVectorDeSerializer<Core::TDynamicVector<float>> values(&m_values, "value", CSweptTimes::kMaxRingSize);
    ok = stream.ReadObject("values", values) && ok;
    ok = m_times.DeSerialize(stream) && ok;
    ok = stream.ReadFloat("defaultValue", m_defaultValue) && ok;
    // A consistent ring is kept even when a field failed to read; ok still reports that failure.
    if (m_times.IsConsistent(m_values.GetCount()))
        return ok;
    m_values.Resize(0, true);
    m_times.Clear();
    m_defaultValue = 0.0f;
    return false;
}

const char* CSweptValues::GetTypeId() const
{
    return Runtime::TIdentifier<CSweptValues>::Value;
}

float CSweptValues::Evaluate(float x) const
{
    int earlier = 0;
    int later = 0;
    float position = 0.0f;
    switch (m_times.Find(x, earlier, later, position)) {
    case CSweptTimes::kNewest: return m_values[m_times.GetCurrentIndex()];
    // With values 2 and 4 and position 0.25 this gives 0.25 * (4 - 2) + 2 = 2.5.
    case CSweptTimes::kBetween: return position * (m_values[later] - m_values[earlier]) + m_values[earlier];
    case CSweptTimes::kDefault: break;
    }
    return m_defaultValue;
}

IFunction* CSweptValues::Clone() const
{
    return new CSweptValues(*this);
}

void CSweptValues::SetHistorySize(uint32_t n)
{
    // The values must match the ring size the times settled on, which n only suggests.
    const int size = m_times.SetHistorySize(n);
    m_run = NewRun();
    m_appended = 0;
    m_values.Resize(0, true);
    m_values.Resize(size, true);
    for (int i = 0; i < size; ++i)
        m_values[i] = 0.0f;
}

bool CSweptValues::AddValue(float time, float value)
{
    // The times decide first: a negative slot leaves the values and the count untouched.
    const int slot = m_times.Append(time);
    if (slot < 0)
        return false;
    m_values[slot] = value;
    ++m_appended;
    return true;
}

void CSweptValues::SetDefaultValue(float value)
{
    m_defaultValue = value;
}

void CSweptValues::SetDuration(float seconds)
{
    const float stored = m_times.GetDuration();
    if (!(seconds < stored || seconds > stored))
        return;
    // The points stay as they are, so the run goes on and a log can keep following.
    m_times.SetDuration(seconds);
}

} // namespace Math
} // namespace Morvik
