/*
 * Computes the chorus directly, one sample at a time, as the yardstick for exact comparisons. Read
 * converts a set of values, Update derives gains, delay, depth and LFO step from set 0, and Block
 * then renders, so the calls must come in that order. Ring, LFO position and sets carry over from
 * block to block.
 */
#pragma once

#include "effects/chorus/CChorus.h"

#include <cmath>
#include <vector>

namespace ChorusTestSupport {

// The chorus written out sample by sample the plain way, to compare the
// filter's output with.
class CReference
{
public:
    // The ring size must be a power of two, because indices are wrapped with size - 1 as a bit
    // mask.
    CReference(double sampleRate, int ringSize) : m_rate(sampleRate), m_ring(ringSize, 0.0f), m_mask(ringSize - 1)
    {
        for (int i = 0; i < 4096; ++i)
            m_sine[i] = static_cast<float>((std::sin(i * (6.283185307179586 / 4096)) + 1.0) * 0.5 * 2.0) + -1.0f;
        // The triangle starts at 0, peaks at 1 at entry 1024, reaches -1 at 3072 and climbs back.
        for (int i = 0; i < 1024; ++i)
            m_triangle[i] = static_cast<float>(i * (1.0 / 1024));
        for (int j = 0; j < 2048; ++j)
            m_triangle[1024 + j] = static_cast<float>(1.0 - j * (1.0 / 1024));
        for (int k = 0; k < 1024; ++k)
            m_triangle[3072 + k] = static_cast<float>(k * (1.0 / 1024) - 1.0);
        m_table = m_sine;
    }

    // Stores a set of parameter values (or increments) in internal units.
    void Read(const float* v, int set)
    {
        float* s = m_sets[set];
        s[0] = v[0];
        s[1] = v[1] * 0.01f;
        s[2] = v[2] * 0.01f;
        // Milliseconds become samples: 20 ms at 44100 Hz is 882.
        s[3] = static_cast<float>(0.001 * m_rate * v[3]);
        s[4] = v[4] * 0.01f;
        s[5] = v[5];
        s[6] = v[6] * 0.01f;
        s[7] = v[7];
    }

    void Update()
    {
        const float g = PluginsFilters::CChorus::LookupGain(m_sets[0][0]);
        m_dry = g * m_sets[0][1];
        m_wet = g * m_sets[0][2];
        m_delay = m_sets[0][3];
        m_depth = m_sets[0][4];
        // A shape other than 0 or 1 keeps the table in use.
        if (m_sets[0][7] == 0.0f)
            m_table = m_sine;
        else if (m_sets[0][7] == 1.0f)
            m_table = m_triangle;
        m_increment = (4096.0 * static_cast<double>(m_sets[0][5])) / m_rate;
        m_phase = 4096.0f * m_sets[0][6];
    }

    // One block; sets > 1 advances the sets after every sample.
    void Block(const float* in, float* out, int n, int sets)
    {
        for (int i = 0; i < n; ++i) {
            const float x = in[i];
            const double p = static_cast<double>(m_phase) + m_position;
            const int j = static_cast<int>(p);
            m_position = m_position + m_increment;
            const float t0 = m_table[j & 4095];
            const float t1 = m_table[(j + 1) & 4095];
            const float f = static_cast<float>(p - j);
            const float l = (t1 - t0) * f + t0;
            // The LFO value runs from -1 to 1, so a delay of 441 at depth 0.5 swings between 220.5
            // and 661.5.
            const float d = (l * m_depth + 1.0f) * m_delay;
            const int v = static_cast<int>(d);
            // Writing before reading lets a delay of 0 return the current sample.
            m_ring[m_w & m_mask] = x;
            const float dry = x * m_dry;
            const float a = m_ring[(m_w - v) & m_mask];
            const float b = m_ring[(m_w - v - 1) & m_mask];
            const float y = (b - a) * (d - v) + a;
            out[i] = y * m_wet + dry;
            m_w = (m_w + 1) & m_mask;
            if (sets > 1) {
                // The highest set is added first, so set 0 receives an increment that set 2 has
                // already changed.
                for (int k = sets - 1; k >= 1; --k)
                    for (int e = 0; e < PluginsFilters::CChorus::kParamCount; ++e)
                        m_sets[k - 1][e] += m_sets[k][e];
                Update();
            }
        }
        // Drops whole cycles of 4096 entries and keeps the fraction.
        m_position = m_position - static_cast<double>(static_cast<long long>(m_position / 4096) * 4096);
    }

    double Position() const { return m_position; }
    float Set(int k, int e) const { return m_sets[k][e]; }

private:
    double m_rate;
    std::vector<float> m_ring;
    int m_mask;
    int m_w = 0;
    std::vector<float> m_sine = std::vector<float>(4096), m_triangle = std::vector<float>(4096), m_table;
    double m_position = 0.0, m_increment = 0.0;
    float m_phase = 0.0f;
    float m_sets[3][PluginsFilters::CChorus::kParamCount] = {};
    float m_dry = 0, m_wet = 0, m_delay = 0, m_depth = 0;
};

} // namespace ChorusTestSupport
