#include "effects/chorus/ChorusKernels.h"

namespace PluginsFilters {

template <int Groups>
void CChorus::StepEntries(int set)
{
    for (int e = 0; e < kParamCount; ++e)
        if (Groups & ChorusParameters::kGroupOf.of[e])
            m_state.values[set][e] += m_state.values[set + 1][e];
    if (Groups & kDelayValue)
        m_state.delayMs[set] += m_state.delayMs[set + 1];
}

template <int Groups>
int CChorus::RampValues(
    int sets, SChunk& chunk, int c, Morvik::Audio::DSP::Algorithm::CLFO*& currentLFO, SLFORun& positions)
{
    // Locals the loop keeps in registers: its stores could reach the originals as far as the compiler knows.
    Morvik::Audio::DSP::Algorithm::CLFO* lfo = currentLFO;
    SLFORun run = positions;
    // Only what moves goes into the chunk: the kernels read the rest from the run and the values held.
    for (int i = 0; i < c; ++i) {
        if (SplitReads(Groups) & kOscillator)
            chunk.position[i] = run.Next();
        if (Groups & kGains) {
            chunk.dryGain[i] = m_state.dryGain;
            chunk.wetGain[i] = m_state.wetGain;
        }
        if (Groups & kDelayValue)
            chunk.delay[i] = m_state.delay;
        if (Groups & kDepthValue)
            chunk.depth[i] = m_state.depth;
        // A ramp has two or three sets; set 1 moves after set 2 has moved it.
        if (sets > 2)
            StepEntries<Groups>(1);
        StepEntries<Groups>(0);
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

template <int Moving>
int CChorus::RenderChunk(SChannel* channels, int count, SChunk& chunk, int n, int sets,
    Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& run)
{
    // One table serves a chunk: a ramp ends the chunk where the LFO changes.
    int c = n < ChorusKernels::kChunk ? n : ChorusKernels::kChunk;
    const float* table = lfo->GetTable().GetData();
    const uint32_t tableMask = static_cast<uint32_t>(lfo->GetTable().GetMask());
    const ChorusKernels::SHeld held = {m_state.dryGain, m_state.wetGain, m_state.delay, m_state.depth};
    float maxDelay = m_state.delay;
    float maxDepth = m_state.depth;
    if (Moving & kDelayValue)
        maxDelay = m_state.maxDelay > maxDelay ? m_state.maxDelay : maxDelay;
    if (Moving & kDepthValue)
        maxDepth = ChorusParameters::kHighest.of[kDepth];
    c = RampValues<Moving>(sets, chunk, c, lfo, run);
    ChorusKernels::SplitDelays<SplitReads(Moving)>(chunk, c, table, tableMask, run, held, channels, count);
    const double reach = ChorusKernels::ChunkReach(c, maxDelay, maxDepth);
    for (int k = 0; k < count; ++k)
        ChorusKernels::RenderChannel<Moving>(channels[k], chunk, chunk.older[k], c, reach, held);
    return c;
}

int CChorus::RenderRampChunk(int moving, SChannel* channels, int count, SChunk& chunk, int n, int sets,
    Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& run)
{
    // One loop per combination of moving groups, so that no sample tests them
    // and only what moves goes through the chunk's arrays: a mono 512-frame
    // ramp block of Depth costs about 3,400 instructions (15 %) less than with
    // every value in the arrays (callgrind, AutomationRoad).
    switch (moving & kAllDerived) {
    case 0: return RenderChunk<0>(channels, count, chunk, n, sets, lfo, run);
    case 1: return RenderChunk<1>(channels, count, chunk, n, sets, lfo, run);
    case 2: return RenderChunk<2>(channels, count, chunk, n, sets, lfo, run);
    case 3: return RenderChunk<3>(channels, count, chunk, n, sets, lfo, run);
    case 4: return RenderChunk<4>(channels, count, chunk, n, sets, lfo, run);
    case 5: return RenderChunk<5>(channels, count, chunk, n, sets, lfo, run);
    case 6: return RenderChunk<6>(channels, count, chunk, n, sets, lfo, run);
    case 7: return RenderChunk<7>(channels, count, chunk, n, sets, lfo, run);
    case 8: return RenderChunk<8>(channels, count, chunk, n, sets, lfo, run);
    case 9: return RenderChunk<9>(channels, count, chunk, n, sets, lfo, run);
    case 10: return RenderChunk<10>(channels, count, chunk, n, sets, lfo, run);
    case 11: return RenderChunk<11>(channels, count, chunk, n, sets, lfo, run);
    case 12: return RenderChunk<12>(channels, count, chunk, n, sets, lfo, run);
    case 13: return RenderChunk<13>(channels, count, chunk, n, sets, lfo, run);
    case 14: return RenderChunk<14>(channels, count, chunk, n, sets, lfo, run);
    default: return RenderChunk<kAllDerived>(channels, count, chunk, n, sets, lfo, run);
    }
}

} // namespace PluginsFilters
