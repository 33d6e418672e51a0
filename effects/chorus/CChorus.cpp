#include "effects/chorus/CChorus.h"

#include "effects/chorus/ChorusDescriptions.h"
#include "effects/chorus/ChorusKernels.h"
#include "framework/math/FunctionsLibrary.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace PluginsFilters {

using ChorusKernels::CGainTable;
using ChorusKernels::Clamp;
using ChorusKernels::kChunk;
using ChorusParameters::kGroupOf;
using ChorusParameters::kScale;
using Morvik::Audio::DSP::IAudioStream;
using Morvik::Audio::DSP::IParamsVariations;

namespace {

// Longest run of samples between two wraps of the LFO position, so the
// table index never leaves the int range.
const int kMaxRun = 1 << 20;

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
    if (values.GetCount() != kParamCount)
        throw std::invalid_argument(
            "chorus: " + std::to_string(values.GetCount()) + " parameter values, not " + std::to_string(kParamCount));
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
    float* target = m_state.values[set];
    const float delay = values[kDelay];
    const float delaySamples = static_cast<float>(m_samplesPerMs * delay);
    moved = 0;
#if defined(__SSE2__)
    // Four entries at a time: a 32-frame ramp block costs about 115 instructions
    // (5 %) less than with the scalar loop below (callgrind, AutomationRoad).
    static_assert(kDelay == 3, "the delay is the last lane of the first four entries");
    // The delay in samples goes into its lane before the store: a scalar store
    // over the vector one would stall the vector loads of the entries that follow.
    const __m128 delayLane = _mm_set1_ps(delaySamples);
    constexpr int kFourWide = kParamCount & ~3;
    // What the entries are compared with is still in registers here.
    for (int i = 0; i < kFourWide; i += 4) {
        const __m128 v = _mm_loadu_ps(values + i);
        const __m128 nan = _mm_cmpunord_ps(v, v);
        __m128 product = _mm_mul_ps(v, _mm_load_ps(kScale.of + i));
        if (i == 0)
            product = _mm_shuffle_ps(product, _mm_unpackhi_ps(product, delayLane), _MM_SHUFFLE(1, 0, 1, 0));
        const __m128 scaled = _mm_andnot_ps(nan, product);
        const __m128 before = set == 0 ? _mm_loadu_ps(target + i) : _mm_setzero_ps();
        const __m128 stored = _mm_or_ps(scaled, _mm_and_ps(nan, before));
        _mm_storeu_ps(target + i, stored);
        moved |= _mm_movemask_ps(_mm_cmpneq_ps(stored, before)) << i;
    }
#else
    constexpr int kFourWide = 0;
#endif
    // The entries past the last four (every entry without SSE2). Only when
    // there are any: the loop, dead as it is then, costs the callers their
    // inlining of this function (about 9 instructions a block).
    if constexpr (kFourWide < kParamCount) {
        for (int i = kFourWide; i < kParamCount; ++i) {
            const float before = set == 0 ? target[i] : 0.0f;
            const float stored = std::isnan(values[i]) ? before : i == kDelay ? delaySamples : values[i] * kScale.of[i];
            target[i] = stored;
            if (stored != before)
                moved |= 1 << i;
        }
    }
    if (!std::isnan(delay))
        m_state.delayMs[set] = delay;
    else if (set != 0)
        m_state.delayMs[set] = 0.0f;
    return true;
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
            groups |= kGroupOf.of[e];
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

inline void CChorus::SChannel::Bind(const IAudioStream& input, IAudioStream& output, int n,
    Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& delayLine)
{
    Bind(input.GetConstData(), input.GetStride(), output.GetData(), output.GetStride(), n, delayLine);
}

inline void CChorus::SChannel::Bind(const float* input, long inputStride, float* output, long outputStride, int n,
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
    static_assert(sizeof(SState) == sizeof(float) * (6 + 3 * kParamCount + 3), "the state has no padding");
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

template <bool Ramp>
void CChorus::Render(SChannel* channels, int count, int n, const SSets& read)
{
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
        // The entries an increment moves keep moving through the block: increments only add up.
        if constexpr (Ramp) {
            n -= RenderRampChunk(read.moving, channels, count, chunk, n, read.count, lfo, run);
        } else {
            // Inline here rather than through RenderChunk: there the compiler loses the chunk's bound and copies
            // the input through memcpy, about 8 instructions a chunk more.
            const int c = n < kChunk ? n : kChunk;
            const float* table = lfo->GetTable().GetData();
            const uint32_t tableMask = static_cast<uint32_t>(lfo->GetTable().GetMask());
            const ChorusKernels::SHeld held = {m_state.dryGain, m_state.wetGain, m_state.delay, m_state.depth};
            ChorusKernels::SplitDelays<0>(chunk, c, table, tableMask, run, held, channels, count);
            const double reach = ChorusKernels::ChunkReach(c, m_state.delay, m_state.depth);
            for (int k = 0; k < count; ++k)
                ChorusKernels::RenderChannel<0>(channels[k], chunk, chunk.older[k], c, reach, held);
            n -= c;
        }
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
    maxDelay = Clamp(maxDelay, 0.0f, static_cast<float>(Morvik::Limits::kChorusMaxDelayMilliseconds));
    const double rate = GetUsableSampleRate();
    const int size = static_cast<int>(static_cast<double>(maxDelay * 0.002f) * rate) + 1;
    m_delayLine.Reserve(size);
    SetTailLength(m_delayLine.GetSize());
    m_state.minDelay = static_cast<float>(0.001 * rate * ChorusParameters::kLowest.of[kDelay]);
    m_state.maxDelay = static_cast<float>(0.001 * rate * ChorusParameters::kHighest.of[kDelay]);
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

} // namespace PluginsFilters
