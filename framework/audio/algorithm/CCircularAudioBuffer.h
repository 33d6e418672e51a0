#pragma once

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {
namespace Algorithm {

// A power-of-two ring of float samples, indexed through a mask.
class CCircularAudioBuffer
{
public:
    // No storage for 0; otherwise size rounded up to a power of two (2 at
    // least), filled with 0.0.
    explicit CCircularAudioBuffer(int size = 0);
    // Same size, mask, write index and contents.
    CCircularAudioBuffer(const CCircularAudioBuffer& other);
    // Frees the storage.
    ~CCircularAudioBuffer();
    CCircularAudioBuffer& operator=(const CCircularAudioBuffer&) = delete;

    // Grows to hold size samples (never shrinks); new contents are undefined
    // and the write index stays.
    void Reserve(int size);
    // Writes n zeros at the write index, advancing it; more than the size
    // clears everything and rewinds the index.
    void PushZeros(int n);
    // Zeroes every sample; the write index stays.
    void Clear();

    // The storage, or null. One spare float follows the last sample, for
    // owners that keep a copy of sample 0 there so that a sample and the
    // next one (masked) are read with one load; Clear zeroes it too.
    float* GetData() { return m_data; }
    // The storage, or null.
    const float* GetData() const { return m_data; }
    // Number of samples (0 or a power of two).
    int GetSize() const { return m_size; }
    // size - 1 (0 without storage).
    int GetMask() const { return m_mask; }
    // Position of the next write.
    int GetWriteIndex() const { return m_writeIndex; }
    // Moves the write position (masked).
    void SetWriteIndex(int index) { m_writeIndex = index & m_mask; }

    // The power of two a request of size samples is given (0 for 0 or less).
    static int AdjustSize(int size);

private:
    float* m_data = nullptr;
    int32_t m_size = 0;
    int32_t m_mask = 0;
    int32_t m_writeIndex = 0;
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Morvik
