#include "effects/chorus/CChorus.h"

#include "effects/chorus/ChorusDescriptions.h"
#include "framework/foundation/containers/TLinearInterpolator.h"
#include "framework/foundation/containers/TLookupTable.h"
#include "framework/math/FunctionsLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PluginsFilters {

using Morvik::Audio::DSP::IAudioStream;
using Morvik::Audio::DSP::IParamsVariations;

namespace {

typedef Morvik::Core::TLookupTable<float, Morvik::Core::TLinearInterpolator<float, float>> CGainTable;

// Rates the chorus runs at; outside them it keeps still.
const double kMaxSampleRate = 4.0e6;
// The longest "max delay" setting and average delay, in ms.
const float kMaxDelaySetting = 60.0f;
const float kMaxAverageDelay = 30.0f;
// Longest run of samples between two wraps of the LFO position, so the
// table index never leaves the int range.
const int kMaxRun = 1 << 20;

// x limited to [lo, hi]; NaN gives lo.
inline float Clamp(float x, float lo, float hi)
{
    return x > hi ? hi : (x >= lo ? x : lo);
}

const CGainTable& GainTable()
{
    static const CGainTable table(1024, Morvik::Math::FunctionsLibrary::FromdB, -60.0f, 60.0f);
    return table;
}

} // namespace

CChorus::CChorus() : m_currentLFO(&m_sineLFO), m_gainTable(&GainTable()), m_triangleLFO(4096), m_sineLFO(4096)
{
    SetSettingInfos(ChorusDescriptions::GetSettingInfos());
    SetParamInfos(ChorusDescriptions::GetParamInfos());
    m_sineLFO.FillSine(-1.0f, 1.0f);
    m_triangleLFO.FillTriangle();
}

CChorus::CChorus(const CChorus& other)
    : IFilter()
    , CBaseCoreDSPFilter(other)
    , m_state(other.m_state)
    , m_samplesPerMs(other.m_samplesPerMs)
    , m_gainTable(other.m_gainTable)
    , m_delayLine(other.m_delayLine)
    , m_triangleLFO(other.m_triangleLFO)
    , m_sineLFO(other.m_sineLFO)
{
    m_currentLFO = other.IsTriangle() ? &m_triangleLFO : &m_sineLFO;
}

CChorus::~CChorus()
{
}

Morvik::Audio::DSP::IFilter* CChorus::Clone() const
{
    return new CChorus(*this);
}

const Morvik::DataModel::Objects::CProductInfo& CChorus::GetProductInfo() const
{
    return ChorusDescriptions::GetProductInfo();
}

const Morvik::Audio::DSP::ILegacyPresets& CChorus::GetLegacyPresets() const
{
    return ChorusDescriptions::GetLegacyPresets();
}

const Morvik::Audio::DSP::IProcessInfo& CChorus::GetProcessInfo() const
{
    return ChorusDescriptions::GetProcessInfo();
}

void CChorus::Init(double sampleRate, const Values* settings, bool resetParameters)
{
    LeaveStep();
    CBaseCoreDSPFilter::Init(sampleRate, settings, resetParameters);
    // Blocks without parameter movement bring no new values, so what is
    // counted in samples must follow the new rate here.
    m_samplesPerMs = 0.001 * GetUsableSampleRate();
    for (int k = 0; k < 3; ++k)
        m_state.values[k][kDelay] = static_cast<float>(m_samplesPerMs * m_state.delayMs[k]);
    UpdateDerivedValues();
}

void CChorus::SetParams(const Values& values)
{
    LeaveStep();
    if (GetSampleRate() == 0.0)
        return;
    if (ReadParamsValues(values, 0))
        UpdateDerivedValues();
}

bool CChorus::ReadParamsValues(const Values& values, int set)
{
    if (values.GetCount() != kParamCount)
        return false;
    float v[kParamCount];
    for (int i = 0; i < kParamCount; ++i)
        v[i] = values.GetAt(i);
    return ReadParamsValues(v, kParamCount, set);
}

bool CChorus::ReadParamsValues(const float* values, int count, int set)
{
    int moved = 0;
    return ReadSet(values, count, set, moved);
}

