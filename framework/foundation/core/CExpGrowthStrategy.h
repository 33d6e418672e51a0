#pragma once

#include <climits>

namespace Morvik {
namespace Core {

// Geometric growth for vectors that resize constantly (the string storage):
// 1.5 times the capacity, rounded up to a multiple of 4, with a two-thirds
// hysteresis before giving memory back.
class CExpGrowthStrategy
{
public:
    // The largest capacity handed out: the last multiple of 4 an int holds.
    static constexpr int kMaxCapacity = INT_MAX & ~3;

    // Capacity wanted for a request of `count` elements on a block of `capacity`.
    // Worked out in 64 bits and capped at kMaxCapacity, so a request above the
    // cap answers less than the request (the vector refuses it).
    int GetNewCapacity(int count, int capacity) const
    {
        if (count > capacity) {
            const long long grown = (3LL * capacity) / 2;
            return RoundUp(count > grown ? count : grown);
        }
        if (count < (2LL * capacity) / 3)
            return RoundUp(count);
        return capacity;
    }

private:
    static int RoundUp(long long n)
    {
        const long long rounded = (n + 3) & ~3LL;
        return rounded > kMaxCapacity ? kMaxCapacity : static_cast<int>(rounded);
    }
};

} // namespace Core
} // namespace Morvik
