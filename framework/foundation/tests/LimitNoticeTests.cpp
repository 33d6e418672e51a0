#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Morvik::Core::CLimitNotice;
using Morvik::Core::CLoadRound;
using Morvik::Core::IMessageLog;
using Morvik::CoreUtilities::CMemMessageLog;

namespace {

TEST(LimitNotice, ComposesHeadLimitAndTail)
{
    EXPECT_EQ("at most 134217728 steps", CLimitNotice::Compose("at most ", 134217728LL, " steps"));
}

// Reached again and again, a limit is told once until rearmed; each time as an error of the log.
TEST(LimitNotice, TellsIntoTheLogOnceUntilRearmed)
{
    CMemMessageLog log;
    CLimitNotice notice;
    const struct
    {
        bool rearm;
        bool told;
        int messages;
    } steps[] = {{false, true, 1}, {false, false, 1}, {false, false, 1}, {true, true, 2}, {false, false, 2}};
    for (const auto& step : steps) {
        if (step.rearm)
            notice.Rearm();
        EXPECT_EQ(step.told, notice.TellOnce("too many", &log));
        EXPECT_TRUE(notice.IsTold());
        EXPECT_EQ(step.messages, log.CountMessages(IMessageLog::kError));
    }
}

// A notice of a process-wide bound is told once per skin load, whatever reaches it in between; a notice its
// owner rearms is not told again by a load.
TEST(LimitNotice, ANoticeRearmedWithEachLoadIsToldOncePerLoad)
{
    const struct
    {
        bool load;
        bool rearm;
        bool eachLoadTold;
        bool byOwnerTold;
    } steps[] = {
        {false, false, true, true},
        {false, false, false, false},
        {true, false, true, false},
        {false, false, false, false},
        {true, false, true, false},
        {true, false, true, false},
        {false, true, true, true},
        {false, false, false, false},
    };
    CLimitNotice eachLoad(CLimitNotice::ERearm::kEachLoad);
    CLimitNotice byOwner;
    int step = 0;
    for (const auto& s : steps) {
        ++step;
        if (s.load)
            CLoadRound::Begin();
        if (s.rearm) {
            eachLoad.Rearm();
            byOwner.Rearm();
        }
        EXPECT_EQ(s.eachLoadTold, eachLoad.Claim()) << "step " << step;
        EXPECT_EQ(s.byOwnerTold, byOwner.Claim()) << "step " << step;
        EXPECT_TRUE(eachLoad.IsTold()) << "step " << step;
        EXPECT_TRUE(byOwner.IsTold()) << "step " << step;
    }
}

// Two skins loaded in one process (two editors) each tell a notice of a process-wide bound once in their own
// rounds: another load does not tell it again for work of a round that told it, and work outside every round
// belongs to the round begun last.
TEST(LimitNotice, ANoticeRearmedWithEachLoadIsToldOnceInEachRound)
{
    const std::shared_ptr<CLoadRound> first = CLoadRound::Begin();
    const std::shared_ptr<CLoadRound> second = CLoadRound::Begin();
    const struct
    {
        const char* what;
        std::shared_ptr<CLoadRound> round; // null: outside every round
        bool beginLoad;
        bool rearm;
        bool told;
    } steps[] = {
        {"the first skin", first, false, false, true},
        {"the second skin", second, false, false, true},
        {"the first skin again", first, false, false, false},
        {"outside every round, in the second skin's", nullptr, false, false, false},
        {"the first skin after another load", first, true, false, false},
        {"outside every round after it", nullptr, false, false, true},
        {"outside every round again", nullptr, false, false, false},
        {"the second skin after a rearm", second, false, true, true},
        {"the first skin after the rearm", first, false, false, true},
    };
    CLimitNotice notice(CLimitNotice::ERearm::kEachLoad);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.beginLoad)
            CLoadRound::Begin();
        if (step.rearm)
            notice.Rearm();
        const CLoadRound::CScope scope(step.round);
        EXPECT_EQ(step.told, notice.Claim());
        EXPECT_TRUE(notice.IsTold());
    }
    {
        const CLoadRound::CScope scope(first);
        EXPECT_EQ(first, CLoadRound::Entered());
        {
            const CLoadRound::CScope inner(second);
            EXPECT_EQ(second, CLoadRound::Entered());
        }
        EXPECT_EQ(first, CLoadRound::Entered());
    }
    EXPECT_EQ(nullptr, CLoadRound::Entered());
}

TEST(LimitNotice, TellsOnStderrWithoutALog)
{
    CLimitNotice notice;
    testing::internal::CaptureStderr();
    notice.TellOnce("too deep", nullptr);
    notice.TellOnce("too deep", nullptr);
    EXPECT_EQ("too deep\n", testing::internal::GetCapturedStderr());
}

// Threads reaching the limit together (drawing threads) tell it once between them, round after round.
TEST(LimitNotice, ThreadsClaimingTogetherTellOnce)
{
    constexpr int kThreads = 4;
    constexpr int kRounds = 2000;
    CLimitNotice notice;
    std::atomic<int> round(0);
    std::atomic<int> done(0);
    std::atomic<int> roundsNotToldOnce(0);
    std::atomic<int> claimed(0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&] {
            for (int r = 1; r <= kRounds; ++r) {
                while (round.load() < r)
                    std::this_thread::yield();
                claimed += notice.Claim() ? 1 : 0;
                ++done;
            }
        });
    }
    for (int r = 1; r <= kRounds; ++r) {
        notice.Rearm();
        claimed = 0;
        round = r;
        while (done.load() < r * kThreads)
            std::this_thread::yield();
        roundsNotToldOnce += claimed.load() == 1 ? 0 : 1;
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(0, roundsNotToldOnce.load());
}

} // namespace
