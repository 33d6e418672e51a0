/*
 * Checks what an effect group answers for itself and its one type: names, ids, support keys,
 * channel matching, settings path and the numbers it hands to instances. Tests on the fixture
 * start from an initialised group holding the type the fixture creates. Tests of numbering and
 * paths use a bare group, since those calls work without initialisation.
 */
#include "host/adapter/tests/EffectTestFixtures.h"

#include "host/library/CDAEError.h"
#include "host/library/CProcessType.h"
#include "host/library/IProcessType2.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The first byte is the length, read as unsigned so that one above 127 does not turn negative.
// Bytes 6, 'Z', 'a'... give "Zandor".
std::string Pascal(const char* text)
{
    return std::string(text + 1, size_t(uint8_t(text[0])));
}

class EffectGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        group = std::make_unique<CTestEffectGroup>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
        // half-built group.
        ASSERT_EQ(0, group->Initialize());
    }
    std::unique_ptr<CTestEffectGroup> group;
};

TEST_F(EffectGroup, Identity)
{
    char name[256] = {};
    // The first argument is the room for the name: "Zandor" fits in 31 characters, but with 3 the
    // shorter "ZND" is chosen.
    EXPECT_EQ(0, group->GetName(31, name));
    EXPECT_EQ("Zandor", Pascal(name));
    EXPECT_EQ(0, group->GetName(3, name));
    EXPECT_EQ("ZND", Pascal(name));
    uint32_t manufacturer = 0, product = 0, typeID = 99;
    EXPECT_EQ(0, group->GetTypeIDs(1, &manufacturer, &product, &typeID));
    EXPECT_EQ(CTestEffectGroup::kManufacturer, manufacturer);
    EXPECT_EQ(CTestEffectGroup::kProduct, product);
    EXPECT_EQ(0u, typeID);
    // Indexes count from 1 in this call, so with a single type 2 is already out of range and
    // throws.
    EXPECT_THROW(group->GetTypeIDs(2, &manufacturer, &product, &typeID), CDAEError);
    EXPECT_EQ(3, group->GroupAnswerZeroE());
    char path[256];
    std::memset(path, 'x', sizeof path);
    group->GetSettingsFolderPath(path);
    EXPECT_STREQ("Plug-Ins/Zandor/Test Effect Long Name/1", path);
}

TEST_F(EffectGroup, TypeTablesAreNamedByTheTypeFamily)
{
    CProcessType* type = group->GetTypeAt(0);
    uint32_t id = 0;
    EXPECT_EQ(0, type->GetTableResourceID(&id));
    EXPECT_EQ(FicFourCC("grID"), id);
    IProcessType2* face = dynamic_cast<IProcessType2*>(type);
    ASSERT_NE(nullptr, face);
    // Cleared so that the second answer cannot be the first one left over.
    id = 0;
    EXPECT_EQ(0, face->GetTableResourceID(&id));
    EXPECT_EQ(FicFourCC("grID"), id);
    unsigned char name[8] = {};
    type->GetTableResourceName(name);
    // Five bytes are compared, the length byte 4 and the four letters; no terminator is expected.
    EXPECT_EQ(0, std::memcmp(name, "\x04grID", 5));
}

TEST_F(EffectGroup, SupportKeys)
{
    // Keys 8, 48, 55 and 60 are added by the fixture's type and 32 carries the 6 set there. Key 28
    // depends on the incoming value, hence its two rows.
    struct SCase
    {
        int32_t key;
        int32_t incoming;
        int32_t answer;
    } cases[] = {{28, 0x6d696469, 2}, {28, 0, 0}, {7, 0, 1}, {29, 0, 1}, {8, 0, 1}, {48, 0, 1}, {55, 0, 1}, {60, 0, 1},
        {32, 0, 6}, {21, 0, 0}, {5, 0, 0}, {9, 0, 0}};
    for (const SCase& c : cases) {
        int32_t answer = c.incoming;
        EXPECT_EQ(0, group->GetTypeSupport(0, c.key, &answer));
        EXPECT_EQ(c.answer, answer) << "key " << c.key;
    }
    int32_t answer = 0;
    EXPECT_EQ(-7125, group->GetTypeSupport(5, 7, &answer)) << "no type with id 5";
}

