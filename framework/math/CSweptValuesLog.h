#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "framework/math/CSweptValues.h"

namespace Morvik {
namespace Math {

// The points a history of recorded curves shares between its shapes. A
// recorded curve (CSweptValues) changes by one point a sample while a copy
// of it holds its whole ring: a history keeping one copy a sample copied and
// held the ring again for every sample. Here the curve's points are logged
// once, in order, and each recorded shape is a window of the log that
// answers as the curve did when it was recorded.
class CSweptValuesLog
{
public:
    // A recorded shape: count points of the log from first, and what else
    // the curve answered with then.
    struct SWindow
    {
        int64_t first = 0;
        int32_t count = 0;
        int32_t ringSize = 0;
        float pointsPerSecond = 0.0f;
        float duration = 0.0f;
        float defaultValue = 0.0f;
        bool recorded = false; // false for no window at all
    };

    // Nothing logged.
    CSweptValuesLog() = default;
    // A copy of every logged point still held.
    CSweptValuesLog(const CSweptValuesLog& other);
    CSweptValuesLog& operator=(const CSweptValuesLog&) = delete;

    // Logs the points of curve not logged yet (all of them when curve does
    // not follow the last one logged) and returns its window.
    SWindow Record(const CSweptValues& curve);
    // The points Record(curve) would log now.
    int64_t PointsToRecord(const CSweptValues& curve) const;
    // Forgets the points before index (no window from before it is read
    // again).
    void DropBefore(int64_t index);
    // Forgets every point.
    void Clear();
    // What curve answered at x when window was recorded.
    float Evaluate(const SWindow& window, float x) const;
    // A curve answering as window does, owned by the caller.
    CSweptValues* ToCurve(const SWindow& window) const;

    // Points held.
    int64_t GetHeldPoints() const { return m_end - m_begin; }
    // Points copied from curves since the log was made.
    int64_t GetCopiedPoints() const { return m_copied; }

private:
    static constexpr int kBlockBits = 10;
    static constexpr int kBlockSize = 1 << kBlockBits;
    struct SBlock
    {
        float times[kBlockSize];
        float values[kBlockSize];
    };

    void Append(float time, float value);
    const SBlock& BlockOf(int64_t index) const { return *m_blocks[size_t((index - m_base) >> kBlockBits)]; }
    float TimeAt(int64_t index) const { return BlockOf(index).times[index & (kBlockSize - 1)]; }
    float ValueAt(int64_t index) const { return BlockOf(index).values[index & (kBlockSize - 1)]; }

    // Blocks from the one holding index m_base (a multiple of the block size).
    std::deque<std::unique_ptr<SBlock>> m_blocks;
    int64_t m_base = 0;
    int64_t m_begin = 0;
    int64_t m_end = 0;
    int64_t m_copied = 0;
    // The run and appended count of the curve whose newest point was logged last.
    bool m_following = false;
    uint64_t m_run = 0;
    uint64_t m_appended = 0;
};

} // namespace Math
} // namespace Morvik
