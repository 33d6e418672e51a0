/*
 * Pins the rules of audio streams, which view float buffers through a length, a stride and an
 * offset, and of the functions that copy, crossfade and zero them. Much of it concerns the edges:
 * null streams, stride 0, overlapping buffers, unequal channel counts and empty blocks. The last
 * test covers a stream that manages its own storage and the wrapper that presents one stream as a
 * set.
 */
#include "framework/audio/AudioStreamFunctions.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreamToStreams.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CDynamicAudioStream.h"
#include "framework/audio/CEmptyStreams.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvik::Audio::DSP;

// The sample count is the length divided by the stride, rounded down: 10 floats at stride 3 give
// 3. Stride 0 repeats one value, so the count is the full length and no division takes place.
TEST(AudioStream, SampleCountAndOffset)
{
    float buffer[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    CAudioStream strided(buffer, 10, 3);
    EXPECT_EQ(3, strided.GetSampleCount());
    CAudioStream constant(buffer, 10, 0);
    EXPECT_EQ(10, constant.GetSampleCount());
    CAudioStream offset(buffer, 4, 1, 2);
    EXPECT_EQ(2.0f, offset.GetConstData()[0]);
    CAudioStream empty;
    EXPECT_EQ(nullptr, empty.GetData());
    EXPECT_EQ(0, empty.GetSampleCount());
    CAudioStream owned(new float[4](), 4, 1, 0, true);
    EXPECT_EQ(4, owned.GetSampleCount());
}

TEST(AudioStream, CopyStreamCases)
{
    std::vector<float> source = {1, 2, 3, 4, 5, 6};
    std::vector<float> target(6, -1.0f);
    CAudioStream in(source.data(), 6);
    CAudioStream out(target.data(), 6);

    CEmptyStream silent(6);
    // A silent stream as target must swallow the copy; its sample still reads 0 afterwards.
    CopyStream(in, silent, 6);
    EXPECT_EQ(0.0f, *silent.GetConstData());

    CopyStream(in, in, 6);
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4, 5, 6}), source);

    // Same pointer, different stride: copied.
    CAudioStream in2(source.data(), 6, 2);
    // Source and target overlap, but sample k is read at 2k and written at k, so going forward
    // never overwrites a sample not yet read. The values 1, 3, 5 move to the front and the last
    // three stay.
    CAudioStream out2(source.data(), 6, 1);
    CopyStream(in2, out2, 3);
    EXPECT_EQ((std::vector<float>{1, 3, 5, 4, 5, 6}), source);

    CAudioStream none;
    // A source without data counts as silence: four zeros are written, and the samples past the
    // count keep their -1.
    CopyStream(none, out, 4);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0, -1, -1}), target);

    // A count of zero or below copies nothing.
    CopyStream(in, out, 0);
    CopyStream(in, out, -3);
    EXPECT_EQ(-1.0f, target[4]);
}

TEST(AudioStream, CopyStreamsUsesTheSmallerCount)
{
    float a[2] = {1, 2}, b[2] = {3, 4}, c[2] = {0, 0}, d[2] = {0, 0};
    CAudioStream sources[2];
    sources[0].Set(a, 2);
    sources[1].Set(b, 2);
    CAudioStream destination[1];
    destination[0].Set(c, 2);
    CAudioStreams in(2, sources, false);
    CAudioStreams out(1, destination, false);
    // Two sources meet one target, so only the first channel is copied.
    CopyStreams(in, out, 2);
    EXPECT_EQ(1.0f, c[0]);
    EXPECT_EQ(2.0f, c[1]);
    EXPECT_EQ(0.0f, d[0]);
    // Without an array the claimed count of 3 is ignored and the set is empty.
    CAudioStreams nullSet(3, nullptr, false);
    EXPECT_EQ(0, nullSet.GetCount());
}

