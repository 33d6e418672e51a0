// When the presenter paints again, on a clock the test sets: a paint longer than a frame of the display keeps the
// next three times its length from its start, shorter ones do not, and the X server's events are painted at once.
#include "platform/host/CPaintPacer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace PlugHost {
namespace {

using std::chrono::milliseconds;
using CTime = CPaintPacer::CClock::time_point;

const CTime kStart = CTime() + std::chrono::hours(1);

TEST(PaintPacer, TheFirstPaintMayStartAtOnce)
{
    const CPaintPacer pacer;
    EXPECT_TRUE(pacer.IsDue(kStart));
    EXPECT_EQ(0, pacer.MsToDue(kStart));
}

TEST(PaintPacer, APaintLongerThanAFrameKeepsTheNextThreeTimesItsLengthFromItsStart)
{
    const struct
    {
        int paintMs;
        int nextMs; // from the paint's start; 0: at once
    } cases[] = {
        {0, 0},
        {5, 0},
        {16, 0},
        {17, 51},
        {85, 255},
        {2000, 6000},
    };
    for (const auto& c : cases) {
        CPaintPacer pacer;
        const CTime end = kStart + milliseconds(c.paintMs);
        pacer.Painted(kStart, end);
        const CTime next = kStart + milliseconds(c.nextMs);
        EXPECT_EQ(c.nextMs == 0, pacer.IsDue(end)) << c.paintMs;
        EXPECT_FALSE(c.nextMs > 0 && pacer.IsDue(next - milliseconds(1))) << c.paintMs;
        EXPECT_TRUE(pacer.IsDue(std::max(next, end))) << c.paintMs;
        EXPECT_EQ(std::max(0, c.nextMs - c.paintMs), pacer.MsToDue(end)) << c.paintMs;
    }
}

TEST(PaintPacer, TheWaitForTheNextPaintIsRoundedUp)
{
    CPaintPacer pacer;
    pacer.Painted(kStart, kStart + milliseconds(20));
    EXPECT_EQ(1, pacer.MsToDue(kStart + milliseconds(60) - std::chrono::microseconds(10)));
}

TEST(PaintPacer, AnEventOfTheServerIsPaintedAtOnce)
{
    CPaintPacer pacer;
    pacer.Painted(kStart, kStart + milliseconds(100));
    ASSERT_FALSE(pacer.IsDue(kStart + milliseconds(100)));
    pacer.NoteEvent();
    EXPECT_TRUE(pacer.IsDue(kStart + milliseconds(100)));
}

} // namespace
} // namespace PlugHost
