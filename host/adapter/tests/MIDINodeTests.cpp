/*
 * Runs the manager's rows of input and output MIDI nodes against a fake host interface that logs
 * each request. A test connects the manager first, then opens nodes on it; a node that opens takes
 * a numbered slot, and the same slot number finds its name in the fake's maps. Failures inside the
 * adapter come back as -9145, while a refusal by the host comes back as the host's own code. The
 * opener is shared by all tests, so each one sets what it needs and the fixture clears it
 * afterwards.
 */
#include "host/adapter/CEffectMIDIAbstractNode.h"
#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CEffectMIDIOtherBufferedNode.h"
#include "host/adapter/CEffectMIDIRTASBufferedOutputNode.h"
#include "host/adapter/tests/EffectTestFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

class MIDINodes : public ::testing::Test
{
protected:
    // Instance number 3 is what later shows up in the node names, as in "In 3". A failed assertion
    // here leaves only this helper, and host then stays null in the test.
    void Connect(int32_t version)
    {
        SFakeMIDIHost::highestVersion = version;
        SetHostMIDIOpener(&SFakeMIDIHost::Open);
        ASSERT_EQ(0, manager.Connect(3, 7));
        host = SFakeMIDIHost::last;
    }
    // The opener outlives the fixture, so without this reset a later test could still connect to
    // the fake.
    void TearDown() override { SetHostMIDIOpener(nullptr); }

    // The nodes are locals of the test bodies and point at this manager; as a fixture member it is
    // destroyed after them.
    CEffectMIDIManager manager;
    CFakeMIDIInterface* host = nullptr;
    unsigned char buffer[1024][16] = {};
};

TEST_F(MIDINodes, NoHostMeansNoConnection)
{
    SetHostMIDIOpener(nullptr);
    EXPECT_EQ(-9145, manager.Connect(1, 7));
    CEffectMIDIOtherBufferedNode node(&manager, 0x2000, 0, "In", buffer);
    EXPECT_EQ(-9145, node.Open(0xffff, 1));
    EXPECT_EQ(0, node.GetWaitingCount());
    EXPECT_EQ(-9145, node.FetchEvents(0, 32));
}

// Seventeen nodes compete for sixteen places, so the last one gets the error. Opening a node a
// second time gives the same error.
TEST_F(MIDINodes, InputRowHoldsSixteen)
{
    Connect(7);
    std::vector<std::unique_ptr<CEffectMIDIOtherBufferedNode>> nodes;
    for (int i = 0; i < 17; ++i)
        nodes.push_back(std::make_unique<CEffectMIDIOtherBufferedNode>(&manager, 0x2000, 0, "In", buffer));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(0, nodes[size_t(i)]->Open(0xffff, 1));
    EXPECT_EQ(-9145, nodes[16]->Open(0xffff, 1));
    EXPECT_EQ(-9145, nodes[0]->Open(0xffff, 1)) << "already open";
    EXPECT_EQ("In 3", host->inputNames[0]);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "option"), 0) << "option 1 is the starting option";
    // A new instance number renames open nodes up to the last slot, 15.
    manager.SetInstanceID(5);
    EXPECT_EQ("In 5", host->inputNames[15]);
}

TEST_F(MIDINodes, OutputNodesNeedVersion7)
{
    // The manager asks for version 7 and settles for the 6 this host offers: input nodes work,
    // output nodes do not.
    Connect(6);
    EXPECT_EQ(6, manager.GetVersion());
    CEffectMIDIRTASBufferedOutputNode out(&manager, "Out", 2);
    EXPECT_EQ(-9145, out.Open(0xffff));
    EXPECT_EQ(-9145, out.SetName("Other"));
    const unsigned char event[16] = {};
    EXPECT_EQ(-9145, out.PostEvent(event)) << "no host record: nothing written";
    CEffectMIDIOtherBufferedNode in(&manager, 0x2000, 0, "In", buffer);
    // Option 2 differs from the starting option, so exactly one option call reaches the host.
    EXPECT_EQ(0, in.Open(0xffff, 2));
    EXPECT_EQ(1, std::count(host->log.begin(), host->log.end(), "option"));
}

