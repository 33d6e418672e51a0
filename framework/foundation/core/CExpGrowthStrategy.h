#pragma once

namespace Morvik {
namespace Core {

// Geometric growth for vectors that resize constantly (the string storage):
// 1.5 times the capacity, rounded up to a multiple of 4, with a two-thirds
// hysteresis before giving memory back.
class CExpGrowthStrategy
{
public:
    // Capacity wanted for a request of `count` elements on a block of `capacity`.
    int GetNewCapacity(int count, int capacity) const
    {
        if (count > capacity) {
            const int grown = (3 * capacity) / 2;
            return RoundUp(count > grown ? count : grown);
        }
        if (count < (2 * capacity) / 3)
            return RoundUp(count);
        return capacity;
    }

private:
    static int RoundUp(int n) { return (n + 3) & ~3; }
};

} // namespace Core
} // namespace Morvik