inline bool CChorus::ReadSet(const float* values, int count, int set, int& moved)
{
    if (count != kParamCount || set < 0 || set > 2)
        return false;
    LeaveStep();
    // Percentages become fractions, the delay ms becomes samples. A value
    // that is not a number keeps the last one; an increment becomes 0.
    alignas(16) static const float kScale[kParamCount] = {1.0f, 0.01f, 0.01f, 1.0f, 0.01f, 1.0f, 0.01f, 1.0f};
    float* target = m_state.values[set];
    const float delay = values[kDelay];
#if defined(__SSE2__)
    // Four entries at a time: a 32-frame ramp block costs about 115 instructions
    // (5 %) less than with the scalar loop below (callgrind, AutomationRoad).
    static_assert(kDelay == 3, "the delay is the last lane of the first four entries");
    // The delay in samples goes into its lane before the store: a scalar store
    // over the vector one would stall the vector loads of the entries that follow.
    const __m128 delaySamples = _mm_set1_ps(static_cast<float>(m_samplesPerMs * delay));
    // What the entries are compared with is still in registers here.
    moved = 0;
    for (int i = 0; i < kParamCount; i += 4) {
        const __m128 v = _mm_loadu_ps(values + i);
        const __m128 nan = _mm_cmpunord_ps(v, v);
        __m128 product = _mm_mul_ps(v, _mm_load_ps(kScale + i));
        if (i == 0)
            product = _mm_shuffle_ps(product, _mm_unpackhi_ps(product, delaySamples), _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 scaled = _mm_andnot_ps(nan, product);
        const __m128 before = set == 0 ? _mm_loadu_ps(target + i) : _mm_setzero_ps();
        const __m128 stored = _mm_or_ps(scaled, _mm_and_ps(nan, before));
        _mm_storeu_ps(target + i, stored);
        moved |= _mm_movemask_ps(_mm_cmpneq_ps(stored, before)) << i;
    }
#else
    float before[kParamCount] = {};
    if (set == 0)
        std::memcpy(before, target, sizeof(before));
    for (int i = 0; i < kParamCount; ++i) {
        if (!std::isnan(values[i]))
            target[i] = values[i] * kScale[i];
        else if (set != 0)
            target[i] = 0.0f;
    }
    if (!std::isnan(delay))
        target[kDelay] = static_cast<float>(m_samplesPerMs * delay);
    moved = 0;
    for (int i = 0; i < kParamCount; ++i)
        if (target[i] != before[i])
            moved |= 1 << i;
#endif
    if (!std::isnan(delay))
        m_state.delayMs[set] = delay;
    else if (set != 0)
        m_state.delayMs[set] = 0.0f;
    return true;
}

inline void CChorus::UpdateDerived(int groups)
{
    const float* v = m_state.values[0];
    if (groups & kGains) {
        const float g = static_cast<const CGainTable*>(m_gainTable)->Lookup(Clamp(v[kGain], -20.0f, 20.0f));
        m_state.dryGain = g * Clamp(v[kDry], 0.0f, 1.0f);
        m_state.wetGain = g * Clamp(v[kWet], 0.0f, 1.0f);
    }
    if (groups & kDelayValue)
        m_state.delay = Clamp(v[kDelay], 0.0f, m_state.maxDelay);
    if (groups & kDepthValue)
        m_state.depth = Clamp(v[kDepth], 0.0f, 1.0f);
    if (groups & kOscillator) {
        Morvik::Audio::DSP::Algorithm::CLFO* selected = m_currentLFO;
        if (v[kShape] == 0.0f)
            selected = &m_sineLFO;
        else if (v[kShape] == 1.0f)
            selected = &m_triangleLFO;
        if (selected != m_currentLFO) {
            selected->SetPosition(m_currentLFO->GetPosition());
            m_currentLFO = selected;
        }
        Morvik::Audio::DSP::Algorithm::CLFO::SFrequency frequency;
        frequency.frequency = static_cast<double>(Clamp(v[kRate], 0.0f, 20.0f));
        frequency.phase = Clamp(v[kPhase], 0.0f, 1.0f);
        m_currentLFO->SetFrequency(frequency, GetUsableSampleRate());
    }
}

void CChorus::UpdateDerivedValues()
{
    LeaveStep();
    UpdateDerived(kAllDerived);
}

inline int CChorus::GroupsOf(int entries)
{
    int groups = 0;
    for (int e = 0; e < kParamCount; ++e)
        if (entries & (1 << e))
            groups |= kGroupOf[e];
    return groups;
}

namespace {

// StreamsOverlap for streams other than two plain buffers (n > 0).
bool StridedStreamsOverlap(const float* a, long aStride, const float* b, long bStride, int n)
{
    // Interleaved channels: streams of one stride that start apart from its multiples never meet.
    const std::intptr_t apart = reinterpret_cast<std::intptr_t>(a) - reinterpret_cast<std::intptr_t>(b);
    const std::intptr_t size = sizeof(float);
    if (aStride == bStride && aStride != 0 && apart % size == 0 && (apart / size) % aStride != 0)
        return false;
    const float* aLast = a + (n - 1) * aStride;
    const float* bLast = b + (n - 1) * bStride;
    const float* aLow = aStride < 0 ? aLast : a;
    const float* aHigh = aStride < 0 ? a : aLast;
    const float* bLow = bStride < 0 ? bLast : b;
    const float* bHigh = bStride < 0 ? b : bLast;
    return !(aHigh < bLow || bHigh < aLow);
}

// True when the n samples at a (stride aStride) and those at b (stride bStride) share any memory.
inline bool StreamsOverlap(const float* a, long aStride, const float* b, long bStride, int n)
{
    if (n <= 0)
        return false;
    // Hosts hand over plain buffers.
    if (aStride == 1 && bStride == 1)
        return a < b + n && b < a + n;
    return StridedStreamsOverlap(a, aStride, b, bStride, n);
}

// True when the n samples at in (stride inStride) and those at out may share
// memory other than sample for sample: the chunked loop reads a whole chunk
// of input before it writes output, so those streams take the plain loop.
bool StreamsCross(const float* in, long inStride, const float* out, long outStride, int n)
{
    if (in == out && inStride == outStride)
        return false;
    return StreamsOverlap(in, inStride, out, outStride, n);
}

} // namespace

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

    void Bind(const IAudioStream& input, IAudioStream& output, int n,
        Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& delayLine)
    {
        Bind(input.GetConstData(), input.GetStride(), output.GetData(), output.GetStride(), n, delayLine);
    }

    void Bind(const float* input, long inputStride, float* output, long outputStride, int n,
        Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& delayLine)
    {
        zero = 0.0f;
        sink = 0.0f;
        in = input;
        inStride = inputStride;
        if (!in) {
            in = &zero;
            inStride = 0;
        }
        out = output;
        outStride = outputStride;
        if (!out) {
            out = &sink;
            outStride = 0;
        }
        cross = StreamsCross(in, inStride, out, outStride, n);
        line = &delayLine;
    }
};

