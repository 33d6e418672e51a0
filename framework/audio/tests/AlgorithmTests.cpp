/*
 * Checks the ring buffer's size rule, growth and zero writing, then the oscillator's tables and
 * the movement of its position. Many comparisons are exact, so a change in the order of the
 * floating-point operations that fill a table or set the increment can fail them. The steps within
 * a test often build on the state left by the steps before.
 */
#include "framework/audio/algorithm/CCircularAudioBuffer.h"
#include "framework/audio/algorithm/CLFO.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Morvik::Audio::DSP::Algorithm;

TEST(CircularAudioBuffer, SizeRule)
{
    struct SCase
    {
        int request;
        int size;
    } cases[] = {{0, 0}, {-5, 0}, {1, 2}, {2, 2}, {3, 4}, {3529, 4096}, {4096, 4096}, {4097, 8192}, {7681, 8192}};
    // A request of 0 or less must leave size, mask and pointer all empty, while the others get
    // zeroed storage.
    for (const SCase& c : cases) {
        CCircularAudioBuffer buffer(c.request);
        EXPECT_EQ(c.size, buffer.GetSize()) << c.request;
        EXPECT_EQ(c.size ? c.size - 1 : 0, buffer.GetMask());
        EXPECT_EQ(c.size == 0, buffer.GetData() == nullptr);
        for (int i = 0; i < c.size; ++i)
            ASSERT_EQ(0.0f, buffer.GetData()[i]);
    }
}

TEST(CircularAudioBuffer, ReserveGrowsOnly)
{
    CCircularAudioBuffer buffer(4096);
    buffer.SetWriteIndex(17);
    // Kept to show that a request the ring can already hold does not reallocate.
    const float* storage = buffer.GetData();
    buffer.Reserve(100);
    EXPECT_EQ(storage, buffer.GetData());
    EXPECT_EQ(4096, buffer.GetSize());
    // 5000 rounds up to 8192, and index 17 is unchanged by the wider mask.
    buffer.Reserve(5000);
    EXPECT_EQ(8192, buffer.GetSize());
    EXPECT_EQ(8191, buffer.GetMask());
    EXPECT_EQ(17, buffer.GetWriteIndex());
    buffer.Reserve(-1);
    EXPECT_EQ(8192, buffer.GetSize());
}

TEST(CircularAudioBuffer, PushZeros)
{
    CCircularAudioBuffer buffer(8);
    for (int i = 0; i < 8; ++i)
        buffer.GetData()[i] = 1.0f;
    // Five zeros from index 6 land in 6, 7, 0, 1 and 2, so the next write is at 3.
    buffer.SetWriteIndex(6);
    buffer.PushZeros(5);
    const float expected[8] = {0, 0, 0, 1, 1, 1, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], buffer.GetData()[i]) << i;
    EXPECT_EQ(3, buffer.GetWriteIndex());
    buffer.PushZeros(0);
    buffer.PushZeros(-4);
    EXPECT_EQ(3, buffer.GetWriteIndex());
    for (int i = 0; i < 8; ++i)
        buffer.GetData()[i] = 1.0f;
    // One more than the size takes the branch that clears the ring and rewinds the index to 0.
    buffer.PushZeros(9);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(0.0f, buffer.GetData()[i]);
    EXPECT_EQ(0, buffer.GetWriteIndex());

    // Without storage both calls must return before touching the null pointer.
    CCircularAudioBuffer empty;
    empty.PushZeros(3);
    empty.Clear();
    EXPECT_EQ(0, empty.GetWriteIndex());

    CCircularAudioBuffer copy(buffer);
    EXPECT_NE(copy.GetData(), buffer.GetData());
    EXPECT_EQ(8, copy.GetSize());
}

TEST(LFO, Tables)
{
    CLFO triangle(4096);
    triangle.FillTriangle();
    const float* t = triangle.GetTable().GetData();
    EXPECT_EQ(0.0f, t[0]);
    EXPECT_EQ(1.0f, t[1024]);
    EXPECT_EQ(0.0f, t[2048]);
    EXPECT_EQ(-1.0f, t[3072]);
    // The last quarter rises from -1 in steps of 1/1024, so entry 4095 is 1023/1024 - 1.
    EXPECT_EQ(-1.0f / 1024.0f, t[4095]);
    EXPECT_EQ(static_cast<float>(1.0 / 1024), t[1]);

    CLFO sine(4096);
    sine.FillSine(-1.0f, 1.0f);
    const float* s = sine.GetTable().GetData();
    EXPECT_NEAR(0.0f, s[0], 1e-6f);
    EXPECT_FLOAT_EQ(1.0f, s[1024]);
    EXPECT_FLOAT_EQ(-1.0f, s[3072]);
    // The expected value repeats the operations of FillSine in the same order, with range 2 and
    // minimum -1, because the comparison is exact.
    for (int i = 0; i < 4096; i += 97) {
        const float expected = static_cast<float>((std::sin(i * (6.283185307179586 / 4096)) + 1.0) * 0.5 * 2.0) - 1.0f;
        EXPECT_EQ(expected, s[i]) << i;
    }

    // A quarter of 2 entries is 0, so the fill returns and the zeros from the constructor remain.
    CLFO tiny(2);
    tiny.FillTriangle();
    EXPECT_EQ(0.0f, tiny.GetTable().GetData()[0]);
}

TEST(LFO, FrequencyPositionAndWrap)
{
    CLFO lfo(4096);
    lfo.SetFrequency({0.4, 0.25f}, 44100.0);
    EXPECT_EQ(4096.0 * 0.4 / 44100.0, lfo.GetIncrement());
    EXPECT_EQ(1024.0f, lfo.GetPhaseOffset());
    // A sample rate of 0 must leave both the increment and the phase offset of the call before.
    lfo.SetFrequency({5.0, 0.5f}, 0.0);
    EXPECT_EQ(4096.0 * 0.4 / 44100.0, lfo.GetIncrement());
    EXPECT_EQ(1024.0f, lfo.GetPhaseOffset());

    lfo.SetPosition(8193.5);
    lfo.Wrap();
    EXPECT_EQ(1.5, lfo.GetPosition());
    lfo.ResetPosition();
    // 512 steps of about 0.037 entries reach about 19, well inside the table, so nothing wraps.
    lfo.Advance(512);
    EXPECT_NEAR(512 * 4096 * 0.4 / 44100, lfo.GetPosition(), 1e-9);
    // The quotient is far above 1e15, so the remainder comes from fmod rather than from an integer
    // product.
    lfo.SetPosition(1e300);
    lfo.Wrap();
    EXPECT_GE(lfo.GetPosition(), 0.0);
    EXPECT_LT(lfo.GetPosition(), 4096.0);
    lfo.SetPosition(NAN);
    lfo.Wrap();
    EXPECT_EQ(0.0, lfo.GetPosition());
}
