/*
 * Checks the effect node list and the registration of MIDI clients. The first test builds three
 * nodes and reads them back by index and by value range; the second needs the DAE library bound
 * before it registers and goes on to see what is answered after unbinding.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"
#include "host/library/EffectNodeList.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/MIDIClientRecord.h"
#include "host/library/tests/GroupTestFixtures.h"

#include <cstring>
#include <memory>

TEST(EffectNodes, IndexInfoAndRanges)
{
    SEffectNodeRecord a{1, 10, 5, "first"};
    SEffectNodeRecord b{7, 20, 6, {}};
    std::memset(b.fName, 'n', sizeof b.fName); // no terminator: at most 255 are copied
    SEffectNodeRecord c{0, 30, 1, "none"};
    TEffectNodeList list;
    // The second argument is the length of the node's range: start 10 with 4 covers 10 to 13,
    // whatever the record's third field says.
    list.push_back(std::make_unique<CEffectNode>(&a, 4));
    list.push_back(std::make_unique<CEffectNode>(&b, 0));
    list.push_back(std::make_unique<CEffectNode>(&c, 2));

    // A valid index is answered with the number of nodes, not with the index.
    EXPECT_EQ(CheckNodeIndex(list, 0), 3);
    EXPECT_EQ(CheckNodeIndex(list, 2), 3);
    for (int32_t bad : {-1, 3, 4, INT32_MAX}) {
        try {
            CheckNodeIndex(list, bad);
            FAIL() << bad;
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.Code(), -7103);
        }
    }

    SEffectNodeRecord out{};
    GetNodeInfo(list, 1, &out);
    EXPECT_EQ(out.fKind, 1u); // clamped
    EXPECT_EQ(out.fStart, 20);
    EXPECT_EQ(std::strlen(out.fName), 255u);
    // For a node of kind 0 only the kind is written, so the start keeps its 9.
    SEffectNodeRecord untouched{9, 9, 9, "keep"};
    GetNodeInfo(list, 2, &untouched);
    EXPECT_EQ(untouched.fKind, 0u);
    EXPECT_EQ(untouched.fStart, 9);
    GetNodeInfo(list, 3, &untouched); // out of range: nothing written
    EXPECT_EQ(untouched.fKind, 0u);

    EXPECT_TRUE(IsValueInNodeRanges(list, 10));
    EXPECT_TRUE(IsValueInNodeRanges(list, 13));
    EXPECT_FALSE(IsValueInNodeRanges(list, 14));
    EXPECT_FALSE(IsValueInNodeRanges(list, 20)); // count 0
    EXPECT_TRUE(IsValueInNodeRanges(list, 31));

    ClearNodeRecord(&a);
    EXPECT_EQ(a.fKind, 0u);
    EXPECT_EQ(a.fStart, 0);
    EXPECT_EQ(a.fName[0], 0);
    EXPECT_EQ(a.fName[4], 't'); // byte 16: beyond the cleared part

    DeleteEffectNodes(list);
    EXPECT_EQ(GetNodeCount(list), 0);
}

TEST(MIDIClient, RegistrationFallsBackToFewerChannels)
{
    ASSERT_EQ(BindDAELibrary(), 0);
    CTestType type(1, 1);
    SMIDIClientRecord record;
    // Filled with a pattern first, so the zeros read below must come from ClearMIDIClientRecord.
    std::memset(&record, 0xAB, sizeof record);
    ClearMIDIClientRecord(&record);
    EXPECT_EQ(record.fClient, 0u);
    EXPECT_EQ(record.fTable[49], 0u);

    // Zero channels is a success that stores the value but makes no client.
    EXPECT_EQ(RegisterMIDIClientWithFallback(type, &record, 0, 5, nullptr), 0);
    EXPECT_EQ(record.fValue, 5);
    EXPECT_EQ(record.fClient, 0u); // nothing registered

    EXPECT_EQ(RegisterMIDIClientWithFallback(type, &record, 16, 6, nullptr), 0);
    EXPECT_EQ(record.fChannelCount, 16);
    EXPECT_NE(record.fClient, 0u);
    // The client is given back while the library is still bound.
    EXPECT_EQ(type.UnregisterMIDIClient(&record), 0);
    UnbindDAELibrary();

    ClearMIDIClientRecord(&record);
    EXPECT_EQ(RegisterMIDIClientWithFallback(type, &record, 2, 0, nullptr), -2812); // engine not bound
    // The missing record gets its own code although the library is unbound, so it is checked
    // before the engine is needed.
    EXPECT_EQ(RegisterMIDIClientWithFallback(type, nullptr, 2, 0, nullptr), -9013);
}
