#pragma once

// The chorus's render kernels, shared by its held road (CChorus.cpp) and its
// ramps (CChorusRamp.cpp). The ramps' many kernel copies have a unit of their
// own, so that they do not use up the inlining the held road gets: held
// blocks cost 53.9 instructions a frame against 55.8 in one unit at 32-frame
// blocks (32.8 against 33.0 at 512), the ramps 84.1 against 82.7 (50.0
// against 48.5). The kernels are local to each unit, as the compiler inlines
// those more readily: held blocks 53.9 against 55.8 shared (32.8 against
// 33.3), the ramps the same. (callgrind, the stereo build's render road,
// zandor_plugin_stereo_benchmarks RenderRoadConstant and AutomationRoad,
// instructions of CRTASEffectProcess::Render over its frames.)

#include "effects/chorus/ChorusParameters.h"

#include "framework/foundation/containers/TLinearInterpolator.h"
#include "framework/foundation/containers/TLookupTable.h"
#include "framework/foundation/core/Limits.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PluginsFilters {
namespace ChorusKernels {
namespace {

typedef Morvik::Core::TLookupTable<float, Morvik::Core::TLinearInterpolator<float, float>> CGainTable;

// x limited to [lo, hi]; NaN gives lo.
inline float Clamp(float x, float lo, float hi)
{
    return x > hi ? hi : (x >= lo ? x : lo);
}

} // namespace
} // namespace ChorusKernels

inline double CChorus::GetUsableSampleRate() const
{
    const double rate = GetSampleRate();
    // Outside the rates it runs at the chorus keeps still.
    return rate > 0.0 && rate <= Morvik::Limits::kChorusSampleRate ? rate : 0.0;
}

namespace ChorusKernels {
namespace {

// Entry e of v kept inside its row's range (in internal units).
inline float InRange(const float* v, int e)
{
    return Clamp(v[e], ChorusParameters::kLowest.of[e], ChorusParameters::kHighest.of[e]);
}

} // namespace
} // namespace ChorusKernels

inline void CChorus::UpdateDerived(int groups)
{
    using ChorusKernels::InRange;
    const float* v = m_state.values[0];
    if (groups & kGains) {
        const float g = static_cast<const ChorusKernels::CGainTable*>(m_gainTable)->Lookup(InRange(v, kGain));
        m_state.dryGain = g * InRange(v, kDry);
        m_state.wetGain = g * InRange(v, kWet);
    }
    if (groups & kDelayValue) {
        // A row from 0 ms starts at 0 samples at any rate: a constant, which a Delay ramp's samples are held to for
        // about 3 instructions less than to the state's value.
        const float shortest = ChorusParameters::kLowest.of[kDelay] == 0.0f ? 0.0f : m_state.minDelay;
        m_state.delay = ChorusKernels::Clamp(v[kDelay], shortest, m_state.maxDelay);
    }
    if (groups & kDepthValue)
        m_state.depth = InRange(v, kDepth);
    if (groups & kOscillator) {
        // The choices are the range's ends (Sine, Triangle): a value beyond an end is the choice there, one between
        // them keeps the LFO in use.
        static_assert(ChorusParameters::kLowest.of[kShape] == 0.0f && ChorusParameters::kHighest.of[kShape] == 1.0f,
            "two shapes, 0 and 1");
        Morvik::Audio::DSP::Algorithm::CLFO* selected = m_currentLFO;
        if (v[kShape] <= ChorusParameters::kLowest.of[kShape])
            selected = &m_sineLFO;
        else if (v[kShape] >= ChorusParameters::kHighest.of[kShape])
            selected = &m_triangleLFO;
        if (selected != m_currentLFO) {
            selected->SetPosition(m_currentLFO->GetPosition());
            m_currentLFO = selected;
        }
        Morvik::Audio::DSP::Algorithm::CLFO::SFrequency frequency;
        frequency.frequency = static_cast<double>(InRange(v, kRate));
        frequency.phase = InRange(v, kPhase);
        m_currentLFO->SetFrequency(frequency, GetUsableSampleRate());
    }
}

// One channel of a block: its streams (silence read and a sink written where
// a stream has no data) and the delay line it goes through.
struct CChorus::SChannel
{
    const float* in;
    long inStride;
    float* out;
    long outStride;
    bool cross;
    Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer* line;
    float zero;
    float sink;
    // The delay line's ring, mask, size and write index while a block renders.
    float* ring;
    uint32_t mask;
    int size;
    uint32_t w;

    // Binds the streams (silence read and a sink written where they have no data) and the delay line.
    void Bind(const Morvik::Audio::DSP::IAudioStream& input, Morvik::Audio::DSP::IAudioStream& output, int n,
        Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& delayLine);
    void Bind(const float* input, long inputStride, float* output, long outputStride, int n,
        Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& delayLine);
};

