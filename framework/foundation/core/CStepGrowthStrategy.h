#pragma once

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
        if (count > capacity)
            return count >= capacity + m_step ? count : capacity + m_step;
        if (count < capacity - m_step)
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
