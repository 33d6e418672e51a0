/*
 * Keeps a ring of floats whose index wraps with a mask instead of a modulo. The constructor and
 * Reserve set storage, size and mask together from one size rule, and the zero-writing methods
 * rely on these three agreeing. One float more than the size is allocated throughout.
 */
#include "framework/audio/algorithm/CCircularAudioBuffer.h"

#include <cstring>

namespace Morvik {
namespace Audio {
namespace DSP {
namespace Algorithm {

namespace {

// The largest ring: requests above it are served with it.
const int kMaxSize = 1 << 30;

} // namespace

int CCircularAudioBuffer::AdjustSize(int size)
{
    if (size <= 0)
        return 0;
    if (size >= 2 && (size & (size - 1)) == 0)
        return size;
    // Returning here keeps the doubling loop below from shifting past the range of int.
    if (size > kMaxSize / 2)
        return kMaxSize;
    // The loop runs until it exceeds size, so 1 becomes 2 and 3 becomes 4.
    int adjusted = 1;
    while (adjusted <= size)
        adjusted <<= 1;
    return adjusted;
}

CCircularAudioBuffer::CCircularAudioBuffer(int size)
{
    const int adjusted = AdjustSize(size);
    if (adjusted == 0)
        return;
    m_data = new float[adjusted + 1]();
    m_size = adjusted;
    m_mask = adjusted - 1;
}

CCircularAudioBuffer::CCircularAudioBuffer(const CCircularAudioBuffer& other)
    : m_size(other.m_size), m_mask(other.m_mask), m_writeIndex(other.m_writeIndex)
{
    if (other.m_data) {
        m_data = new float[m_size + 1];
        std::memcpy(m_data, other.m_data, sizeof(float) * (m_size + 1));
    }
}

CCircularAudioBuffer::~CCircularAudioBuffer()
{
    delete[] m_data;
}

void CCircularAudioBuffer::Reserve(int size)
{
    if (m_size >= size)
        return;
    const int adjusted = AdjustSize(size);
    // Reached when a ring already at the largest size is asked for still more.
    if (adjusted <= m_size)
        return;
    delete[] m_data;
    m_data = new float[adjusted + 1];
    m_size = adjusted;
    m_mask = adjusted - 1;
    // The write index stays meaningful inside the larger ring.
    m_writeIndex &= m_mask;
}

void CCircularAudioBuffer::PushZeros(int n)
{
    if (n <= 0 || !m_data)
        return;
    // Exactly m_size zeros go through the loop instead, which brings the index back to where it
    // was.
    if (n > m_size) {
        std::memset(m_data, 0, sizeof(float) * m_size);
        m_writeIndex = 0;
        return;
    }
    for (int i = 0; i < n; ++i) {
        m_data[m_writeIndex] = 0.0f;
        m_writeIndex = (m_writeIndex + 1) & m_mask;
    }
}

void CCircularAudioBuffer::Clear()
{
    if (m_data)
        std::memset(m_data, 0, sizeof(float) * (m_size + 1));
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Morvik
