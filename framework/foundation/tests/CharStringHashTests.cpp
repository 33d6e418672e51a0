/*
 * Pins down the string hash and the equality functors, then uses both together as the policies of
 * an unordered_map. The map needs equal keys to have equal hashes, so null, default-made and empty
 * strings, which compare equal, all have to hash to 0.
 */
#include "framework/foundation/utilities/CCharEquals.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

#include <gtest/gtest.h>

#include <unordered_map>

using Morvik::Core::CCharString;
using namespace Morvik::CoreUtilities;

TEST(CharStringHashTest, KnownValues)
{
    // h = 5h + c with signed bytes, unsigned 32-bit: keys saved by other
    // components rely on these exact values.
    const struct
    {
        const char* text;
        // "ab" is 5 * 97 + 98 = 583, and "abc" 5 * 583 + 99 = 3014. A signed 0x80 is -128, so with
        // "a" after it the sum is -640 + 97 = -543, which wraps to 4294966753.
        uint32_t hash;
    } cases[] = {
        {"", 0u},
        {"a", 97u},
        {"ab", 583u},
        {"abc", 3014u},
        {"\xff", 4294967295u},
        {"\x80"
         "a",
            4294966753u},
        {"Hello, world", 469661944u},
        {"{12345678-9ABC-DEF0-1234-56789ABCDEF0}", 3979462960u},
    };
    const CCharStringHash hash;
    for (const auto& c : cases) {
        EXPECT_EQ(c.hash, CCharStringHash::Hash(c.text)) << c.text;
        EXPECT_EQ(c.hash, hash(CCharString(c.text))) << c.text;
        EXPECT_EQ(c.hash, hash(c.text)) << c.text;
    }
    EXPECT_EQ(0u, CCharStringHash::Hash(nullptr));
    EXPECT_EQ(0u, hash(CCharString()));
}

TEST(CharStringHashTest, Equality)
{
    const CCharStringEquals equals;
    EXPECT_TRUE(equals(CCharString(), CCharString("")));
    EXPECT_TRUE(equals(CCharString("x"), CCharString("x")));
    EXPECT_FALSE(equals(CCharString("x"), CCharString("X")));
    const CCharEquals charEquals;
    const CCharEquals& asBase = charEquals;
    EXPECT_TRUE(asBase("key", "key"));
    EXPECT_FALSE(asBase("key", "kez"));
    EXPECT_TRUE(asBase(nullptr, ""));
}

TEST(CharStringHashTest, KeysAStandardMap)
{
    std::unordered_map<CCharString, int, CCharStringHash, CCharStringEquals> map;
    map[CCharString("Gain")] = 1;
    map[CCharString("Dry")] = 2;
    // A separate string object with the same text finds the first entry, so the value is replaced
    // and the size stays 2.
    map[CCharString("Gain")] = 3;
    EXPECT_EQ(2u, map.size());
    EXPECT_EQ(3, map[CCharString("Gain")]);
}