inline CChorus::SSets CChorus::ReadSets(const float* const* sets, const int* counts, int available)
{
    // Only a run of well-formed sets from set 0 on is followed: a stale
    // increment set must never be applied again.
    SSets read = {0, 0};
    int changed = 0;
    int moving = 0;
    const int count = !sets ? 0 : available < 3 ? available : 3;
    for (; read.count < count; ++read.count) {
        int moved = 0;
        if (!ReadSet(sets[read.count], counts[read.count], read.count, moved))
            break;
        if (read.count == 0)
            changed = moved;
        else
            moving |= moved;
    }
    // Derived values follow set 0; only the groups whose entries it moved are worked out again.
    if (read.count >= 1)
        UpdateDerived(GroupsOf(changed));
    read.moving = read.count > 1 ? GroupsOf(moving) : 0;
    return read;
}

CChorus::SSets CChorus::ReadVariations(const IParamsVariations* variations)
{
    if (!variations)
        return {0, 0};
    const float* sets[3];
    int counts[3];
    const int available = variations->GetCount();
    const int count = available < 3 ? available : 3;
    for (int k = 0; k < count; ++k)
        sets[k] = variations->GetValues(k, counts[k]);
    return ReadSets(sets, counts, count);
}

template <class ReadSetsOf>
void CChorus::RenderAlone(SChannel& channel, int n, const ReadSetsOf& readSets)
{
    LeaveStep();
    const SSets sets = readSets();
    if (!m_delayLine.GetData()) {
        // Never initialised: silence rather than a read of a ring that is not there.
        for (long i = 0; i < n; ++i)
            channel.out[i * channel.outStride] = 0.0f;
        return;
    }
    RenderRuns(&channel, 1, n, sets);
}

