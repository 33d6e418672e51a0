/*
 * Checks a byte budget that hands out ring sizes in return for bytes held. Take halves a ring
 * until its points and the fixed bytes fit what is left, and writes the charge to a count the
 * caller owns. Give returns that count to the budget, so a later Take can use the room again.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/datamodel/CRecorderBudget.h"

using Morvik::DataModel::Objects::CRecorderBudget;

namespace {

// A ring that fits what is left is kept whole; one that does not is halved until it fits.
TEST(RecorderBudgetTest, ARingFittingWhatIsLeftIsKeptAndALargerOneHalved)
{
    // Two points of 8 bytes need 16, so 15 bytes keep nothing, although one point would fit. Fixed
    // bytes come off first: 1024 less 1009 leaves 15 and ends the same way.
    const struct
    {
        int64_t bytes;
        uint32_t ring;
        int64_t pointBytes;
        uint32_t kept;
        int64_t fixedBytes; // taken with the ring, not at all without one
    } cases[] = {{1024, 128, 8, 128, 0}, {1024, 256, 8, 128, 0}, {1023, 128, 8, 64, 0}, {16, 2, 8, 2, 0},
        {15, 2, 8, 0, 0}, {CRecorderBudget::kMaxBytes, 1u << 23, 8, 1u << 23, 0},
        {CRecorderBudget::kMaxBytes, 1u << 24, 8, 1u << 23, 0}, {CRecorderBudget::kMaxBytes, 1u << 23, 9, 1u << 22, 0},
        {1024, 64, 8, 64, 512}, {1024, 128, 8, 64, 512}, {1024, 128, 8, 0, 1024}, {1024, 128, 8, 0, 1009}};
    for (const auto& c : cases) {
        CRecorderBudget budget(c.bytes);
        // The count of shortened rings is static and carries over from case to case, so only its
        // growth is compared. One Take adds one at most, however often it halves.
        const int64_t shortened = CRecorderBudget::GetShortenedHistories();
        int64_t held = 0;
        EXPECT_EQ(c.kept, budget.Take(c.ring, c.pointBytes, held, c.fixedBytes)) << c.bytes << " " << c.ring;
        EXPECT_EQ(c.kept ? int64_t(c.kept) * c.pointBytes + c.fixedBytes : 0, held);
        EXPECT_EQ(held, budget.GetHeld());
        EXPECT_EQ(shortened + (c.kept == c.ring ? 0 : 1), CRecorderBudget::GetShortenedHistories());
    }
}

TEST(RecorderBudgetTest, WhatIsGivenBackIsTakenAgain)
{
    CRecorderBudget budget(1024);
    int64_t first = 0;
    int64_t second = 0;
    EXPECT_EQ(128u, budget.Take(128, 6, first));
    // The first ring holds 768 of 1024 bytes, leaving 256. 128 points need 768 and 64 need 384, so
    // 32 points at 192 bytes are kept.
    EXPECT_EQ(32u, budget.Take(128, 6, second));
    EXPECT_EQ(768 + 192, budget.GetHeld());
    budget.Give(first);
    EXPECT_EQ(0, first);
    EXPECT_EQ(128u, budget.Take(128, 6, first));
    budget.Give(first);
    budget.Give(second);
    EXPECT_EQ(0, budget.GetHeld());
}

} // namespace
