// The chorus renders in chunks (LFO positions and ramped values first, then
// the audio four samples at a time, with a sample-by-sample loop where the
// modulated delay reaches too far into the ring). However a stream is cut
// into blocks, strided, processed in place or ramped, every sample must be
// the one the plain per-sample formulas give.
#include "ChorusReference.h"
#include "ChorusTestSupport.h"

#include "effects/chorus/ChorusParameters.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace ChorusTestSupport;
using Morvik::Audio::DSP::CAudioStream;
using Morvik::Audio::DSP::CAudioStreams;
using PluginsFilters::CChorus;

namespace {

// How a block's streams are laid out.
enum ELayout
{
    kSeparate,
    kInPlace,
    kStrided
};

class CRandomRun
{
public:
    explicit CRandomRun(unsigned seed) : m_random(seed) { }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(m_random); }
    int Integer(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_random); }

    // A value of parameter i, a tenth inside each end of its range so ramps never reach a limit the filter
    // clamps to (the reference does not clamp); a choice exactly one of its values.
    float Value(int i)
    {
        const PluginsFilters::ChorusParameters::SParameter& p = PluginsFilters::ChorusParameters::kParameters[i];
        if (p.choices)
            return static_cast<float>(Integer(static_cast<int>(p.min), static_cast<int>(p.max)));
        const float margin = 0.1f * (p.max - p.min);
        return Uniform(p.min + margin, p.max - margin);
    }

private:
    std::mt19937 m_random;
};

// Runs n samples of in through the chorus into out with the layout given.
void RunLayout(CChorus& chorus, const float* in, float* out, int n, ELayout layout,
    const Morvik::Audio::DSP::IParamsVariations* variations)
{
    if (layout == kSeparate) {
        RunBlock(chorus, in, out, n, variations);
        return;
    }
    const int stride = layout == kStrided ? 3 : 1;
    std::vector<float> buffer(static_cast<size_t>(n) * stride + 1, -7.0f);
    for (int i = 0; i < n; ++i)
        buffer[static_cast<size_t>(i) * stride] = in[i];
    CAudioStream inStream(buffer.data(), n * stride, stride);
    CAudioStream outStream(buffer.data(), n * stride, stride);
    CAudioStreams inputs(1, &inStream, false);
    CAudioStreams outputs(1, &outStream, false);
    chorus.Process(inputs, outputs, n, variations);
    for (int i = 0; i < n; ++i)
        out[i] = buffer[static_cast<size_t>(i) * stride];
    // Samples between the strided ones are left alone.
    for (size_t i = 0; i < buffer.size(); ++i) {
        if (i % stride != 0 || i >= static_cast<size_t>(n) * stride) {
            ASSERT_EQ(-7.0f, buffer[i]) << i;
        }
    }
}

} // namespace

TEST(ChorusBlockLayout, RandomSettingsBlocksAndRampsMatchTheFormulas)
{
    const double rates[] = {8000, 11025, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
    for (unsigned seed = 1; seed <= 60; ++seed) {
        CRandomRun random(seed);
        const double rate = rates[random.Integer(0, 9)];
        // Short max delays give rings the modulated delay wraps around.
        float maxDelay = random.Integer(0, 3) == 0 ? random.Uniform(0.0f, 60.0f) : 40.0f;
        const Morvik::Audio::DSP::CParamsValues settings(1, &maxDelay);
        CChorus chorus;
        chorus.Init(rate, &settings, true);
        CReference reference(rate, chorus.GetDelayLine().GetSize());

        SParams p;
        for (int i = 0; i < CChorus::kParamCount; ++i)
            p.values[i] = random.Value(i);
        chorus.SetParams(Values(p));
        reference.Read(p.values, 0);
        reference.Update();

        const int blocks = random.Integer(4, 12);
        for (int b = 0; b < blocks; ++b) {
            const int sizes[] = {1, 2, 3, 5, 63, 64, 65, 127, 128, 129, 512, 1000, 4096, 5000};
            const int n = sizes[random.Integer(0, 13)];
            const ELayout layout = static_cast<ELayout>(random.Integer(0, 2));
            const std::vector<float> in = Signal(n, seed * 100 + b);
            std::vector<float> out(n), expected(n);

            // One block in three ramps 2 or 3 sets from one setting towards another.
            std::unique_ptr<Morvik::Audio::DSP::CDynamicParamsVariations> variations;
            int sets = 0;
            if (random.Integer(0, 2) == 0) {
                sets = random.Integer(2, 3);
                std::vector<SParams> ramp(sets);
                for (int i = 0; i < CChorus::kParamCount; ++i)
                    p.values[i] = random.Value(i);
                for (int i = 0; i < CChorus::kParamCount; ++i) {
                    const float target = random.Value(i);
                    ramp[0].values[i] = p.values[i];
                    ramp[1].values[i] = random.Integer(0, 1) ? (target - p.values[i]) / n : 0.0f;
                    if (sets == 3)
                        ramp[2].values[i] = 0.0f;
                }
                // Shape ramps only as a step, so the LFO changes inside the block.
                if (random.Integer(0, 2) == 0)
                    ramp[1].values[7] = p.values[7] == 0.0f ? 1.0f : -1.0f;
                else
                    ramp[1].values[7] = 0.0f;
                if (sets == 3)
                    ramp[2].values[4] = random.Uniform(-0.05f, 0.05f) / n / n;
                variations = Variations(ramp);
                for (int k = 0; k < sets; ++k)
                    reference.Read(ramp[k].values, k);
                reference.Update();
            }
            RunLayout(chorus, in.data(), out.data(), n, layout, variations.get());
            reference.Block(in.data(), expected.data(), n, sets);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(expected[i], out[i]) << "seed " << seed << " block " << b << " sample " << i << " of " << n
                                               << " layout " << layout << " sets " << sets;
            ASSERT_EQ(reference.Position(), chorus.GetCurrentLFO().GetPosition()) << "seed " << seed << " block " << b;
        }
    }
}