void CChorus::Process(const ConstStreams& inputs, Streams& outputs, int n, const IParamsVariations* variations)
{
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
        return;
    if (n < 0)
        n = 0;
    SChannel channel;
    channel.Bind(inputs.GetAt(0), outputs.GetAt(0), n, m_delayLine);
    RenderAlone(channel, n, [&] { return ReadVariations(variations); });
}

bool CChorus::ProcessBuffers(
    const float* const* inputs, float* const* outputs, int n, const float* const* sets, int setCount, int count)
{
    if (!inputs || !outputs || !inputs[0] || !outputs[0])
        return false;
    if (n < 0)
        n = 0;
    SChannel channel;
    channel.Bind(inputs[0], 1, outputs[0], 1, n, m_delayLine);
    const int counts[3] = {count, count, count};
    RenderAlone(channel, n, [&] { return ReadSets(sets, counts, setCount); });
    return true;
}

template <class ReadSetsOf>
bool CChorus::RenderPair(CChorus& right, SChannel (&channels)[2], int n, const ReadSetsOf& readSets)
{
    // The channels render chunk by chunk in turn: one channel's output may
    // not be read or written by the other, which would see it too early.
    const SChannel& l = channels[0];
    const SChannel& r = channels[1];
    if (StreamsOverlap(l.out, l.outStride, r.in, r.inStride, n)
        || StreamsOverlap(r.out, r.outStride, l.in, l.inStride, n)
        || StreamsOverlap(l.out, l.outStride, r.out, r.outStride, n))
        return false;
    const SSets sets = readSets();
    RenderRuns(channels, 2, n, sets);
    right.TakeParameterState(*this);
    m_inStepWith = &right;
    right.m_inStepWith = this;
    return true;
}

bool CChorus::ProcessDualMono(CChorus& right, const IAudioStream* const (&inputs)[2], IAudioStream* const (&outputs)[2],
    int n, const IParamsVariations* variations)
{
    if (!PairsWith(right, inputs[0] && inputs[1] && outputs[0] && outputs[1]))
        return false;
    if (n < 0)
        n = 0;
    SChannel channels[2];
    channels[0].Bind(*inputs[0], *outputs[0], n, m_delayLine);
    channels[1].Bind(*inputs[1], *outputs[1], n, right.m_delayLine);
    return RenderPair(right, channels, n, [&] { return ReadVariations(variations); });
}

bool CChorus::ProcessDualMono(CChorus& right, const float* const (&inputs)[2], float* const (&outputs)[2], int n,
    const float* const* sets, int setCount, int count)
{
    if (!PairsWith(right, inputs[0] && inputs[1] && outputs[0] && outputs[1]))
        return false;
    if (n < 0)
        n = 0;
    SChannel channels[2];
    channels[0].Bind(inputs[0], 1, outputs[0], 1, n, m_delayLine);
    channels[1].Bind(inputs[1], 1, outputs[1], 1, n, right.m_delayLine);
    const int counts[3] = {count, count, count};
    return RenderPair(right, channels, n, [&] { return ReadSets(sets, counts, setCount); });
}

void CChorus::RenderRuns(SChannel* channels, int count, int n, const SSets& sets)
{
    while (n > 0) {
        const int run = n < kMaxRun ? n : kMaxRun;
        if (sets.count > 1)
            Render<true>(channels, count, run, sets);
        else
            Render<false>(channels, count, run, sets);
        m_currentLFO->Wrap();
        n -= run;
    }
}

