/*
 * Checks that the throw helpers raise CDAEError with the right code when their condition fails,
 * and otherwise let the caller go on, the pointer helpers handing their pointer back.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"

TEST(DAEError, ThrowHelpersRaiseTheirCodes)
{
    EXPECT_NO_THROW(ThrowDAEErrorUnless(true));
    try {
        ThrowDAEErrorUnless(false);
        // FAIL returns from the test, so a helper that does not throw cannot pass unnoticed.
        FAIL() << "no exception";
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7400);
    }

    int value = 3;
    EXPECT_EQ(ThrowDAEErrorIfNull(&value), &value);
    try {
        ThrowDAEErrorIfNull(static_cast<int*>(nullptr));
        FAIL() << "no exception";
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7053);
    }

    EXPECT_EQ(ThrowDAEErrorIfFalse(&value, 1), &value);
    try {
        ThrowDAEErrorIfFalse(&value, 0);
        FAIL() << "no exception";
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7053);
    }
}

TEST(DAEError, ThrowIfCodeThrowsEveryNonZeroCode)
{
    EXPECT_NO_THROW(ThrowDAEErrorIfCode(0));
    // Positive codes and both int16_t limits are included: a test for negative codes alone would
    // not do.
    for (int16_t code : {int16_t(-7126), int16_t(1), int16_t(-32768), int16_t(32767)}) {
        try {
            ThrowDAEErrorIfCode(code);
            FAIL() << "no exception for " << code;
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.Code(), code);
        }
    }
}
