#pragma once

#include <cstdint>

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
    static const int kMaxRingSize = 1 << 20;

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

    // The slot of the newest point (-1 before the first).
    int GetCurrentIndex() const { return m_currentIndex; }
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
    CSweptTimes(const CSweptTimes&) = delete;
    CSweptTimes& operator=(const CSweptTimes&) = delete;

    Core::TDynamicVector<float> m_times;
    int32_t m_currentIndex;
    int32_t m_mask;
    int32_t m_pointsCount;
    float m_duration;
    float m_pointsPerSecond;
};

} // namespace Math
} // namespace Morvik