bool CChorus::PairsWith(const CChorus& right, bool channelsPresent) const
{
    return &right != this && channelsPresent && m_delayLine.GetData() && right.m_delayLine.GetData()
        && ((m_inStepWith == &right && right.m_inStepWith == this) || InStepWith(right));
}

bool CChorus::InStepWith(const CChorus& other) const
{
    // Bit for bit, so that the pair renders exactly as each would alone.
    static_assert(sizeof(SState) == sizeof(float) * (5 + 3 * kParamCount + 3), "the state has no padding");
    const double rate = GetSampleRate();
    const double otherRate = other.GetSampleRate();
    return std::memcmp(&m_state, &other.m_state, sizeof(m_state)) == 0
        && std::memcmp(&rate, &otherRate, sizeof(rate)) == 0 && IsTriangle() == other.IsTriangle()
        && m_sineLFO.MovesAs(other.m_sineLFO) && m_triangleLFO.MovesAs(other.m_triangleLFO);
}

void CChorus::TakeParameterState(const CChorus& other)
{
    m_state = other.m_state;
    m_sineLFO.TakeMotion(other.m_sineLFO);
    m_triangleLFO.TakeMotion(other.m_triangleLFO);
    m_currentLFO = other.IsTriangle() ? &m_triangleLFO : &m_sineLFO;
}

namespace {

// Samples rendered together: the delays of a chunk (during a ramp its LFO
// positions and derived values first) are worked out once for every
// channel, then each channel's audio (a stereo frame costs about 10
// instructions less than with the delays worked out per channel).
const int kChunk = 128;

} // namespace

// What the chunked loop needs for the samples of one chunk.
struct CChorus::SChunk
{
    alignas(16) double position[kChunk]; // LFO read position, during a ramp only
    alignas(16) float dryGain[kChunk]; // during a ramp only
    alignas(16) float wetGain[kChunk]; // during a ramp only
    alignas(16) float delay[kChunk]; // during a ramp only
    alignas(16) float depth[kChunk]; // during a ramp only
    alignas(16) float fraction[kChunk]; // the delay's fraction beyond whole samples
    alignas(16) uint32_t older[2][kChunk]; // each channel's ring index of the older sample read
    alignas(16) float input[kChunk]; // strided input gathered
    alignas(16) float output[kChunk]; // output before it is strided out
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
// channels reads them from: during a ramp from the positions and values
// worked out, else from the run, which moves on, and the values held.
template <bool Ramp>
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
            p[k] = Ramp ? chunk.position[i + k] : run.Next();
        const __m128i v = SplitDelaysFour(table, tableMask, p, Ramp ? _mm_load_ps(chunk.delay + i) : delay,
            Ramp ? _mm_load_ps(chunk.depth + i) : depth, chunk.fraction + i);
        for (int k = 0; k < count; ++k) {
            _mm_store_si128(
                reinterpret_cast<__m128i*>(chunk.older[k] + i), _mm_and_si128(_mm_sub_epi32(older[k], v), mask[k]));
            older[k] = _mm_add_epi32(older[k], _mm_set1_epi32(4));
        }
    }
#endif
    for (; i < c; ++i) {
        const int32_t whole = SplitDelay(table, tableMask, Ramp ? chunk.position[i] : run.Next(),
            Ramp ? chunk.delay[i] : held.delay, Ramp ? chunk.depth[i] : held.depth, chunk.fraction[i]);
        for (int k = 0; k < count; ++k)
            chunk.older[k][i]
                = (channels[k].w + static_cast<uint32_t>(i) - 1u - static_cast<uint32_t>(whole)) & channels[k].mask;
    }
    positions = run;
}

// A channel's chunk of c samples written whole into the ring before any is
// read (see ChunkFits): input x, output y.
template <bool Ramp>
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
                Ramp ? _mm_load_ps(chunk.dryGain + i) : dryGain, Ramp ? _mm_load_ps(chunk.wetGain + i) : wetGain));
