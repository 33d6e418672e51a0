#include "framework/foundation/core/CHeldBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Morvik::Core::CHeldBudget;

namespace {

// Takes and gives in turn: a take that does not fit takes nothing, and what is given back fits again.
TEST(HeldBudget, TakesWhatFitsAndNothingPastIt)
{
    CHeldBudget budget(100, "held more than ", 100, " units");
    const struct
    {
        int64_t take;
        int64_t give;
        bool taken;
        int64_t held;
    } steps[] = {
        {60, 0, true, 60},
        {41, 0, false, 60},
        {40, 0, true, 100},
        {1, 0, false, 100},
        {0, 0, true, 100},
        {-5, 0, true, 100},
        {0, 30, true, 70},
        {30, 0, true, 100},
    };
    testing::internal::CaptureStderr();
    for (const auto& step : steps) {
        budget.Give(step.give);
        EXPECT_EQ(step.taken, budget.Take(step.take)) << step.take;
        EXPECT_EQ(step.held, budget.GetHeld()) << step.take;
    }
    // Refused twice, told once, with the limit as shown.
    EXPECT_EQ("held more than 100 units\n", testing::internal::GetCapturedStderr());
}

// Threads taking at once near the limit never hold more than it between them, round after round.
TEST(HeldBudget, ThreadsTakingTogetherStayWithinTheLimit)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    constexpr int64_t kLimit = kThreads / 2;
    CHeldBudget budget(kLimit, "held more than ", kLimit, " units");
    std::atomic<int> round(0);
    std::atomic<int> done(0);
    std::atomic<int64_t> taken(0);
    int roundsPastTheLimit = 0;
    testing::internal::CaptureStderr();
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int r = 1; r <= kRounds; ++r) {
                while (round.load() < r)
                    std::this_thread::yield();
                taken += budget.Take(1) ? 1 : 0;
                ++done;
            }
        });
    }
    for (int r = 1; r <= kRounds; ++r) {
        budget.Give(budget.GetHeld());
        taken = 0;
        round = r;
        while (done.load() < r * kThreads)
            std::this_thread::yield();
        roundsPastTheLimit += taken.load() == kLimit && budget.GetHeld() == kLimit ? 0 : 1;
    }
    for (std::thread& thread : threads)
        thread.join();
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, roundsPastTheLimit);
}

} // namespace