namespace ChorusKernels {
namespace {

// Samples rendered together: the delays of a chunk (during a ramp its LFO
// positions and derived values first) are worked out once for every
// channel, then each channel's audio (a stereo frame costs about 10
// instructions less than with the delays worked out per channel).
const int kChunk = 128;

} // namespace
} // namespace ChorusKernels

// What the chunked loop needs for the samples of one chunk.
struct CChorus::SChunk
{
    alignas(
        16) double position[ChorusKernels::kChunk]; // LFO read position, during a ramp that reads it (see SplitReads)
    alignas(16) float dryGain[ChorusKernels::kChunk]; // during a ramp that moves it only
    alignas(16) float wetGain[ChorusKernels::kChunk]; // during a ramp that moves it only
    alignas(16) float delay[ChorusKernels::kChunk]; // during a ramp that moves it only
    alignas(16) float depth[ChorusKernels::kChunk]; // during a ramp that moves it only
    alignas(16) float fraction[ChorusKernels::kChunk]; // the delay's fraction beyond whole samples
    alignas(16) uint32_t older[2][ChorusKernels::kChunk]; // each channel's ring index of the older sample read
    alignas(16) float input[ChorusKernels::kChunk]; // strided input gathered
    alignas(16) float output[ChorusKernels::kChunk]; // output before it is strided out
};

// The LFO positions of a block whose parameters hold still, one after another.
struct CChorus::SLFORun
{
    double phase;
    double position;
    double increment;
    // The read position of the next sample; the position moves on.
    double Next()
    {
        const double p = phase + position;
        position = position + increment;
        return p;
    }
};

namespace ChorusKernels {
namespace {

typedef CChorus::SChunk SChunk;
typedef CChorus::SLFORun SLFORun;

// The derived values a chunk renders with where they hold still.
struct SHeld
{
    float dryGain;
    float wetGain;
    float delay;
    float depth;
};

// The steps of one sample, in the scalar form: the tails of the wide loops
// and the sample-by-sample road take these.

// The delay of the sample at LFO read position p, in whole samples and the
// fraction beyond: the LFO table, read by linear interpolation (its spare
// float repeats entry 0), swings it around delay.
inline int32_t SplitDelay(const float* table, uint32_t tableMask, double p, float delay, float depth, float& fraction)
{
    const int j = static_cast<int>(p);
    const uint32_t index = static_cast<uint32_t>(j) & tableMask;
    const float f = static_cast<float>(p - j);
    const float t0 = table[index];
    const float l = (table[index + 1u] - t0) * f + t0;
    const float d = (l * depth + 1.0f) * delay;
    const int32_t whole = static_cast<int32_t>(d);
    fraction = d - static_cast<float>(whole);
    return whole;
}

// The ring read between the samples at older and older + 1 by linear
// interpolation (wet), mixed with the input x (dry).
inline float Mix(
    const float* ring, uint32_t mask, uint32_t older, float fraction, float x, float dryGain, float wetGain)
{
    const float a = ring[(older + 1u) & mask];
    const float b = ring[older];
    return ((b - a) * fraction + a) * wetGain + x * dryGain;
}

#if defined(__SSE2__)
// The same steps four samples wide.

// base[k0], base[k0 + 1], base[k1], base[k1 + 1].
inline __m128 LoadPairs(const float* base, uint32_t k0, uint32_t k1)
{
    return _mm_castsi128_ps(_mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + k0)),
        _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + k1))));
}

// SplitDelay of the positions p[0] to p[3]; the whole samples are returned.
inline __m128i SplitDelaysFour(
    const float* table, uint32_t tableMask, const double (&p)[4], __m128 delay, __m128 depth, float* fraction)
{
    // The table indices are converted one by one, straight into the registers the
    // loads take: about 1 instruction a frame fewer than a wide conversion stored
    // and loaded back (callgrind, plughost render, 512-frame blocks).
    uint32_t index[4];
    for (int k = 0; k < 4; ++k)
        index[k] = static_cast<uint32_t>(static_cast<int>(p[k])) & tableMask;
    const __m128d p01 = _mm_setr_pd(p[0], p[1]);
    const __m128d p23 = _mm_setr_pd(p[2], p[3]);
    const __m128 f = _mm_movelh_ps(_mm_cvtpd_ps(_mm_sub_pd(p01, _mm_cvtepi32_pd(_mm_cvttpd_epi32(p01)))),
        _mm_cvtpd_ps(_mm_sub_pd(p23, _mm_cvtepi32_pd(_mm_cvttpd_epi32(p23)))));
    const __m128 t01 = LoadPairs(table, index[0], index[1]);
    const __m128 t23 = LoadPairs(table, index[2], index[3]);
    const __m128 t0 = _mm_shuffle_ps(t01, t23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 t1 = _mm_shuffle_ps(t01, t23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 l = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(t1, t0), f), t0);
    const __m128 d = _mm_mul_ps(_mm_add_ps(_mm_mul_ps(l, depth), _mm_set1_ps(1.0f)), delay);
    const __m128i v = _mm_cvttps_epi32(d);
    _mm_store_ps(fraction, _mm_sub_ps(d, _mm_cvtepi32_ps(v)));
    return v;
}