#endif
    for (; i < c; ++i)
        y[i] = Mix(ring, channel.mask, older[i], chunk.fraction[i], x[i], Ramp ? chunk.dryGain[i] : held.dryGain,
            Ramp ? chunk.wetGain[i] : held.wetGain);
}

// A channel's chunk of c samples, each input written just before its delayed read.
template <bool Ramp>
void RenderSampleBySample(
    const CChorus::SChannel& channel, const SChunk& chunk, const uint32_t* older, int c, const SHeld& held)
{
    for (int i = 0; i < c; ++i) {
        const float x = channel.in[i * channel.inStride];
        channel.ring[(channel.w + static_cast<uint32_t>(i)) & channel.mask] = x;
        channel.out[i * channel.outStride] = Mix(channel.ring, channel.mask, older[i], chunk.fraction[i], x,
            Ramp ? chunk.dryGain[i] : held.dryGain, Ramp ? chunk.wetGain[i] : held.wetGain);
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
template <bool Ramp>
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
        RenderWhole<Ramp>(channel, chunk, older, x, y, c, held);
        if (channel.outStride != 1)
            for (int i = 0; i < c; ++i)
                channel.out[i * channel.outStride] = chunk.output[i];
    } else {
        RenderSampleBySample<Ramp>(channel, chunk, older, c, held);
    }
    channel.w = (channel.w + static_cast<uint32_t>(c)) & channel.mask;
    channel.in += c * channel.inStride;
    channel.out += c * channel.outStride;
}

} // namespace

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
            if (!(Moving & kGroupOf[e]))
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

template <int Groups>
int CChorus::RampValues(
    int sets, SChunk& chunk, int c, Morvik::Audio::DSP::Algorithm::CLFO*& currentLFO, SLFORun& positions)
{
    // Locals the loop keeps in registers: its stores could reach the originals as far as the compiler knows.
    Morvik::Audio::DSP::Algorithm::CLFO* lfo = currentLFO;
    SLFORun run = positions;
    for (int i = 0; i < c; ++i) {
        chunk.position[i] = run.Next();
        chunk.dryGain[i] = m_state.dryGain;
        chunk.wetGain[i] = m_state.wetGain;
        chunk.delay[i] = m_state.delay;
        chunk.depth[i] = m_state.depth;
        for (int k = sets - 1; k >= 1; --k) {
            for (int e = 0; e < kParamCount; ++e)
                if (Groups & kGroupOf[e])
                    m_state.values[k - 1][e] += m_state.values[k][e];
            if (Groups & kDelayValue)
                m_state.delayMs[k - 1] += m_state.delayMs[k];
        }
        if (Groups & kOscillator)
            lfo->SetPosition(run.position);
        UpdateDerived(Groups);
        if (Groups & kOscillator) {
            run.increment = m_currentLFO->GetIncrement();
            run.phase = static_cast<double>(m_currentLFO->GetPhaseOffset());
            if (m_currentLFO != lfo) {
                lfo = m_currentLFO;
                c = i + 1;
            }
        }
    }
    StepHeldEntries<Groups>(sets, c);
    currentLFO = lfo;
    positions = run;
    return c;
}

int CChorus::RampValues(
    int groups, int sets, SChunk& chunk, int c, Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& run)
{
    // One loop per combination of moving groups, so that no sample tests them: a
    // ramp block costs about 50 instructions a sample less than with one loop
    // testing the groups (callgrind, AutomationRoad, 512 frames).
    switch (groups & kAllDerived) {
    case 0: return RampValues<0>(sets, chunk, c, lfo, run);
    case 1: return RampValues<1>(sets, chunk, c, lfo, run);
    case 2: return RampValues<2>(sets, chunk, c, lfo, run);
    case 3: return RampValues<3>(sets, chunk, c, lfo, run);
    case 4: return RampValues<4>(sets, chunk, c, lfo, run);
    case 5: return RampValues<5>(sets, chunk, c, lfo, run);
    case 6: return RampValues<6>(sets, chunk, c, lfo, run);
    case 7: return RampValues<7>(sets, chunk, c, lfo, run);
    case 8: return RampValues<8>(sets, chunk, c, lfo, run);
    case 9: return RampValues<9>(sets, chunk, c, lfo, run);
    case 10: return RampValues<10>(sets, chunk, c, lfo, run);
    case 11: return RampValues<11>(sets, chunk, c, lfo, run);
    case 12: return RampValues<12>(sets, chunk, c, lfo, run);
    case 13: return RampValues<13>(sets, chunk, c, lfo, run);
    case 14: return RampValues<14>(sets, chunk, c, lfo, run);
    default: return RampValues<kAllDerived>(sets, chunk, c, lfo, run);
    }
}

