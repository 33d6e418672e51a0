/*
 * Checks the legacy preset list and the timing of output data, both for one sync and for a mux
 * over two filters. A sync counts the samples passed to Advance and is due once they reach the
 * sample rate divided by the refresh rate; Reset starts the count again.
 */
#include "FakeFilter.h"

#include "framework/audio/CLegacyPresets.h"
#include "framework/audio/COutputDataSync.h"
#include "framework/audio/COutputDataSyncMux.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Morvik::Audio::DSP;

TEST(LegacyPresets, CountsAndCopies)
{
    const float values[2] = {1.0f, 2.0f};
    CParamsValues v(2, values);
    CLegacyPreset list[3]
        = {CLegacyPreset(0, v, "A", ""), CLegacyPreset(1, v, "B", nullptr), CLegacyPreset(0, v, nullptr, "c")};
    CLegacyPresets presets(3, list);
    EXPECT_EQ(3, presets.GetCount());
    // Two of the three entries were built with 0 as their first argument.
    EXPECT_EQ(2, presets.GetPlainCount());
    EXPECT_STREQ("A", presets.GetAt(0).GetName());
    EXPECT_STREQ("", presets.GetAt(0).GetComment());
    EXPECT_EQ(nullptr, presets.GetAt(1).GetComment());
    EXPECT_EQ(nullptr, presets.GetAt(2).GetName());
    EXPECT_EQ(2.0f, presets.GetAt(2).GetValues().GetAt(1));
    // Differing addresses show that the list holds its own copy of the text.
    EXPECT_NE(presets.GetAt(0).GetName(), list[0].GetName());

    CLegacyPresets empty(0, nullptr);
    EXPECT_EQ(0, empty.GetCount());
    EXPECT_EQ(0, empty.GetPlainCount());
}

TEST(OutputDataSync, PeriodAndDueChecks)
{
    COutputDataSync sync;
    EXPECT_TRUE(sync.IsDue());
    sync.SetRefreshRate(30.0);
    sync.SetSampleRate(44100.0);
    EXPECT_TRUE(sync.IsDue());
    // The period is 44100 / 30 = 1470 samples: two blocks make 1024, the third 1536.
    sync.Reset();
    sync.Advance(512);
    EXPECT_FALSE(sync.IsDue());
    sync.Advance(512);
    EXPECT_FALSE(sync.IsDue());
    sync.Advance(512);
    EXPECT_TRUE(sync.IsDue());

    sync.Reset();
    // A zero rate is stored, but the period of 1470 stays in force, as the next advances show.
    sync.SetRefreshRate(0.0);
    EXPECT_EQ(0.0, sync.GetRefreshRate());
    sync.Advance(1469);
    EXPECT_FALSE(sync.IsDue());
    sync.Advance(1);
    EXPECT_TRUE(sync.IsDue());

    COutputDataSync noRate;
    noRate.SetSampleRate(44100.0);
    EXPECT_TRUE(noRate.IsDue());
    // The two advances add up to 4294966000, more than an int holds.
    noRate.Advance(2147483000);
    noRate.Advance(2147483000);
    EXPECT_TRUE(noRate.IsDue());
}

// A period near the largest int, or one no int holds (a refresh rate far below the sample rate), is reached and
// then stays due: the count stops at the largest int instead of wrapping below the period.
TEST(OutputDataSync, APeriodNearTheLargestIntStaysDue)
{
    // Three advances make 1610612736, below each period; a fourth would make 2147483648, one past
    // INT_MAX.
    const struct
    {
        const char* what;
        double sampleRate;
        double refreshRate;
    } cases[] = {
        {"period INT_MAX - 10", double(INT32_MAX - 10), 1.0},
        {"period INT_MAX", double(INT32_MAX), 1.0},
        {"period past INT_MAX", 44100.0, 1e-9},
    };
    for (const auto& c : cases) {
        COutputDataSync sync;
        sync.SetRefreshRate(c.refreshRate);
        sync.SetSampleRate(c.sampleRate);
        sync.Reset();
        // Four advances of 2^29 pass INT_MAX - 10.
        for (int advance = 1; advance <= 8; ++advance) {
            sync.Advance(1 << 29);
            EXPECT_EQ(advance >= 4, sync.IsDue()) << c.what << ", advance " << advance;
        }
    }
}

TEST(OutputDataSync, MuxOverTwoFilters)
{
    AudioTestSupport::CFakeFilter a, b;
    COutputDataSyncMux mux(&a, &b);
    EXPECT_FALSE(mux.IsDue());
    EXPECT_EQ(0.0, mux.GetRefreshRate());
    EXPECT_EQ(nullptr, mux.GetActive());

    // The mux already exists, so it must ask its filters anew, not remember what they had.
    b.hasSync = true;
    b.sync.SetSampleRate(1000.0);
    mux.SetRefreshRate(10.0);
    EXPECT_EQ(&mux, mux.GetActive());
    EXPECT_EQ(10.0, mux.GetRefreshRate());
    // The mux passed its rate on to b: 1000 / 10 makes a period of 100.
    b.sync.Advance(100);
    EXPECT_TRUE(mux.IsDue());
    mux.Reset();
    EXPECT_FALSE(mux.IsDue());
}