TEST_F(MIDINodes, OutputRecordIsBounded)
{
    Connect(7);
    CEffectMIDIRTASBufferedOutputNode out(&manager, "Out", 2);
    ASSERT_EQ(0, out.Open(0xffff));
    EXPECT_EQ("Out 3", host->outputNames[0]);
    // With a capacity of 2, PostEvent answers the number of events held, 1 then 2, and refuses the
    // third without changing the record.
    const unsigned char event[16] = {0, 0, 0, 0, 3, 0, 0, 0, 0xB0, 7, 100};
    EXPECT_EQ(1, out.PostEvent(event));
    EXPECT_EQ(2, out.PostEvent(event));
    EXPECT_EQ(-9145, out.PostEvent(event));
    SMIDIOutputRecord* record = host->GetOutputRecord(0);
    EXPECT_EQ(2, record->count);
    EXPECT_EQ(0xB0, record->Event(1)[8]);
    std::vector<std::unique_ptr<CEffectMIDIRTASBufferedOutputNode>> more;
    // The first output node still holds a place, so 15 of these 16 fit and the last must wait
    // until that node closes.
    for (int i = 0; i < 16; ++i)
        more.push_back(std::make_unique<CEffectMIDIRTASBufferedOutputNode>(&manager, "Out", 1));
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(0, more[size_t(i)]->Open(0xffff));
    EXPECT_EQ(-9145, more[15]->Open(0xffff));
    EXPECT_EQ(0, out.Close());
    EXPECT_EQ(0, more[15]->Open(0xffff)) << "a closed node frees its place";
}

// A node the host refuses to create, or one deleted while open, leaves its place in the manager's row: the
// renames of a restored instance number then reach only live nodes, and a new node takes the place.
TEST_F(MIDINodes, ARefusedOrDeletedNodeLeavesItsPlace)
{
    const struct
    {
        const char* what;
        bool output;
        bool refused; // else created, then deleted
    } cases[] = {
        {"an input node the host refuses", false, true},
        {"an output node the host refuses", true, true},
        {"an input node deleted while open", false, false},
        {"an output node deleted while open", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager for each case starts with empty rows, so the first node opened must get
        // slot 0.
        CEffectMIDIManager rows;
        SFakeMIDIHost::highestVersion = 7;
        SetHostMIDIOpener(&SFakeMIDIHost::Open);
        ASSERT_EQ(0, rows.Connect(3, 7));
        CFakeMIDIInterface* midi = SFakeMIDIHost::last;
        // Open has to pass the host's answer through unchanged: 0 when the node is created, -20
        // when it is refused.
        const auto open = [&](const char* name) -> std::unique_ptr<CEffectMIDIAbstractNode> {
            if (c.output) {
                auto node = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(&rows, name, 4);
                EXPECT_EQ(midi->createResult, node->Open(0xffff));
                return node;
            }
            auto node = std::make_unique<CEffectMIDIOtherBufferedNode>(&rows, 0x2000, 0, name, buffer);
            EXPECT_EQ(midi->createResult, node->Open(0xffff, 1));
            return node;
        };
        const auto place = [&](int32_t slot) { return c.output ? rows.GetOutput(slot) : rows.GetInput(slot); };
        midi->createResult = c.refused ? -20 : 0;
        std::unique_ptr<CEffectMIDIAbstractNode> gone = open("Gone");
        EXPECT_EQ(c.refused ? CEffectMIDIAbstractNode::kUnregistered : 0, gone->GetSlot());
        if (c.refused) {
            EXPECT_EQ(nullptr, place(0)) << "a refused creation frees the place at once";
        }
        // Deleting an open node must clear its entry, or the row would keep a dangling pointer for
        // the rename below to follow.
        gone.reset();
        ASSERT_EQ(nullptr, place(0));
        midi->createResult = 0;
        std::unique_ptr<CEffectMIDIAbstractNode> kept = open("Kept");
        EXPECT_EQ(0, kept->GetSlot());
        EXPECT_EQ(kept.get(), place(0));
        ASSERT_EQ(nullptr, place(1));
        rows.SetInstanceID(5);
        EXPECT_EQ("Kept 5", (c.output ? midi->outputNames : midi->inputNames)[0]);
    }
}

} // namespace
