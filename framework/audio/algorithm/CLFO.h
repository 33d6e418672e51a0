#pragma once

#include "framework/audio/algorithm/CCircularAudioBuffer.h"

#include <cstring>

namespace Morvik {
namespace Audio {
namespace DSP {
namespace Algorithm {

// A table-driven low-frequency oscillator; its position advances in table
// entries per sample.
class CLFO
{
public:
    // A frequency in Hz and a phase as a fraction of a cycle.
    struct SFrequency
    {
        double frequency;
        float phase;
    };

    // A table of length entries (adjusted to a power of two) of zeros.
    explicit CLFO(int length);
    // Copies table, position, increment and phase offset.
    CLFO(const CLFO& other) = default;
    CLFO& operator=(const CLFO&) = delete;

    // increment = L * frequency / sampleRate, phase offset = L * phase; the
    // position stays. Nothing changes for a sample rate of 0.
    // Inline: a parameter ramp calls it for every sample.
    void SetFrequency(const SFrequency& frequency, double sampleRate)
    {
        if (sampleRate == 0.0)
            return;
        const int length = m_table.GetSize();
        m_increment = (static_cast<double>(length) * frequency.frequency) / sampleRate;
        m_phaseOffset = static_cast<float>(length) * frequency.phase;
    }
    // A sine from min to max starting at its middle.
    void FillSine(float min, float max);
    // A triangle starting at 0, 1 at L/4, -1 at 3L/4.
    void FillTriangle();
    // Moves the position by n increments and wraps it.
    void Advance(int n);
    // Brings the position into one table length.
    // Inline: every block asks, and most find the position inside the cycle already.
    void Wrap()
    {
        const int length = m_table.GetSize();
        if (length == 0 || (m_position >= 0.0 && m_position < static_cast<double>(length)))
            return;
        WrapOutside(length);
    }
    // Position back to 0.
    void ResetPosition() { m_position = 0.0; }

    // Table entries per sample.
    double GetIncrement() const { return m_increment; }
    // Table entries added to the position when reading.
    float GetPhaseOffset() const { return m_phaseOffset; }
    // The current position in table entries.
    double GetPosition() const { return m_position; }
    // Moves the position.
    void SetPosition(double position) { m_position = position; }
    // True when increment, phase offset and position are those of other, bit for bit.
    bool MovesAs(const CLFO& other) const
    {
        return std::memcmp(&m_increment, &other.m_increment, sizeof(m_increment)) == 0
            && std::memcmp(&m_phaseOffset, &other.m_phaseOffset, sizeof(m_phaseOffset)) == 0
            && std::memcmp(&m_position, &other.m_position, sizeof(m_position)) == 0;
    }
    // Increment, phase offset and position of other; the table stays.
    void TakeMotion(const CLFO& other)
    {
        m_increment = other.m_increment;
        m_phaseOffset = other.m_phaseOffset;
        m_position = other.m_position;
    }
    // The waveform; its spare float after the last entry repeats entry 0.
    const CCircularAudioBuffer& GetTable() const { return m_table; }

private:
    // Wrap for a position outside [0, length) of a table of length entries.
    void WrapOutside(int length);

    double m_increment = 0.0;
    float m_phaseOffset = 0.0f;
    CCircularAudioBuffer m_table;
    double m_position = 0.0;
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Morvik