template <bool Ramp>
void CChorus::Render(SChannel* channels, int count, int n, const SSets& read)
{
    // The entries an increment moves keep moving through the block: increments only add up.
    const int moving = Ramp ? read.moving : 0;
    for (int k = 0; k < count; ++k) {
        Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& line = *channels[k].line;
        channels[k].ring = line.GetData();
        channels[k].mask = static_cast<uint32_t>(line.GetMask());
        channels[k].size = line.GetSize();
        channels[k].w = static_cast<uint32_t>(line.GetWriteIndex());
    }
    Morvik::Audio::DSP::Algorithm::CLFO* lfo = m_currentLFO;
    SLFORun run = {static_cast<double>(lfo->GetPhaseOffset()), lfo->GetPosition(), lfo->GetIncrement()};
    SChunk chunk;
    while (n > 0) {
        int c = n < kChunk ? n : kChunk;
        // One table serves a chunk: a ramp ends the chunk where the LFO changes.
        const float* table = lfo->GetTable().GetData();
        const uint32_t tableMask = static_cast<uint32_t>(lfo->GetTable().GetMask());
        const SHeld held = {m_state.dryGain, m_state.wetGain, m_state.delay, m_state.depth};
        float maxDelay = m_state.delay;
        float maxDepth = m_state.depth;
        if (Ramp) {
            if (moving & kDelayValue)
                maxDelay = m_state.maxDelay > maxDelay ? m_state.maxDelay : maxDelay;
            if (moving & kDepthValue)
                maxDepth = 1.0f;
            c = RampValues(moving, read.count, chunk, c, lfo, run);
        }
        SplitDelays<Ramp>(chunk, c, table, tableMask, run, held, channels, count);
        const double reach = ChunkReach(c, maxDelay, maxDepth);
        for (int k = 0; k < count; ++k)
            RenderChannel<Ramp>(channels[k], chunk, chunk.older[k], c, reach, held);
        n -= c;
    }
    lfo->SetPosition(run.position);
    for (int k = 0; k < count; ++k)
        channels[k].line->SetWriteIndex(static_cast<int>(channels[k].w));
}

void CChorus::SkipSamples(int n)
{
    LeaveStep();
    if (n <= 0)
        return;
    m_delayLine.PushZeros(n);
    m_currentLFO->Advance(n);
}

void CChorus::ApplySettings(const Values& settings)
{
    LeaveStep();
    float maxDelay = ChorusDescriptions::GetSettingInfos().GetAt(0).GetDefault();
    if (settings.GetCount() >= 1)
        maxDelay = settings.GetAt(0);
    maxDelay = Clamp(maxDelay, 0.0f, kMaxDelaySetting);
    const double rate = GetUsableSampleRate();
    const int size = static_cast<int>(static_cast<double>(maxDelay * 0.002f) * rate) + 1;
    m_delayLine.Reserve(size);
    SetTailLength(m_delayLine.GetSize());
    m_state.maxDelay = static_cast<float>(0.001 * rate * kMaxAverageDelay);
    // The average delay is held below the new limit.
    UpdateDerived(kDelayValue);
}

void CChorus::ResetState()
{
    LeaveStep();
    m_delayLine.Clear();
    m_currentLFO->ResetPosition();
}

float CChorus::LookupGain(float dB)
{
    return GainTable().Lookup(dB);
}

double CChorus::GetUsableSampleRate() const
{
    const double rate = GetSampleRate();
    return rate > 0.0 && rate <= kMaxSampleRate ? rate : 0.0;
}

} // namespace PluginsFilters
