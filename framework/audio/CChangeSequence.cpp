#include "framework/audio/CChangeSequence.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CChangeSequence::CChangeSequence() : m_sequence(0)
{
}

void CChangeSequence::BeginChange()
{
    // One writer: the odd count tells readers that the values are moving.
    m_sequence.store(m_sequence.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
}

void CChangeSequence::EndChange()
{
    m_sequence.store(m_sequence.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

uint32_t CChangeSequence::FirstLook() const
{
    return m_sequence.load(std::memory_order_acquire);
}

bool CChangeSequence::IsWhole(uint32_t first) const
{
    std::atomic_thread_fence(std::memory_order_acquire);
    return m_sequence.load(std::memory_order_relaxed) == first && (first & 1u) == 0;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
