/*
 * Checks the DSP and card accessors against records built on the stack, linked by hand as a driver
 * would deliver them. One card is shared by two DSPs that differ in flags and position, so each
 * predicate is seen both true and false where the records allow it. A shell record is then
 * created, filled and destroyed.
 */
#include <gtest/gtest.h>

#include "host/library/DSPCardAccess.h"
#include "host/library/HostFrameworkCalls.h"

#include <cstring>

// Without DSP cards the driver routines are not used and the records are read directly.
TEST(DSPCardAccess, RecordsAreReadDirectlyWithoutShellSupport)
{
    // An ASSERT, because everything below relies on the direct path; with shell support on, these
    // hand-made records would not be suitable input.
    ASSERT_EQ(CheckDSPShellSupport(), 0); // the stand-in driver has no DSPs
    EXPECT_FALSE(IsDSIShellSupportOn());
    EXPECT_FALSE(HasCardOfType(18));
    EXPECT_FALSE(HasCardOfType(29));
    EXPECT_FALSE(AnyDSPIsDSP321());

    SFicCardRecord card{28, nullptr, &card};
    SFicDSPRecord second{};
    second.fCard = &card;
    second.fPosition = 5;
    SFicDSPRecord first{};
    first.fFlags = 1u << 9;
    first.fPosition = 2;
    first.fCard = &card;
    first.fNext = &second;
    first.fCoreType = 3;
    std::memset(first.fInfo, 7, sizeof first.fInfo);

    EXPECT_TRUE(IsDSP321(&first));
    EXPECT_FALSE(IsDSP321(&second));
    EXPECT_TRUE(IsPrestoDSP(&first)); // card 28, position below 3
    EXPECT_FALSE(IsPrestoDSP(&second));
    int16_t type = 0;
    EXPECT_EQ(GetCardTypeFromDSP(&first, &type), 0);
    EXPECT_EQ(type, 28);
    EXPECT_FALSE(IsCardType18(&first));
    int32_t driver = 0;
    EXPECT_EQ(DSPToDriverType(&first, &driver), 0);
    EXPECT_EQ(driver, 61120);
    // The card type is read afresh on each call, so changing it in place is enough. An unknown
    // type such as 99 still returns 0; only the driver type of -1 tells the caller.
    card.fType = 10;
    EXPECT_EQ(DSPToDriverType(&first, &driver), 0);
    EXPECT_EQ(driver, 1072);
    card.fType = 99;
    EXPECT_EQ(DSPToDriverType(&first, &driver), 0);
    EXPECT_EQ(driver, -1);

    FicDSP next = nullptr;
    EXPECT_EQ(GetNextDSP(&first, &next), 0);
    EXPECT_EQ(next, &second);
    int marker = 0;
    EXPECT_EQ(SetDSPClientVal(&first, &marker), 0);
    void* value = nullptr;
    EXPECT_EQ(GetDSPClientVal(&first, &value), 0);
    EXPECT_EQ(value, &marker);
    unsigned char info[78] = {};
    EXPECT_EQ(GetDSPInfoRecord(&first, info), 0);
    // Checking the last of the 78 bytes shows that the record was copied to its end.
    EXPECT_EQ(info[77], 7);
    int32_t core = 0;
    EXPECT_EQ(GetDSPCoreType(&first, &core), 0);
    EXPECT_EQ(core, 3);
    void* data = nullptr;
    GetDSPCardData(&first, &data);
    EXPECT_EQ(data, &card);

    FicShell shell = CreateDSPShell();
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(SetDSPShellID(shell, 42), 0);
    EXPECT_EQ(SetDSPShellIsStandard(shell, 1), 0);
    EXPECT_EQ(static_cast<SFicShellRecord*>(shell)->fID, 42u);
    EXPECT_EQ(DestroyDSPShell(shell), 0);

    EXPECT_EQ(DSPWaitHostFlag(&first, 3), -1); // not a host flag
    UnbindDSILibrary();
}
