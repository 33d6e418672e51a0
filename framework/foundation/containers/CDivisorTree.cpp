/*
 * Keeps the divisor tree current as numbers come and go. Add takes a freed slot before an unused
 * one, and both Add and Remove go through Set, which recomputes the path to the root.
 */
#include "framework/foundation/containers/CDivisorTree.h"

#include <numeric>

#include "framework/foundation/core/Precondition.h"

namespace Morvik {
namespace Containers {

size_t CDivisorTree::Add(int32_t value)
{
    MORVIK_PRECONDITION(value > 0);
    size_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        if (m_used == m_leaves)
            Grow();
        slot = m_used++;
    }
    ++m_count;
    Set(slot, value);
    return slot;
}

void CDivisorTree::Remove(size_t slot)
{
    MORVIK_PRECONDITION(slot < m_used && m_nodes[m_leaves + slot] != 0);
    if (--m_count == 0) {
        // Nothing held: the memory of a large collection goes with it.
        *this = CDivisorTree();
        return;
    }
    Set(slot, 0);
    m_free.push_back(slot);
}

void CDivisorTree::Set(size_t slot, int32_t value)
{
    size_t node = m_leaves + slot;
    m_nodes[node] = value;
    // With 4 leaves, slot 1 is node 5, so nodes 2 and 1 are recomputed.
    for (node /= 2; node >= 1; node /= 2)
        m_nodes[node] = std::gcd(m_nodes[2 * node], m_nodes[2 * node + 1]);
}

void CDivisorTree::Grow()
{
    // The first growth makes a single leaf, node 1, which is also the root.
    const size_t leaves = m_leaves == 0 ? 1 : 2 * m_leaves;
    std::vector<int32_t> nodes(2 * leaves, 0);
    for (size_t slot = 0; slot < m_used; ++slot)
        nodes[leaves + slot] = m_nodes[m_leaves + slot];
    // Downward, so both children are final before their parent.
    for (size_t node = leaves - 1; node >= 1; --node)
        nodes[node] = std::gcd(nodes[2 * node], nodes[2 * node + 1]);
    m_nodes.swap(nodes);
    m_leaves = leaves;
}

} // namespace Containers
} // namespace Morvik