// Mix of four samples (the ring's spare float repeats sample 0).
inline __m128 MixFour(
    const float* ring, const uint32_t* older, __m128 fraction, __m128 x, __m128 dryGain, __m128 wetGain)
{
    const __m128 r01 = LoadPairs(ring, older[0], older[1]);
    const __m128 r23 = LoadPairs(ring, older[2], older[3]);
    const __m128 b = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 a = _mm_shuffle_ps(r01, r23, _MM_SHUFFLE(3, 1, 3, 1));
    const __m128 wet = _mm_add_ps(_mm_mul_ps(_mm_sub_ps(b, a), fraction), a);
    return _mm_add_ps(_mm_mul_ps(wet, wetGain), _mm_mul_ps(x, dryGain));
}
#endif

// The delays of a chunk's c samples, and the ring index each of count
// channels reads them from: the positions and values of the groups Moving
// from the chunk's arrays, the others from the run, which moves on, and the
// values held.
template <int Moving>
void SplitDelays(SChunk& chunk, int c, const float* table, uint32_t tableMask, SLFORun& positions, const SHeld& held,
    const CChorus::SChannel* channels, int count)
{
    // A copy the loop keeps in registers: the chunk's stores could reach the original
    // as far as the compiler knows (about 1.2 instructions a frame).
    SLFORun run = positions;
    int i = 0;
#if defined(__SSE2__)
    const __m128 delay = _mm_set1_ps(held.delay);
    const __m128 depth = _mm_set1_ps(held.depth);
    __m128i older[2];
    __m128i mask[2];
    for (int k = 0; k < count; ++k) {
        older[k] = _mm_add_epi32(_mm_set1_epi32(static_cast<int>(channels[k].w)), _mm_setr_epi32(-1, 0, 1, 2));
        mask[k] = _mm_set1_epi32(static_cast<int>(channels[k].mask));
    }
    for (; i < (c & ~3); i += 4) {
        double p[4];
        for (int k = 0; k < 4; ++k)
            p[k] = Moving & CChorus::kOscillator ? chunk.position[i + k] : run.Next();
        const __m128i v
            = SplitDelaysFour(table, tableMask, p, Moving & CChorus::kDelayValue ? _mm_load_ps(chunk.delay + i) : delay,
                Moving & CChorus::kDepthValue ? _mm_load_ps(chunk.depth + i) : depth, chunk.fraction + i);
        for (int k = 0; k < count; ++k) {
            _mm_store_si128(
                reinterpret_cast<__m128i*>(chunk.older[k] + i), _mm_and_si128(_mm_sub_epi32(older[k], v), mask[k]));
            older[k] = _mm_add_epi32(older[k], _mm_set1_epi32(4));
        }
    }
#endif
    for (; i < c; ++i) {
        const int32_t whole
            = SplitDelay(table, tableMask, Moving & CChorus::kOscillator ? chunk.position[i] : run.Next(),
                Moving & CChorus::kDelayValue ? chunk.delay[i] : held.delay,
                Moving & CChorus::kDepthValue ? chunk.depth[i] : held.depth, chunk.fraction[i]);
        for (int k = 0; k < count; ++k)
            chunk.older[k][i]
                = (channels[k].w + static_cast<uint32_t>(i) - 1u - static_cast<uint32_t>(whole)) & channels[k].mask;
    }
    positions = run;
}

