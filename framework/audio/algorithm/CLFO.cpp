/*
 * Fills one cycle of a waveform into a power-of-two ring and moves a fractional position through
 * it. A fill that writes also repeats entry 0 after the last entry, and advancing takes whole
 * table lengths off the position. Without storage the fills return at once.
 */
#include "framework/audio/algorithm/CLFO.h"

#include <cmath>
#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {
namespace Algorithm {

CLFO::CLFO(int length)
{
    m_table.Reserve(length);
    // Reserve leaves new storage uninitialised, and a fill may return without writing.
    m_table.Clear();
}

void CLFO::FillSine(float min, float max)
{
    float* table = m_table.GetData();
    if (!table)
        return;
    const int length = m_table.GetSize();
    const double step = 6.283185307179586 / length;
    const float range = max - min;
    for (int i = 0; i < length; ++i)
        table[i] = static_cast<float>((std::sin(i * step) + 1.0) * 0.5 * static_cast<double>(range)) + min;
    table[length] = table[0];
}

void CLFO::FillTriangle()
{
    float* table = m_table.GetData();
    const int length = m_table.GetSize();
    if (!table || length <= 1)
        return;
    // A table of 2 entries has no whole quarter, so it keeps its contents.
    const int q = length / 4;
    if (q == 0)
        return;
    const double s = 1.0 / q;
    for (int i = 0; i < q; ++i)
        table[i] = static_cast<float>(i * s);
    // With q = 1024 this falls from 1 at entry 1024 through 0 at 2048 to just above -1.
    for (int j = 0; j < 2 * q; ++j)
        table[q + j] = static_cast<float>(1.0 - j * s);
    for (int k = 0; k < q; ++k)
        table[3 * q + k] = static_cast<float>(k * s - 1.0);
    table[length] = table[0];
}

void CLFO::Advance(int n)
{
    m_position = m_position + n * m_increment;
    Wrap();
}

void CLFO::WrapOutside(int length)
{
    // Position 8193.5 in a table of 4096 gives 2, which leaves 1.5.
    const double quotient = std::trunc(m_position / length);
    // Positions no integer product can hold (or NaN) restart the cycle.
    if (!(std::fabs(quotient) < 1e15)) {
        // A finite position keeps its remainder; infinity and NaN go to 0.
        m_position = std::isfinite(m_position) ? std::fmod(m_position, static_cast<double>(length)) : 0.0;
        return;
    }
    m_position = m_position - static_cast<double>(static_cast<int64_t>(quotient) * length);
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Morvik
