#include "effects/chorus/CChorus.h"

#include "effects/chorus/ChorusDescriptions.h"
#include "framework/foundation/containers/TLinearInterpolator.h"
#include "framework/foundation/containers/TLookupTable.h"
#include "framework/math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>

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
inline float Clamp(float x, float lo, float hi) { return x > hi ? hi : (x >= lo ? x : lo); }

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
    : IFilter(), CBaseCoreDSPFilter(other), m_dryGain(other.m_dryGain), m_wetGain(other.m_wetGain),
      m_delay(other.m_delay), m_depth(other.m_depth), m_maxDelay(other.m_maxDelay), m_gainTable(other.m_gainTable), m_delayLine(other.m_delayLine),
      m_triangleLFO(other.m_triangleLFO), m_sineLFO(other.m_sineLFO)
{
    m_currentLFO = other.IsTriangle() ? &m_triangleLFO : &m_sineLFO;
    for (int k = 0; k < 3; ++k)
    {
        for (int i = 0; i < kParamCount; ++i)
            m_values[k][i] = other.m_values[k][i];
        m_delayMs[k] = other.m_delayMs[k];
    }
}

CChorus::~CChorus() {}

Morvik::Audio::DSP::IFilter* CChorus::Clone() const { return new CChorus(*this); }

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
    CBaseCoreDSPFilter::Init(sampleRate, settings, resetParameters);
    // Blocks without parameter movement bring no new values, so what is
    // counted in samples must follow the new rate here.
    const double rate = GetUsableSampleRate();
    for (int k = 0; k < 3; ++k)
        m_values[k][kDelay] = static_cast<float>(0.001 * rate * m_delayMs[k]);
    UpdateDerivedValues();
}

void CChorus::SetParams(const Values& values)
{
    if (GetSampleRate() == 0.0)
        return;
    if (ReadParamsValues(values, 0))
        UpdateDerivedValues();
}

bool CChorus::ReadParamsValues(const Values& values, int set)
{
    if (values.GetCount() != kParamCount || set < 0 || set > 2)
        return false;
    const double rate = GetUsableSampleRate();
    float* target = m_values[set];
    for (int i = 0; i < kParamCount; ++i)
    {
        float v = values.GetAt(i);
        if (std::isnan(v))
        {
            // A value that is not a number keeps the last one; an increment is dropped.
            if (set == 0)
                continue;
            v = 0.0f;
        }
        switch (i)
        {
        case kDry:
        case kWet:
        case kDepth:
        case kPhase:
            target[i] = v * 0.01f;
            break;
        case kDelay:
            target[i] = static_cast<float>(0.001 * rate * v);
            m_delayMs[set] = v;
            break;
        default:
            target[i] = v;
            break;
        }
    }
    return true;
}

void CChorus::UpdateDerivedValues() { UpdateDerived(kAllDerived); }

void CChorus::UpdateDerived(int groups)
{
    const float* v = m_values[0];
    if (groups & kGains)
    {
        const float g = static_cast<const CGainTable*>(m_gainTable)->Lookup(Clamp(v[kGain], -20.0f, 20.0f));
        m_dryGain = g * Clamp(v[kDry], 0.0f, 1.0f);
        m_wetGain = g * Clamp(v[kWet], 0.0f, 1.0f);
    }
    if (groups & kDelayValue)
        m_delay = Clamp(v[kDelay], 0.0f, m_maxDelay);
    if (groups & kDepthValue)
        m_depth = Clamp(v[kDepth], 0.0f, 1.0f);
    if (groups & kOscillator)
    {
        Morvik::Audio::DSP::Algorithm::CLFO* selected = m_currentLFO;
        if (v[kShape] == 0.0f)
            selected = &m_sineLFO;
        else if (v[kShape] == 1.0f)
            selected = &m_triangleLFO;
        if (selected != m_currentLFO)
        {
            selected->SetPosition(m_currentLFO->GetPosition());
            m_currentLFO = selected;
        }
        Morvik::Audio::DSP::Algorithm::CLFO::SFrequency frequency;
        frequency.frequency = static_cast<double>(Clamp(v[kRate], 0.0f, 20.0f));
        frequency.phase = Clamp(v[kPhase], 0.0f, 1.0f);
        m_currentLFO->SetFrequency(frequency, GetUsableSampleRate());
    }
}

int CChorus::MovingGroups(int sets) const
{
    static const int kGroupOf[kParamCount] = {kGains,     kGains,      kGains,      kDelayValue,
                                              kDepthValue, kOscillator, kOscillator, kOscillator};
    int groups = 0;
    for (int k = 1; k < sets; ++k)
        for (int e = 0; e < kParamCount; ++e)
            if (m_values[k][e] != 0.0f)
                groups |= kGroupOf[e];
    return groups;
}