// A channel's chunk of c samples written whole into the ring before any is
// read (see ChunkFits): input x, output y.
template <int Moving>
void RenderWhole(const CChorus::SChannel& channel, const SChunk& chunk, const uint32_t* older, const float* x, float* y,
    int c, const SHeld& held)
{
    float* const ring = channel.ring;
    const uint32_t start = channel.w & channel.mask;
    const uint32_t first = std::min(channel.mask + 1u - start, static_cast<uint32_t>(c));
    std::memcpy(ring + start, x, sizeof(float) * first);
    if (first < static_cast<uint32_t>(c))
        std::memcpy(ring, x + first, sizeof(float) * (c - first));
    ring[channel.mask + 1u] = ring[0];
    int i = 0;
#if defined(__SSE2__)
    const __m128 dryGain = _mm_set1_ps(held.dryGain);
    const __m128 wetGain = _mm_set1_ps(held.wetGain);
    for (; i < (c & ~3); i += 4)
        _mm_storeu_ps(y + i,
            MixFour(ring, older + i, _mm_load_ps(chunk.fraction + i), _mm_loadu_ps(x + i),
                Moving & CChorus::kGains ? _mm_load_ps(chunk.dryGain + i) : dryGain,
                Moving & CChorus::kGains ? _mm_load_ps(chunk.wetGain + i) : wetGain));
#endif
    for (; i < c; ++i)
        y[i] = Mix(ring, channel.mask, older[i], chunk.fraction[i], x[i],
            Moving & CChorus::kGains ? chunk.dryGain[i] : held.dryGain,
            Moving & CChorus::kGains ? chunk.wetGain[i] : held.wetGain);
}

// A channel's chunk of c samples, each input written just before its delayed read.
template <int Moving>
void RenderSampleBySample(
    const CChorus::SChannel& channel, const SChunk& chunk, const uint32_t* older, int c, const SHeld& held)
{
    for (int i = 0; i < c; ++i) {
        const float x = channel.in[i * channel.inStride];
        channel.ring[(channel.w + static_cast<uint32_t>(i)) & channel.mask] = x;
        channel.out[i * channel.outStride] = Mix(channel.ring, channel.mask, older[i], chunk.fraction[i], x,
            Moving & CChorus::kGains ? chunk.dryGain[i] : held.dryGain,
            Moving & CChorus::kGains ? chunk.wetGain[i] : held.wetGain);
    }
}

// How far back in the ring a chunk of c samples may read (see ChunkFits).
// The chorus tables lie in [-1, 1], so no delay exceeds (1 + depth) times
// delay; the margins cover rounding.
inline double ChunkReach(int c, float maxDelay, float maxDepth)
{
    return (1.0 + 1.001 * static_cast<double>(maxDepth)) * static_cast<double>(maxDelay) + 2.0 + c;
}

// True when a chunk of that reach may write all its input into a ring of
// size samples before reading any: no read reaches a slot that a later
// sample of the chunk writes.
inline bool ChunkFits(double reach, int size)
{
    return reach < size;
}

// A channel's chunk of c samples, whole when it fits, else sample by sample;
// its write index and streams move on after.
template <int Moving>
void RenderChannel(
    CChorus::SChannel& channel, SChunk& chunk, const uint32_t* older, int c, double reach, const SHeld& held)
{
    if (!channel.cross && ChunkFits(reach, channel.size)) {
        const float* x = channel.in;
        if (channel.inStride != 1) {
            for (int i = 0; i < c; ++i)
                chunk.input[i] = channel.in[i * channel.inStride];
            x = chunk.input;
        }
        float* y = channel.outStride == 1 ? channel.out : chunk.output;
        RenderWhole<Moving>(channel, chunk, older, x, y, c, held);
        if (channel.outStride != 1)
            for (int i = 0; i < c; ++i)
                channel.out[i * channel.outStride] = chunk.output[i];
    } else {
        RenderSampleBySample<Moving>(channel, chunk, older, c, held);
    }
    channel.w = (channel.w + static_cast<uint32_t>(c)) & channel.mask;
    channel.in += c * channel.inStride;
    channel.out += c * channel.outStride;
}

} // namespace
} // namespace ChorusKernels

// A template, so that the entries held are stepped without a test each: about 300
// instructions a ramp block fewer (callgrind, AutomationRoad).
template <int Moving>
void CChorus::StepHeldEntries(int sets, int steps)
{
    if (steps <= 0)
        return;
    // Each entry steps on its own, so stepping them apart gives the same values.
    // Increments of the groups held are all zero: after one step, more change nothing.
    for (int k = sets - 1; k >= 1; --k)
        for (int e = 0; e < kParamCount; ++e)
            if (!(Moving & ChorusParameters::kGroupOf.of[e]))
                m_state.values[k - 1][e] += m_state.values[k][e];
    if (Moving & kDelayValue)
        return;
    // The delay in ms moves on its own when the rate is unusable (its samples entries are 0).
    bool delayMoves = false;
    for (int k = 1; k < sets; ++k)
        delayMoves = delayMoves || m_state.delayMs[k] != 0.0f;
    for (int step = 0; step < (delayMoves ? steps : 1); ++step)
        for (int k = sets - 1; k >= 1; --k)
            m_state.delayMs[k - 1] += m_state.delayMs[k];
}

} // namespace PluginsFilters
