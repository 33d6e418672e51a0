/*
 * Keeps point times in a power-of-two ring so that slot arithmetic can wrap with a mask.
 * SetHistorySize makes the ring, Append advances the newest slot and measures the rate, and Find
 * uses that rate to guess where a moment lies. The owner stores its items under the same slots.
 * After DeSerialize the fields are unchecked until IsConsistent accepts them.
 */
#include "framework/math/CSweptTimes.h"

#include <cstdint>

#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/math/TBoundedVectorDeSerializer.h"

namespace Morvik {
namespace Math {

namespace {

bool IsPowerOfTwo(int n)
{
    // 8 & 7 is 0, while 6 & 5 is 4; n > 0 excludes 0, which would pass the bit test.
    return n > 0 && (n & (n - 1)) == 0;
}

} // namespace

CSweptTimes::CSweptTimes() : m_currentIndex(-1), m_mask(0), m_pointsCount(0), m_duration(0.0f), m_pointsPerSecond(0.0f)
{
}

int CSweptTimes::RingSizeFor(uint32_t n)
{
    if (n == 0)
        return 1;
    if (n >= static_cast<uint32_t>(kMaxRingSize))
        return kMaxRingSize;
    if (n >= 2 && (n & (n - 1)) == 0)
        return static_cast<int>(n);
    // Goes strictly above n, so 1 gives 2 and 5 gives 8.
    int size = 1;
    while (static_cast<uint32_t>(size) <= n)
        size <<= 1;
    return size;
}

int CSweptTimes::SetHistorySize(uint32_t n)
{
    const int size = RingSizeFor(n);
    m_times.Resize(0, true);
    m_times.Resize(size, true);
    for (int i = 0; i < size; ++i)
        m_times[i] = 0.0f;
    m_mask = size - 1;
    m_currentIndex = -1;
    m_pointsCount = 0;
    return size;
}

int CSweptTimes::Append(float time)
{
    const int size = m_times.GetCount();
    if (size == 0)
        return -1;
    // Written as a negation so that a NaN time is refused as well as an equal or earlier one.
    if (m_currentIndex != -1 && !(time > m_times[m_currentIndex & m_mask]))
        return -1;
    m_currentIndex = (m_currentIndex + 1) & m_mask;
    m_pointsCount = m_pointsCount + 1 < size ? m_pointsCount + 1 : size;
    m_times[m_currentIndex] = time;
    if (m_pointsCount > 1) {
        // Strictly rising times keep span above zero. Times 0, 0.5 and 1 give 2 / 1 = 2 points per
        // second.
        const float span = m_times[m_currentIndex] - m_times[(m_currentIndex + 1 - m_pointsCount) & m_mask];
        m_pointsPerSecond = static_cast<float>(m_pointsCount - 1) / span;
    }
    return m_currentIndex;
}

int64_t CSweptTimes::TruncatedOrLowest(double value)
{
    // Casting a double outside the int32_t range is undefined, so NaN and such values are caught
    // first. FindIn then raises the low guess to the oldest point.
    if (!(value > -2147483649.0 && value < 2147483648.0))
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

CSweptTimes::EFound CSweptTimes::Find(float offset, int& earlier, int& later, float& position) const
{
    int64_t first = 0;
    int64_t second = 0;
    // Times 0, 1, 2, 3 in slots 0 to 3 with rate 1 and offset -1.25 put the moment at 1.75, giving
    // earlier 1, later 2 and position 0.75.
    const EFound found = FindIn([this](int64_t i) { return m_times[int(i) & m_mask]; }, m_currentIndex, m_pointsCount,
        m_pointsPerSecond, offset, first, second, position);
    earlier = int(first) & m_mask;
    later = int(second) & m_mask;
    return found;
}

bool CSweptTimes::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok
        = stream.WriteObject("times", Serialization::TVectorSerializer<Core::TDynamicVector<float>>(&m_times, "time"));
    ok = stream.WriteInt("currentIndex", m_currentIndex) && ok;
    ok = stream.WriteInt("mask", m_mask) && ok;
    ok = stream.WriteInt("pointsCount", m_pointsCount) && ok;
    ok = stream.WriteFloat("duration", m_duration) && ok;
    ok = stream.WriteFloat("pointsPerSecond", m_pointsPerSecond) && ok;
    return ok;
}

bool CSweptTimes::DeSerialize(const Serialization::IReadDataStream& stream)
{
    m_times.Resize(0, true);
    TBoundedVectorDeSerializer<Core::TDynamicVector<float>> times(&m_times, "time", kMaxRingSize);
    bool ok = stream.ReadObject("times", times);
    // Reading into a local keeps a failed read from changing the field.
    int value = 0;
    if (stream.ReadInt("currentIndex", value))
        m_currentIndex = value;
    else
        ok = false;
    if (stream.ReadInt("mask", value))
        m_mask = value;
    else
        ok = false;
    if (stream.ReadInt("pointsCount", value))
        m_pointsCount = value;
    else
        ok = false;
    ok = stream.ReadFloat("duration", m_duration) && ok;
    ok = stream.ReadFloat("pointsPerSecond", m_pointsPerSecond) && ok;
    return ok;
}

bool CSweptTimes::IsConsistent(int itemCount) const
{
    const int size = m_times.GetCount();
    if (itemCount != size || size != m_mask + 1 || size < 2 || !IsPowerOfTwo(size))
        return false;
    if (m_pointsCount < 0 || m_pointsCount > size)
        return false;
    // -1 means no point was added, so a nonzero point count would contradict it.
    if (m_currentIndex == -1)
        return m_pointsCount == 0;
    return m_currentIndex >= 0 && m_currentIndex <= m_mask;
}

void CSweptTimes::Clear()
{
    // With no slots Append refuses, and with no points Find answers kDefault.
    m_times.Resize(0, true);
    m_mask = 0;
    m_currentIndex = 0;
    m_pointsCount = 0;
}

void CSweptTimes::CopyFrom(const CSweptTimes& other)
{
    const int size = other.m_times.GetCount();
    m_times.Resize(0, true);
    m_times.Resize(size, true);
    for (int i = 0; i < size; ++i)
        m_times[i] = other.m_times[i];
    m_currentIndex = other.m_currentIndex;
    m_mask = other.m_mask;
    m_pointsCount = other.m_pointsCount;
    m_duration = other.m_duration;
    m_pointsPerSecond = other.m_pointsPerSecond;
}

} // namespace Math
} // namespace Morvik
