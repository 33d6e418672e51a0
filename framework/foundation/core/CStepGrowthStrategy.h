#pragma once

#include <climits>
#include <cstdint>

namespace Morvik {
namespace Core {

// Linear growth by a fixed step; gives memory back only when the request
// falls more than one step below the capacity.
class CStepGrowthStrategy
{
public:
    // Step 1 unless told otherwise.
    explicit CStepGrowthStrategy(int step = 1) : m_step(step) { }

    // Capacity wanted for a request of `count` elements on a block of `capacity`.
    int GetNewCapacity(int count, int capacity) const
    {
        // In 64 bits: a step past the int range stops at INT_MAX.
        if (count > capacity) {
            const long long stepped = static_cast<long long>(capacity) + m_step;
            return count >= stepped ? count : stepped > INT_MAX ? INT_MAX : static_cast<int>(stepped);
        }
        if (count < static_cast<long long>(capacity) - m_step)
            return count;
        return capacity;
    }

    // The step.
    int GetStep() const { return m_step; }

private:
    int32_t m_step;
};

} // namespace Core
} // namespace Morvik
