#pragma once

#include "framework/audio/CBaseCoreDSPFilter.h"
#include "framework/audio/algorithm/CCircularAudioBuffer.h"
#include "framework/audio/algorithm/CLFO.h"

namespace PluginsFilters {

// The chorus: a mono filter that writes its input into a delay line and reads
// it back at a delay an LFO swings around an average delay, interpolating
// linearly, then mixes the delayed (wet) and direct (dry) signal, both
// scaled by the input gain.
class CChorus : public Morvik::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // Working storage of the render loop for one chunk of samples.
    struct SChunk;
    // One channel's streams and delay line during a block.
    struct SChannel;
    // The LFO read positions of a block, one after another.
    struct SLFORun;

    // Groups of derived values, recomputed only when their entries move; the
    // render kernels read the values of a moving group from a chunk's arrays.
    enum EDerived
    {
        kGains = 1,
        kDelayValue = 2,
        kDepthValue = 4,
        kOscillator = 8,
        kAllDerived = 15
    };
    // Parameter indices, the order of every value vector the chorus takes;
    // what each is and does is its row of ChorusParameters::kParameters.
    enum EParam
    {
        kGain,
        kDry,
        kWet,
        kDelay,
        kDepth,
        kRate,
        kPhase,
        kShape,
        kParamCount
    };

    // Empty delay line, sine LFO current, shared infos copied in.
    CChorus();
    // A copy with its own delay line, value sets and LFO state.
    CChorus(const CChorus& other);
    // Frees the delay line and the LFO tables.
    ~CChorus() override;
    CChorus& operator=(const CChorus&) = delete;

    // A copy of this chorus.
    IFilter* Clone() const override;
    // "Chorus" "2.0".
    const Morvik::DataModel::Objects::CProductInfo& GetProductInfo() const override;
    // The ten chorus presets.
    const Morvik::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override;
    // One input, one output.
    const Morvik::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    // The base sequence, then the values counted in samples follow the new rate.
    void Init(double sampleRate, const Values* settings, bool resetParameters) override;
    // Takes kParamCount values once a sample rate is known (before, they are
    // dropped); any other count is a caller's fault: std::invalid_argument.
    void SetParams(const Values& values) override;
    // Renders n samples of input stream 0 into output stream 0.
    void Process(const ConstStreams& inputs, Streams& outputs, int n,
        const Morvik::Audio::DSP::IParamsVariations* variations) override;
    // Renders this chorus's and right's channel (stream 0 of each pair) as
    // Process on each would, the parameter work done once for both: for two
    // choruses driven alike (dual mono). False, and nothing done, when their
    // parameter states differ, a stream is missing, or one channel's output
    // meets the other's streams; then each is to process on its own.
    bool ProcessDualMono(CChorus& right, const Morvik::Audio::DSP::IAudioStream* const (&inputs)[2],
        Morvik::Audio::DSP::IAudioStream* const (&outputs)[2], int n,
        const Morvik::Audio::DSP::IParamsVariations* variations);
    // Process for buffer 0 of inputs and outputs; false, and nothing done,
    // when either is missing.
    bool ProcessBuffers(const float* const* inputs, float* const* outputs, int n, const float* const* sets,
        int setCount, int count) override;
    // ProcessDualMono for plain buffers and value sets side by side.
    bool ProcessDualMono(CChorus& right, const float* const (&inputs)[2], float* const (&outputs)[2], int n,
        const float* const* sets, int setCount, int count);
    // Pushes n zeros into the delay line and moves the LFO on by n samples.
    void SkipSamples(int n) override;
    // Sizes the delay line from "max delay" (ms).
    void ApplySettings(const Values& settings) override;
    // Clears the delay line and restarts the current LFO.
    void ResetState() override;

    // Converts kParamCount values to the internal units into value set index
    // (0 to 2); false, and nothing changed, for any other count.
    bool ReadParamsValues(const Values& values, int set);
    // The same for count values side by side.
    bool ReadParamsValues(const float* values, int count, int set);
    // Recomputes gains, delay, depth, LFO choice and frequency from set 0.
    void UpdateDerivedValues();

