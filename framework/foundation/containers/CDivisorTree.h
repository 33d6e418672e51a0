#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Morvik {
namespace Containers {

// The greatest common divisor of a changing collection of positive numbers,
// each in a slot of its own. A balanced tree over the slots holds the divisor
// of each half, so adding or removing a number recomputes one path: the
// divisor stays current in logarithmic time however many numbers come and go.
class CDivisorTree
{
public:
    // Places value (> 0) in a free slot and returns the slot.
    size_t Add(int32_t value);
    // Frees slot, as Add returned it.
    void Remove(size_t slot);
    // The greatest common divisor of the numbers held; 0 when none.
    int32_t GetDivisor() const { return m_nodes.empty() ? 0 : m_nodes[1]; }
    // The numbers held.
    size_t GetCount() const { return m_count; }

private:
    // Puts value (0: none) in slot and recomputes the divisors above it.
    void Set(size_t slot, int32_t value);
    // Doubles the slots.
    void Grow();

    // Node 1 is the root; node i has 2i and 2i + 1 below it; the leaves, from
    // m_leaves on, hold the slots' numbers (0 in a free one, which divides
    // nothing away).
    std::vector<int32_t> m_nodes;
    std::vector<size_t> m_free;
    size_t m_leaves = 0;
    size_t m_used = 0; // slots handed out at least once
    size_t m_count = 0;
};

} // namespace Containers
} // namespace Morvik