TEST(AudioStream, CrossfadeRampsAndReportsProgress)
{
    float a[4] = {1, 1, 1, 1}, b[4] = {5, 5, 5, 5}, a2[4] = {2, 2, 2, 2}, b2[4] = {6, 6, 6, 6};
    float o1[4], o2[4];
    CAudioStream fromArray[2], toArray[2], outArray[2];
    fromArray[0].Set(a, 4);
    fromArray[1].Set(a2, 4);
    toArray[0].Set(b, 4);
    toArray[1].Set(b2, 4);
    outArray[0].Set(o1, 4);
    outArray[1].Set(o2, 4);
    CAudioStreams from(2, fromArray, false), to(2, toArray, false), out(2, outArray, false);

    float gain = 0.0f;
    // Sample k mixes with gain k * 0.25, so the first channel runs 1, 2, 3, 4 on its way from 1 to
    // 5. After four samples the gain is 1, and false tells the caller that the fade is over.
    EXPECT_FALSE(CrossfadeStreams(from, to, out, 4, gain, 0.25f));
    EXPECT_EQ(1.0f, gain);
    const float expected[4] = {1.0f, 0.25f * 5 + 0.75f * 1, 3.0f, 0.75f * 5 + 0.25f * 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(expected[k], o1[k]) << k;
        EXPECT_FLOAT_EQ(expected[k] + 1.0f, o2[k]) << k;
    }

    gain = 0.5f;
    // With a step of 0 the gain stays at 0.5, giving the midpoint 3 throughout, and the fade
    // remains unfinished.
    EXPECT_TRUE(CrossfadeStreams(from, to, out, 4, gain, 0.0f));
    EXPECT_EQ(0.5f, gain);
    EXPECT_EQ(3.0f, o1[2]);

    gain = 0.5f;
    EXPECT_TRUE(CrossfadeStreams(from, to, out, 0, gain, 0.25f));
    EXPECT_EQ(0.5f, gain);
}

TEST(AudioStream, EmptyStreamsAndZeroing)
{
    // Stride 0 lets a single zero serve all 64 samples, which is why no writable pointer is given
    // out.
    CEmptyStreams silence(2, 64);
    ASSERT_EQ(2, silence.GetCount());
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(64, silence.GetAt(i).GetSampleCount());
        EXPECT_EQ(0, silence.GetAt(i).GetStride());
        EXPECT_EQ(0.0f, silence.GetAt(i).GetConstData()[0]);
        EXPECT_EQ(nullptr, silence.GetAt(i).GetData());
    }
    std::vector<float> long1(100, 1.0f), long2(50, 1.0f);
    CAudioStream streams[2];
    streams[0].Set(long1.data(), 100);
    streams[1].Set(long2.data(), 50);
    CAudioStreams set(2, streams, false);
    // Each stream is cleared over its own length, 100 and 50 here.
    ZeroStreams(set);
    EXPECT_EQ(std::vector<float>(100, 0.0f), long1);
    EXPECT_EQ(std::vector<float>(50, 0.0f), long2);
}

TEST(AudioStream, DynamicStreamGrowsAndKeeps)
{
    CDynamicAudioStream stream;
    EXPECT_EQ(nullptr, stream.GetData());
    EXPECT_EQ(0, stream.GetSampleCount());
    stream.Resize(4);
    for (int i = 0; i < 4; ++i)
        stream.GetData()[i] = float(i);
    stream.Resize(8);
    EXPECT_EQ(3.0f, stream.GetConstData()[3]);
    const float* storage = stream.GetConstData();
    // Shrinking changes only the count and keeps the storage, so the pointer stays the same.
    stream.Resize(2);
    EXPECT_EQ(storage, stream.GetConstData());
    EXPECT_EQ(2, stream.GetSampleCount());
    EXPECT_EQ(1, stream.GetStride());

    CAudioStreamToStreams wrapped(&stream, false);
    EXPECT_EQ(1, wrapped.GetCount());
    // There is just one stream to return, even for index 5.
    EXPECT_EQ(&stream, &wrapped.GetAt(5));
    CAudioStreamToStreams none(nullptr, false);
    EXPECT_EQ(0, none.GetCount());
    CAudioStreamToStreams owning(new CDynamicAudioStream, true);
    EXPECT_EQ(1, owning.GetCount());
}
