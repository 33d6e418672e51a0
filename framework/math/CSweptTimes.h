#pragma once

#include <cstdint>

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Math {

// The time side of a swept history: a ring of strictly increasing point times
// (seconds on the owner's clock) whose size is a power of two, with the
// slot of the newest point, the number of valid points, the measured rate
// and the duration asked for. Its owner keeps one recorded item per slot.
class CSweptTimes
{
public:
    // Largest ring: owners ask for a few hundred points; a larger request is
    // bounded here and a larger stored ring refused.
    static const int kMaxRingSize = Limits::kRecordedRingPoints;

    // How a moment of the history is answered.
    enum EFound
    {
        kDefault, // no recorded point answers: use the default
        kNewest, // the newest point, slot GetCurrentIndex()
        kBetween, // between the points of slots earlier and later
    };

    // No ring: empty times, no point, duration and rate 0.
    CSweptTimes();

    // The ring size for a request of n points: n when it is a power of two
    // of at least 2, 1 for 0, else the next power of two above n; at most
    // kMaxRingSize.
    static int RingSizeFor(uint32_t n);
    // Makes a ring of RingSizeFor(n) slots without points; returns its size.
    int SetHistorySize(uint32_t n);
    // Takes a slot for a point at time: the slot of the new newest point, or
    // -1 (nothing changed) when there is no ring or time does not follow the
    // newest point.
    int Append(float time);
    // Finds the points around the moment offset seconds from the newest
    // point (0 the newest, negative the past). For kBetween, earlier and later
    // are the slots and *position is the fraction (T - t_earlier) / (t_later -
    // t_earlier) in float.
    EFound Find(float offset, int& earlier, int& later, float& position) const;
    // Find over any store of count strictly increasing times read by
    // timeAt(i), the newest at index newest (indices may run below 0: the
    // store maps them); earlier and later come back as such indices.
    template <class TimeAt>
    static EFound FindIn(TimeAt timeAt, int64_t newest, int count, float pointsPerSecond, float offset,
        int64_t& earlier, int64_t& later, float& position);

    // Forgets the oldest point, if any.
    void ForgetOldest()
    {
        if (m_pointsCount > 0)
            --m_pointsCount;
    }
    // The slot of the newest point (-1 before the first).
    int GetCurrentIndex() const { return m_currentIndex; }
    // The time stored in slot (0 <= slot < GetRingSize()).
    float GetTime(int slot) const { return m_times[slot]; }
    // Number of valid points.
    int GetPointsCount() const { return m_pointsCount; }
    // Number of slots (0 without a ring).
    int GetRingSize() const { return m_times.GetCount(); }
    // The measured rate in points per second (0 until two points exist).
    float GetPointsPerSecond() const { return m_pointsPerSecond; }
    // The duration asked for, in seconds.
    float GetDuration() const { return m_duration; }
    // Stores the duration, which the history keeps but does not use.
    void SetDuration(float seconds) { m_duration = seconds; }

    // Writes "times", "currentIndex", "mask", "pointsCount", "duration" and
    // "pointsPerSecond"; true when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const;
    // Reads the same values, every one attempted; a "times" list above
    // kMaxRingSize is refused unread. True when every read succeeded.
    bool DeSerialize(const Serialization::IReadDataStream& stream);
    // Whether a read ring is usable with itemCount recorded items: counts
    // equal to mask + 1, a power of two of at least 2, the newest slot and
    // the number of points inside the ring.
    bool IsConsistent(int itemCount) const;
    // The state of a refused read: no ring, mask 0, slot 0, no point.
    void Clear();
    // Copies every field of other.
    void CopyFrom(const CSweptTimes& other);

private:
    // trunc(value) as a 32-bit integer; NaN and values outside the range
    // count as the smallest integer.
    static int64_t TruncatedOrLowest(double value);

    CSweptTimes(const CSweptTimes&) = delete;
    CSweptTimes& operator=(const CSweptTimes&) = delete;

    Core::TDynamicVector<float> m_times;
    int32_t m_currentIndex;
    int32_t m_mask;
    int32_t m_pointsCount;
    float m_duration;
    float m_pointsPerSecond;
};

template <class TimeAt>
CSweptTimes::EFound CSweptTimes::FindIn(TimeAt timeAt, int64_t newest, int count, float pointsPerSecond, float offset,
    int64_t& earlier, int64_t& later, float& position)
{
    if (count == 0)
        return kDefault;
    if (offset >= 0.0f)
        return kNewest;
    if (count == 1)
        return kDefault;
    const int64_t lowest = newest - count;
    const float moment = timeAt(newest) + offset;
    // Guess from the measured rate, then walk to the pair around the moment.
    const float steps = offset * pointsPerSecond;
    int64_t g = newest + TruncatedOrLowest(static_cast<double>(steps) + 0.5);
    if (g < lowest + 1)
        g = lowest + 1;
    // A stored rate is not trusted to keep the guess below the newest pair.
    if (g > newest - 1)
        g = newest - 1;
    while (g < newest - 1 && moment > timeAt(g))
        ++g;
    while (g > lowest && !(moment > timeAt(g)))
        --g;
    if (g == lowest)
        return kDefault;
    earlier = g;
    later = g + 1;
    position = (moment - timeAt(earlier)) / (timeAt(later) - timeAt(earlier));
    return kBetween;
}

} // namespace Math
} // namespace Morvik