    // Linear dry factor.
    float GetDryGain() const { return m_state.dryGain; }
    // Linear wet factor.
    float GetWetGain() const { return m_state.wetGain; }
    // Average delay in samples.
    float GetDelay() const { return m_state.delay; }
    // Modulation depth, 0 to 1.
    float GetDepth() const { return m_state.depth; }
    // Entry index of value set (internal units).
    float GetValue(int set, int index) const { return m_state.values[set][index]; }
    // The LFO in use.
    const Morvik::Audio::DSP::Algorithm::CLFO& GetCurrentLFO() const { return *m_currentLFO; }
    // True while the triangle LFO is in use.
    bool IsTriangle() const { return m_currentLFO == &m_triangleLFO; }
    // The delay line.
    const Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer& GetDelayLine() const { return m_delayLine; }
    // The shared dB-to-linear table read at dB.
    static float LookupGain(float dB);

private:
    // The value sets a block follows: how many, and the groups their increments move.
    struct SSets
    {
        int count;
        int moving;
    };
    // ReadParamsValues; moved: the entries (bit e for entry e) that differ from
    // before for set 0, or that are not zero for an increment set.
    bool ReadSet(const float* values, int count, int set, int& moved);
    // Reads a block's value sets into the sets and works out the derived
    // values they moved.
    SSets ReadVariations(const Morvik::Audio::DSP::IParamsVariations* variations);
    // The same for available sets (at most 3 are read) of counts[k] values at sets[k].
    SSets ReadSets(const float* const* sets, const int* counts, int available);
    // Renders the block of one channel, its value sets read by readSets.
    template <class ReadSetsOf>
    void RenderAlone(SChannel& channel, int n, const ReadSetsOf& readSets);
    // ProcessDualMono for the channels bound: false, and nothing done, when
    // one channel's output meets the other's streams.
    template <class ReadSetsOf>
    bool RenderPair(CChorus& right, SChannel (&channels)[2], int n, const ReadSetsOf& readSets);
    // Renders n samples of count channels in runs short enough for the LFO position.
    void RenderRuns(SChannel* channels, int count, int n, const SSets& sets);
    // True when this chorus and right, another one, may render a block as a
    // pair: both channels' streams present, both delay lines there, in step.
    bool PairsWith(const CChorus& right, bool channelsPresent) const;
    // True when a block renders the same for other as for this one: parameter
    // values, derived values, sample rate and LFOs alike, bit for bit.
    bool InStepWith(const CChorus& other) const;
    // Parameter values, derived values and LFO motion of other.
    void TakeParameterState(const CChorus& other);
    // Forgets the chorus this one was left in step with: called by whatever
    // may change the parameter state, sample rate or LFO motion.
    void LeaveStep() { m_inStepWith = nullptr; }
    // The sample rate when it is one the chorus can run at, else 0.
    double GetUsableSampleRate() const;
    // Recomputes the derived values of the groups given.
    void UpdateDerived(int groups);
    // The groups of the entries given (bit e for entry e).
    static int GroupsOf(int entries);
    // Steps the value sets steps times for the entries outside the moving
    // groups, the same as stepping them with every sample of the ramp.
    template <int Moving>
    void StepHeldEntries(int sets, int steps);
    // The arrays a ramp's delays are split from, the groups given moving: a ramp
    // that moves none of the delay's values reads the positions from them, so
    // the held road's split has no twin for the compiler to merge it with, and
    // stays inline (about 30 instructions a mono 32-frame block, 90 a stereo one).
    static constexpr int SplitReads(int moving)
    {
        return moving & (kDelayValue | kDepthValue | kOscillator) ? moving & ~kGains : kOscillator;
    }
    // Moves the entries of the groups given of value set set by those of set set + 1.
    template <int Groups>
    void StepEntries(int set);
    // Fills the chunk's arrays a ramp reads (see SplitReads; the gains when they
    // move) for up to c samples, advancing the value sets after each; stops
    // after a sample that changes the LFO. The samples filled.
    template <int Groups>
    int RampValues(int sets, SChunk& chunk, int c, Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& positions);
    // Renders a ramp's chunk of up to kChunk of the n samples left, count
    // channels, from the LFO positions of run, which moves on, advancing the
    // sets after every sample; Moving names the groups that move. The samples
    // rendered. (The held road renders its chunks in Render: through a function
    // of its own, the compiler loses the chunk's bound and calls memcpy for the
    // ring's copy, about 8 instructions a chunk more.)
    template <int Moving>
    int RenderChunk(SChannel* channels, int count, SChunk& chunk, int n, int sets,
        Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& run);
    // RenderChunk of a ramp whose moving groups are moving.
    int RenderRampChunk(int moving, SChannel* channels, int count, SChunk& chunk, int n, int sets,
        Morvik::Audio::DSP::Algorithm::CLFO*& lfo, SLFORun& run);
    // Renders n samples of count (1 or 2) channels, which share the LFO
    // positions and derived values; Ramp advances the value sets after every sample.
    template <bool Ramp>
    void Render(SChannel* channels, int count, int n, const SSets& sets);

    // What a block's rendering follows besides the LFOs: the value sets and
    // the values derived from them, one block of plain floats, so two
    // choruses are compared and brought in step at once.
    struct SState
    {
        float dryGain;
        float wetGain;
        float delay;
        float depth;
        float values[3][kParamCount];
        // The Delay entry of each set in ms, so a new rate can rescale it.
        float delayMs[3];
        // The shortest and the longest average delay, in samples at the current rate.
        float minDelay;
        float maxDelay;
    };

    SState m_state = {};
    // Samples per ms at the usable sample rate, for the Delay entries.
    double m_samplesPerMs = 0.0;
    Morvik::Audio::DSP::Algorithm::CLFO* m_currentLFO;
    // The shared dB-to-linear table.
    const void* m_gainTable;
    Morvik::Audio::DSP::Algorithm::CCircularAudioBuffer m_delayLine;
    Morvik::Audio::DSP::Algorithm::CLFO m_triangleLFO;
    Morvik::Audio::DSP::Algorithm::CLFO m_sineLFO;
    // The chorus a pair render left this one in step with, until either
    // changes on its own; two choruses naming each other need no comparison
    // (about 70 instructions a block fewer, 3 % of stereo 32-frame blocks).
    const CChorus* m_inStepWith = nullptr;
};

} // namespace PluginsFilters
