/*
 * Stores the points of a changing CSweptValues once, in fixed-size blocks, and describes each
 * recorded state as a range of absolute indices. Record appends what is new and returns the
 * window; Evaluate and ToCurve read the range back later. An index is not reused: dropping frees
 * blocks at the front, and clearing moves on to a later index. Neither reader checks that the
 * points are still held, so a window must not be used once its points were dropped or the log
 * cleared.
 */
#include "framework/math/CSweptValuesLog.h"

namespace Morvik {
namespace Math {

CSweptValuesLog::CSweptValuesLog(const CSweptValuesLog& other)
    : m_base(other.m_base)
    , m_begin(other.m_begin)
    , m_end(other.m_end)
    , m_copied(other.m_copied)
    , m_following(other.m_following)
    , m_run(other.m_run)
    , m_appended(other.m_appended)
{
    // Each log owns its blocks, so they are duplicated and either log can then append or drop
    // alone.
    for (const auto& block : other.m_blocks)
        m_blocks.push_back(std::make_unique<SBlock>(*block));
}

int64_t CSweptValuesLog::PointsToRecord(const CSweptValues& curve) const
{
    // The points since the last one logged, when that one is still the
    // oldest the curve holds or newer and the log still holds those before
    // it; otherwise every point again.
    const int count = curve.GetTimes().GetPointsCount();
    const uint64_t appended = curve.GetAppendedCount();
    // With 8 points in the ring, 100 appended at the last Record and 103 now, 3 are fresh, and the
    // log must still hold the 5 before them.
    if (m_following && curve.GetRun() == m_run && appended >= m_appended && appended - m_appended <= uint64_t(count)
        && m_end - m_begin >= count - int64_t(appended - m_appended))
        return int64_t(appended - m_appended);
    return count;
}

CSweptValuesLog::SWindow CSweptValuesLog::Record(const CSweptValues& curve)
{
    const CSweptTimes& times = curve.GetTimes();
    const int count = times.GetPointsCount();
    const int64_t fresh = PointsToRecord(curve);
    const int mask = times.GetRingSize() - 1;
    for (int64_t back = fresh - 1; back >= 0; --back) {
        // Runs from the oldest fresh point to the newest. The mask wraps negative slots and needs
        // a power-of-two ring: in a ring of 8 with current index 1, back 3 gives -2 & 7 = 6.
        const int slot = int(times.GetCurrentIndex() - back) & mask;
        Append(times.GetTime(slot), curve.GetValueAt(slot));
    }
    m_copied += fresh;
    m_following = true;
    m_run = curve.GetRun();
    m_appended = curve.GetAppendedCount();
    SWindow window;
    // The window spans the curve's whole ring, mostly points logged by earlier calls when only a
    // few are fresh.
    window.first = m_end - count;
    window.count = count;
    window.ringSize = times.GetRingSize();
    window.pointsPerSecond = times.GetPointsPerSecond();
    window.duration = times.GetDuration();
    window.defaultValue = curve.GetDefaultValue();
    window.recorded = true;
    return window;
}

void CSweptValuesLog::DropBefore(int64_t index)
{
    if (index > m_end)
        index = m_end;
    if (index <= m_begin)
        return;
    m_begin = index;
    // Only blocks wholly before m_begin are freed: with m_base 0 and m_begin 1500 the first goes
    // and m_base becomes 1024.
    while (!m_blocks.empty() && m_base + kBlockSize <= m_begin) {
        m_blocks.pop_front();
        m_base += kBlockSize;
    }
}

void CSweptValuesLog::Clear()
{
    m_blocks.clear();
    // Rounds up to a block boundary, 1500 to 2048 for example, because Append and BlockOf need
    // m_base to be a multiple of the block size.
    m_base = m_begin = m_end = (m_end + kBlockSize - 1) & ~int64_t(kBlockSize - 1);
    m_following = false;
}

float CSweptValuesLog::Evaluate(const SWindow& window, float x) const
{
    int64_t earlier = 0;
    int64_t later = 0;
    float position = 0.0f;
    const int64_t newest = window.first + window.count - 1;
    switch (CSweptTimes::FindIn([this](int64_t i) { return TimeAt(i); }, newest, window.count, window.pointsPerSecond,
        x, earlier, later, position)) {
    case CSweptTimes::kNewest: return ValueAt(newest);
    case CSweptTimes::kBetween: return position * (ValueAt(later) - ValueAt(earlier)) + ValueAt(earlier);
    case CSweptTimes::kDefault: break;
    }
    return window.defaultValue;
}

CSweptValues* CSweptValuesLog::ToCurve(const SWindow& window) const
{
    auto* curve = new CSweptValues();
    // The ring comes first, since AddValue refuses points without one.
    curve->SetHistorySize(uint32_t(window.ringSize));
    curve->SetDuration(window.duration);
    curve->SetDefaultValue(window.defaultValue);
    for (int64_t i = window.first; i < window.first + window.count; ++i)
        curve->AddValue(TimeAt(i), ValueAt(i));
    return curve;
}

void CSweptValuesLog::Append(float time, float value)
{
    // True when the last block is full and also when there is no block yet.
    if (m_end == m_base + int64_t(m_blocks.size()) * kBlockSize)
        m_blocks.push_back(std::make_unique<SBlock>());
    SBlock& block = *m_blocks[size_t((m_end - m_base) >> kBlockBits)];
    block.times[m_end & (kBlockSize - 1)] = time;
    block.values[m_end & (kBlockSize - 1)] = value;
    ++m_end;
}

} // namespace Math
} // namespace Morvik