void CChorus::Process(const ConstStreams& inputs, Streams& outputs, int n, const IParamsVariations* variations)
{
    if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
        return;
    if (n < 0)
        n = 0;
    // Only a run of well-formed sets from set 0 on is followed: a stale
    // increment set must never be applied again.
    int sets = 0;
    if (variations)
    {
        const int count = variations->GetCount() < 3 ? variations->GetCount() : 3;
        while (sets < count && ReadParamsValues(variations->GetAt(sets), sets))
            ++sets;
    }
    if (sets >= 1)
        UpdateDerivedValues();

    const IAudioStream& input = inputs.GetAt(0);
    IAudioStream& output = outputs.GetAt(0);
    const float zero = 0.0f;
    const float* in = input.GetConstData();
    long inStride = input.GetStride();
    if (!in)
    {
        in = &zero;
        inStride = 0;
    }
    float sink = 0.0f;
    float* out = output.GetData();
    long outStride = output.GetStride();
    if (!out)
    {
        out = &sink;
        outStride = 0;
    }
    if (!m_delayLine.GetData())
    {
        // Never initialised: silence rather than a read of a ring that is not there.
        for (long i = 0; i < n; ++i)
            out[i * outStride] = 0.0f;
        return;
    }
    while (n > 0)
    {
        const int run = n < kMaxRun ? n : kMaxRun;
        const bool contiguous = inStride == 1 && outStride == 1;
        if (sets > 1)
            contiguous ? Render<true, true>(in, 1, out, 1, run, sets)
                       : Render<true, false>(in, inStride, out, outStride, run, sets);
        else
            contiguous ? Render<false, true>(in, 1, out, 1, run, sets)
                       : Render<false, false>(in, inStride, out, outStride, run, sets);
        m_currentLFO->Wrap();
        in += run * inStride;
        out += run * outStride;
        n -= run;
    }
}

template <bool Ramp, bool Contiguous>
void CChorus::Render(const float* in, long inStride, float* out, long outStride, int n, int sets)
{
    if (Contiguous)
        inStride = outStride = 1;
    const int moving = Ramp ? MovingGroups(sets) : 0;
    float* const ring = m_delayLine.GetData();
    // Unsigned index arithmetic: masking wraps the same way and needs no sign extension.
    const uint32_t mask = static_cast<uint32_t>(m_delayLine.GetMask());
    uint32_t w = static_cast<uint32_t>(m_delayLine.GetWriteIndex());
    Morvik::Audio::DSP::Algorithm::CLFO* lfo = m_currentLFO;
    const float* table = lfo->GetTable().GetData();
    const uint32_t tableMask = static_cast<uint32_t>(lfo->GetTable().GetMask());
    double position = lfo->GetPosition();
    double increment = lfo->GetIncrement();
    double phase = static_cast<double>(lfo->GetPhaseOffset());
    float dryGain = m_dryGain;
    float wetGain = m_wetGain;
    float delay = m_delay;
    float depth = m_depth;
    for (int i = 0; i < n; ++i)
    {
        const float x = Contiguous ? in[i] : *in;
        const double p = phase + position;
        const int j = static_cast<int>(p);
        position = position + increment;
        const uint32_t uj = static_cast<uint32_t>(j);
        const float t0 = table[uj & tableMask];
        const float t1 = table[(uj + 1u) & tableMask];
        const float f = static_cast<float>(p - j);
        const float l = (t1 - t0) * f + t0;
        const float d = (l * depth + 1.0f) * delay;
        const int v = static_cast<int>(d);
        const uint32_t uv = static_cast<uint32_t>(v);
        ring[w & mask] = x;
        const float dry = x * dryGain;
        const float a = ring[(w - uv) & mask];
        const float b = ring[(w - uv - 1u) & mask];
        const float y = (b - a) * (d - static_cast<float>(v)) + a;
        w = (w + 1u) & mask;
        if (Contiguous)
            out[i] = y * wetGain + dry;
        else
        {
            *out = y * wetGain + dry;
            in += inStride;
            out += outStride;
        }
        if (Ramp)
        {
            for (int k = sets - 1; k >= 1; --k)
            {
                for (int e = 0; e < kParamCount; ++e)
                    m_values[k - 1][e] += m_values[k][e];
                m_delayMs[k - 1] += m_delayMs[k];
            }
            lfo->SetPosition(position);
            UpdateDerived(moving);
            lfo = m_currentLFO;
            table = lfo->GetTable().GetData();
            position = lfo->GetPosition();
            increment = lfo->GetIncrement();
            phase = static_cast<double>(lfo->GetPhaseOffset());
            dryGain = m_dryGain;
            wetGain = m_wetGain;
            delay = m_delay;
            depth = m_depth;
        }
    }
    lfo->SetPosition(position);
    m_delayLine.SetWriteIndex(static_cast<int>(w));
}

void CChorus::SkipSamples(int n)
{
    if (n <= 0)
        return;
    m_delayLine.PushZeros(n);
    m_currentLFO->Advance(n);
}

void CChorus::ApplySettings(const Values& settings)
{
    float maxDelay = ChorusDescriptions::GetSettingInfos().GetAt(0).GetDefault();
    if (settings.GetCount() >= 1)
        maxDelay = settings.GetAt(0);
    maxDelay = Clamp(maxDelay, 0.0f, kMaxDelaySetting);
    const double rate = GetUsableSampleRate();
    const int size = static_cast<int>(static_cast<double>(maxDelay * 0.002f) * rate) + 1;
    m_delayLine.Reserve(size);
    SetTailLength(m_delayLine.GetSize());
    m_maxDelay = static_cast<float>(0.001 * rate * kMaxAverageDelay);
}

void CChorus::ResetState()
{
    m_delayLine.Clear();
    m_currentLFO->ResetPosition();
}

float CChorus::LookupGain(float dB) { return GainTable().Lookup(dB); }

double CChorus::GetUsableSampleRate() const
{
    const double rate = GetSampleRate();
    return rate > 0.0 && rate <= kMaxSampleRate ? rate : 0.0;
}

} // namespace PluginsFilters