TEST_F(EffectGroup, PlugInSpec)
{
    SFicPlugInSpec spec{};
    spec.fManufacturerID = CTestEffectGroup::kManufacturer;
    EXPECT_EQ(0, group->GetPlugInSpec(&spec, 2, 2));
    EXPECT_EQ(CTestEffectGroup::kProduct, spec.fProductID);
    // A spec that is not matched keeps its fields: the 5 must survive although the call returns 0.
    SFicPlugInSpec untouched{};
    untouched.fManufacturerID = CTestEffectGroup::kManufacturer;
    untouched.fProductID = 5;
    EXPECT_EQ(0, group->GetPlugInSpec(&untouched, 3, 2)) << "three channels: no answer";
    EXPECT_EQ(5u, untouched.fProductID);
    EXPECT_EQ(-7055, group->GetPlugInSpec(&spec, 1, 1)) << "no mono type";
    spec.fTypeID = 0;
    EXPECT_EQ(0, group->GetPlugInSpec(&spec, -3, 3)) << "the type's own channels, kind 3";
    spec.fManufacturerID = 1;
    EXPECT_EQ(-7055, group->GetPlugInSpec(&spec, 2, 2));
    spec.fManufacturerID = CTestEffectGroup::kManufacturer;
    EXPECT_EQ(0, group->GetPlugInSpecForStems(&spec, 3, 1, 1, 1, 1)) << "two real formats: counts not compared";
    EXPECT_EQ(-7055, group->GetPlugInSpecForStems(&spec, 3, 2, 2, -1, 1)) << "the formats must be equal";
    EXPECT_EQ(-7055, group->GetPlugInSpecForStems(&spec, 2, 2, 2, 1, 1)) << "another processing kind";
}

// A claim searches upward from the number passed in. With 1 and 3 taken, 0 leads to the freed 2;
// starting at 2 with 1, 2 and 3 taken leads to 4.
TEST(EffectGroupMIDI, InstanceNumbers)
{
    CTestEffectGroup group;
    int32_t id = 0;
    group.ClaimInstanceID(&id);
    EXPECT_EQ(1, id);
    id = 0;
    group.ClaimInstanceID(&id);
    EXPECT_EQ(2, id);
    id = 0;
    group.ClaimInstanceID(&id);
    EXPECT_EQ(3, id);
    group.ReleaseInstanceID(2);
    id = 0;
    group.ClaimInstanceID(&id);
    EXPECT_EQ(2, id);
    id = 2;
    group.ClaimInstanceID(&id);
    EXPECT_EQ(4, id);
}

// A stored number may be anything a chunk held: one below 1 counts as 1, and a search that passes the largest
// number goes on at 1 instead of overflowing.
TEST(EffectGroupMIDI, ClaimsCountFromOneAndWrapPastTheLargestNumber)
{
    // The last row goes through the whole search: INT32_MAX - 1 and INT32_MAX are taken, the
    // search goes on at 1, passes 1 and 2, and stops at 3.
    const struct
    {
        std::vector<int32_t> taken;
        int32_t stored;
        int32_t claimed;
    } cases[] = {
        {{}, 0, 1},
        {{}, -5, 1},
        {{1, 2}, -5, 3},
        {{}, INT32_MIN, 1},
        {{}, 7, 7},
        {{7}, 7, 8},
        {{}, INT32_MAX, INT32_MAX},
        {{INT32_MAX}, INT32_MAX, 1},
        {{INT32_MAX - 1, INT32_MAX, 1, 2}, INT32_MAX - 1, 3},
    };
    for (const auto& c : cases) {
        CTestEffectGroup group;
        // Numbers are taken by claiming them; the assertion stops the test if the group was not
        // put in the state the row describes.
        for (int32_t number : c.taken) {
            int32_t id = number;
            group.ClaimInstanceID(&id);
            ASSERT_EQ(number, id);
        }
        int32_t id = c.stored;
        group.ClaimInstanceID(&id);
        EXPECT_EQ(c.claimed, id) << "from " << c.stored;
    }
}

TEST(EffectGroupPath, LongNamesAreCutAndTerminated)
{
    CTestEffectGroup group;
    const std::string longName(200, 'm');
    group.SetManufacturer(longName.c_str(), 1);
    group.SetProduct(longName.c_str(), 0x101);
    char path[256];
    std::memset(path, 'x', sizeof path);
    group.GetSettingsFolderPath(path);
    // "Plug-Ins/" and two names of 200 with their separator need 410 characters, so the path is
    // cut to 255 and the terminator takes the last byte.
    EXPECT_EQ(255u, std::strlen(path));
    EXPECT_EQ(0, std::strncmp(path, "Plug-Ins/mmm", 12));
}

// The count is not the format itself: format 8 gives 7 channels and -1 gives none. A format
// outside the known ones, such as 11, throws.
TEST(EffectTypeStems, FormatsGiveChannelCounts)
{
    CEffectTypeRTAS type(0, 1, 0);
    type.SetStemFormats(8, -1, 0);
    EXPECT_EQ(7, type.GetInputChannels());
    EXPECT_EQ(0, type.GetOutputChannels());
    EXPECT_THROW(type.SetStemFormats(11, 1, 0), CDAEError);
}

} // namespace
