/*
 * Drives one instance of the test effect through the calls a host makes: ports, controls, chunks,
 * MIDI connection, meters and rendering. The fixture creates the instance through its type and
 * keeps both its index, for calls that go through the group, and its pointer, for direct ones.
 * MIDI goes to a fake host whose static settings outlive a test, so SetUp puts back the version it
 * accepts. Tests that loop over cases rebuild the fixture in each round, because claimed instance
 * numbers live in the group.
 */
#include "host/adapter/tests/EffectTestFixtures.h"

#include "framework/foundation/core/Limits.h"
#include "host/adapter/ChunkDataParser.h"

#include "host/library/CDAEError.h"
#include "host/library/CDialogView.h"
#include "host/library/CProcessType.h"
#include "host/library/ConnectionTable.h"
#include "platform/quickdraw/QuickDraw.h"
#include "host/library/CPluginControl_Discrete.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kChunkHeaderSize = sizeof(SFicPlugInChunk);
// The instance lists two chunks, and this id belongs to neither; asking for its size must fail.
constexpr uint32_t kOwnChunk = 0x7a6e6472; // 'zndr'

class EffectProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With 0 the fake host refuses versions above 0, so a test that wants a MIDI connection
        // must raise this first.
        SFakeMIDIHost::highestVersion = 0;
        SetHostMIDIOpener(&SFakeMIDIHost::Open);
        group = std::make_unique<CTestEffectGroup>();
        ASSERT_EQ(0, group->Initialize());
        ASSERT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index));
        // The type's callback makes CTestEffectProcess objects, but FindProcess gives a base
        // pointer; the cast reaches the test members and gives null if the instance is missing.
        process = dynamic_cast<CTestEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
        ASSERT_NE(nullptr, process);
    }
    void TearDown() override
    {
        // The pointer is dropped along with the group it came from, so it cannot be used between a
        // TearDown and the next SetUp.
        process = nullptr;
        group.reset();
        SetHostMIDIOpener(nullptr);
    }

    // Asks for the size first and allocates just that much. The size depends on the instance's
    // state, so a buffer must be fetched again after a change such as a MIDI connection. Failures
    // are EXPECTs because the fatal macros cannot be used in a function that returns a value.
    std::vector<unsigned char> GetChunk(uint32_t id)
    {
        int32_t size = 0;
        EXPECT_EQ(0, group->GetChunkSize(0, index, id, &size));
        std::vector<unsigned char> chunk(size_t(size), 0);
        EXPECT_EQ(0, group->GetChunk(0, index, id, reinterpret_cast<SFicPlugInChunk*>(chunk.data())));
        return chunk;
    }
    // The pointer looks into the vector's storage: it is valid only while the vector lives and is
    // not resized.
    SFicPlugInChunk* Header(std::vector<unsigned char>& chunk)
    {
        return reinterpret_cast<SFicPlugInChunk*>(chunk.data());
    }
    // Another instance of the group's first type.
    CTestEffectProcess* NewInstance()
    {
        // A local index, so that the fixture's index still names the first instance. The result
        // may be null, which callers assert.
        int32_t at = 0;
        EXPECT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&at));
        return dynamic_cast<CTestEffectProcess*>(group->GetTypeAt(0)->FindProcess(at));
    }

    std::unique_ptr<CTestEffectGroup> group;
    int32_t index = 0;
    CTestEffectProcess* process = nullptr;
};

// Ports are numbered 1 to 48, so 0 and 49 are both out of range. A taken input port answers -7100
// and a taken output port -7101; detaching an empty input port answers -7107.
TEST_F(EffectProcess, PortsAndTheirCodes)
{
    EXPECT_EQ(48, process->GetPortCount());
    process->SetPortCount(2);
    EXPECT_EQ(48, process->GetPortCount()) << "fixed after initialisation";
    // Two records, so that the second attachment to a port brings a different address from the one
    // it holds.
    SConnectionRecord a{}, b{};
    const uintptr_t ra = reinterpret_cast<uintptr_t>(&a), rb = reinterpret_cast<uintptr_t>(&b);
    uint8_t flag = 9;
    EXPECT_EQ(-7106, process->AttachInput(0, ra));
    EXPECT_EQ(-7106, process->AttachInput(49, ra));
    EXPECT_EQ(0, process->AttachInput(48, ra));
    EXPECT_EQ(-7100, process->AttachInput(48, rb));
    EXPECT_EQ(0, process->AttachInput(48, 0)) << "a null buffer clears the port";
    EXPECT_EQ(-7107, process->DetachInput(48));
    EXPECT_EQ(0, process->AttachOutput(1, ra));
    EXPECT_EQ(-7101, process->AttachOutput(1, rb));
    EXPECT_EQ(0, process->IsOutputConnected(1, &flag));
    EXPECT_EQ(1, flag);
    EXPECT_EQ(0, process->IsInputFree(1, &flag));
    EXPECT_EQ(0, flag) << "selector 28 looks at the output ports";
    EXPECT_EQ(0, process->IsInputFree(99, &flag));
    EXPECT_EQ(0, flag);
    EXPECT_EQ(0, process->DetachOutput(1));
    EXPECT_EQ(0, process->GetSideChainPort());
}

// The bypass flag the render reads, the host's bypass query and the step the control shows read a host value
// alike: on from 0 up.
TEST_F(EffectProcess, BypassControl)
{
    // The rows 0 and -1 sit on either side of the switching point; the others are the ends of the
    // host's range and a small positive value.
    struct SCase
    {
        int32_t value;
        bool bypassed;
        uint8_t on;
        const char* text;
    } cases[] = {{0x7fffffff, true, 1, "On"}, {1, true, 1, "On"}, {0, true, 1, "On"}, {-1, false, 0, "Off"},
        {INT32_MIN, false, 0, "Off"}};
    for (const SCase& c : cases) {
        ASSERT_EQ(0, group->SetControlValue(0, index, 1, c.value));
        EXPECT_EQ(c.bypassed, process->IsBypassed()) << c.value;
        uint8_t on = 9;
        EXPECT_EQ(0, process->AnswerSelector51(0, &on));
        EXPECT_EQ(c.on, on) << c.value;
        char text[256] = {};
        EXPECT_EQ(0, process->ControlValueToText(1, c.value, text, 31));
        EXPECT_EQ(c.text, std::string(text + 1, uint8_t(text[0]))) << c.value;
    }
    // Setting the bypass writes the ends of the range, not 0 or 1: a 0 in the control would read
    // as on.
    process->SetBypass(0, 1);
    EXPECT_EQ(0x7fffffff, process->GetControl(1)->GetValue());
    process->SetBypass(0, 0);
    EXPECT_EQ(INT32_MIN, process->GetControl(1)->GetValue());
}

// Chunk indexes count from 1: the controls come first, the MIDI data second, and 3 is past the
// end.
TEST_F(EffectProcess, ChunkListAndHeaders)
{
    int32_t count = 0;
    EXPECT_EQ(0, group->GetNumChunks(0, index, &count));
    EXPECT_EQ(2, count);
    uint32_t id = 0;
    EXPECT_EQ(0, group->GetChunkIDByIndex(0, index, 1, &id));
    EXPECT_EQ(CEffectProcess::kControlsChunkID, id);
    EXPECT_EQ(0, group->GetChunkIDByIndex(0, index, 2, &id));
    EXPECT_EQ(CEffectProcess::kMIDIChunkID, id);
    EXPECT_EQ(-7157, group->GetChunkIDByIndex(0, index, 3, &id));
    unsigned char name[256] = {};
    EXPECT_EQ(0, group->GetChunkName(0, index, CEffectProcess::kMIDIChunkID, name));
    EXPECT_EQ("MIDI Connection Data", std::string(reinterpret_cast<char*>(name + 1), name[0]));

    std::vector<unsigned char> chunk = GetChunk(CEffectProcess::kControlsChunkID);
    const SFicPlugInChunk* header = Header(chunk);
    // The sum is 72. Saving the bypass as well, or the step in another form, would change it and
    // with it the layout of saved sessions.
    EXPECT_EQ(56 + 4 + 8 + 4, header->fSize) << "the step as a long, the bypass left out";
    EXPECT_EQ(1, header->fVersion);
    EXPECT_EQ(CTestEffectGroup::kManufacturer, header->fManufacturerID);
    EXPECT_EQ(CTestEffectGroup::kProduct, header->fProductID);
    EXPECT_EQ(0u, header->fTypeID);
    EXPECT_EQ(0, header->fName[0]);
}

TEST_F(EffectProcess, ControlStateRoundTripAndCompare)
{
    CPluginControl_Discrete* step = dynamic_cast<CPluginControl_Discrete*>(process->GetControl(2));
    ASSERT_NE(nullptr, step);
    // The control takes a value from the host's wide range, so the step number has to be converted
    // first; a plain 4 would not mean step 4.
    group->SetControlValue(0, index, 2, step->DiscreteToControlValue(4));
    std::vector<unsigned char> saved = GetChunk(CEffectProcess::kControlsChunkID);
    uint8_t equal = 0;
    EXPECT_EQ(0, group->CompareChunk(0, index, Header(saved), &equal));
    EXPECT_NE(0, equal);
    group->SetControlValue(0, index, 2, step->DiscreteToControlValue(1));
    EXPECT_EQ(0, group->CompareChunk(0, index, Header(saved), &equal));
    EXPECT_EQ(0, equal);
    EXPECT_EQ(0, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(saved)));
    EXPECT_EQ(4, step->GetDiscreteValue());

    std::vector<unsigned char> bad = saved;
    bad[kChunkHeaderSize] = 2; // not the magic: nothing restored
    // The step is moved to 1 so that a restored 4 would show.
    group->SetControlValue(0, index, 2, step->DiscreteToControlValue(1));
    // The code is 0 even though nothing is restored, so the step's value is what tells the
    // refusal.
    EXPECT_EQ(0, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(bad)));
    EXPECT_EQ(1, step->GetDiscreteValue());
}

// A controls chunk with more entries than the library reads is refused whole, its controls' entries too; one
// with an entry for each control restores them.
TEST_F(EffectProcess, AControlsChunkOfTooManyEntriesRestoresNothing)
{
    CPluginControl_Discrete* step = dynamic_cast<CPluginControl_Discrete*>(process->GetControl(2));
    ASSERT_NE(nullptr, step);
    group->SetControlValue(0, index, 2, step->DiscreteToControlValue(4));
    std::vector<unsigned char> saved = GetChunk(CEffectProcess::kControlsChunkID);
    ChunkDataParser entries;
    ASSERT_TRUE(entries.Parse(Header(saved)));
    // The loop runs up to and including the limit, which leaves one entry more than it. If the
    // chunk began with 1 entry, indexes 1 to the limit would be added, limit + 1 in total. The
    // step's own entry stays in, so a reader that merely stopped at the limit could still restore
    // it.
    for (int32_t i = entries.GetCount(); i <= Morvik::Limits::kTaggedChunkEntries; ++i)
        entries.AddLong(("x" + std::to_string(i)).c_str(), i);
    std::vector<unsigned char> hostile(kChunkHeaderSize + size_t(entries.GetDataSize()));
    // The saved header keeps the manufacturer and product ids; with others the chunk would be
    // refused as foreign and its entry count would not be tested.
    std::memcpy(hostile.data(), saved.data(), kChunkHeaderSize);
    entries.Write(Header(hostile));

    group->SetControlValue(0, index, 2, step->DiscreteToControlValue(1));
    EXPECT_EQ(0, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(hostile)));
    EXPECT_EQ(1, step->GetDiscreteValue());
    // The same entry in a chunk of normal length does restore step 4, so it was the number of
    // entries that was refused.
    EXPECT_EQ(0, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(saved)));
    EXPECT_EQ(4, step->GetDiscreteValue());
}

TEST_F(EffectProcess, ForeignChunksAreRefused)
{
    std::vector<unsigned char> chunk = GetChunk(CEffectProcess::kControlsChunkID);
    std::vector<unsigned char> other = chunk;
    Header(other)->fManufacturerID = 1;
    EXPECT_EQ(-7157, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(other)));
    uint8_t equal = 0;
    EXPECT_EQ(-7157, group->CompareChunk(0, index, Header(other), &equal));
    // Starts again from the good chunk, so that the product id is the one wrong field.
    other = chunk;
    Header(other)->fProductID = 1;
    EXPECT_EQ(-7157, group->SetChunk(0, index, CEffectProcess::kControlsChunkID, Header(other)));
    // The fixture made a single instance, so the next index names none; that has its own code,
    // different from the one for a foreign chunk.
    EXPECT_EQ(-7126, group->SetChunk(0, index + 1, CEffectProcess::kControlsChunkID, Header(chunk)));
    int32_t size = 7;
    EXPECT_EQ(-7157, group->GetChunkSize(0, index, kOwnChunk, &size));
}

// The selector answers 0 with or without a client, so the registration itself has to be looked at
// to see what the call did.
TEST_F(EffectProcess, Selector144UnregistersTheDirectMIDIClient)
{
    EXPECT_EQ(0, group->AnswerSelector144(0, index)) << "nothing registered";
    ASSERT_EQ(0, process->RegisterDirectMIDIClient(16));
    ASSERT_TRUE(process->IsMIDIClientRegistered());
    EXPECT_EQ(0, group->AnswerSelector144(0, index));
    EXPECT_FALSE(process->IsMIDIClientRegistered());
    EXPECT_EQ(0, group->AnswerSelector144(0, index)) << "a second call finds nothing to unregister";
}

TEST_F(EffectProcess, ViewIsADialogViewWithTheEffectsDLOG)
{
    for (int16_t id : {int16_t(1), int16_t(128)}) {
        process->SetDLOGID(id);
        // The qualified name calls the base class's CreateView directly, whatever the test class
        // overrides. The caller owns the view, hence the unique_ptr.
        std::unique_ptr<CPlugInView> view(process->CEffectProcess::CreateView());
        CDialogView* dialog = dynamic_cast<CDialogView*>(view.get());
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(id, dialog->GetDLOGID());
    }
}

TEST_F(EffectProcess, HostEventsNamedStringsAndConnections)
{
    // A key the view leaves alone is not handled by the instance either.
    CGrafPtr port = QDNewPort(Rect{0, 0, 100, 100});
    process->SetViewPort(port);
    EventRecord event{};
    // Both flags start with the opposite of the expected answer, which shows that the calls write
    // them.
    uint8_t handled = 9;
    EXPECT_EQ(0, process->ViewKeyDown(&event, &handled));
    EXPECT_EQ(0, handled);
    bool answered = true;
    EXPECT_EQ(0, process->HandleHostEvent(&event, &answered));
    EXPECT_FALSE(answered);
    // The instance lets go of the port before it is disposed of; the other order would leave it
    // holding a dead port.
    process->SetViewPort(nullptr);
    QDDisposePort(port);

    // No named strings: nothing written; key 5 hands the name back unchanged.
    unsigned char text[256] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(0, process->GetNamedString(7, text));
    EXPECT_EQ(3, text[0]);
    EXPECT_EQ(0, process->GetNamedString(5, text));
    // The literal is split after \x03 because a, b and c are hex digits and would be read as part
    // of the escape.
    EXPECT_EQ(0,
        std::memcmp(text,
            "\x03"
            "abc",
            4));

    // An empty connection list.
    int32_t count = -1;
    EXPECT_EQ(0, process->GetConnectionCount(&count));
    EXPECT_EQ(0, count);
    SEffectNodeRecord info{};
    // A try block instead of EXPECT_THROW, since the code inside the error is checked too;
    // ADD_FAILURE catches a call that returns normally.
    try {
        process->GetConnectionInfo(1, &info);
        ADD_FAILURE() << "an entry of an empty list";
    } catch (const CDAEError& error) {
        EXPECT_EQ(-7103, error.Code());
    }
}

TEST_F(EffectProcess, MIDIChunkFollowsTheConnection)
{
    std::vector<unsigned char> unconnected = GetChunk(CEffectProcess::kMIDIChunkID);
    // Without a connection the chunk has 60 bytes, and with one 80: the extra 20 include the
    // instance number.
    EXPECT_EQ(60, Header(unconnected)->fSize);
    SFakeMIDIHost::highestVersion = 7;
    ASSERT_EQ(0, process->ConnectMIDI());
    // The host still holds a buffer for the old size: nothing may be written past it.
    std::vector<unsigned char> stale(61, 0xee);
    EXPECT_NE(0, group->GetChunk(0, index, CEffectProcess::kMIDIChunkID, Header(stale)));
    // The buffer was filled with 0xee, so an unchanged byte here shows that the larger chunk was
    // not written over it.
    EXPECT_EQ(0xee, stale[56]);
    std::vector<unsigned char> connected = GetChunk(CEffectProcess::kMIDIChunkID);
    EXPECT_EQ(80, Header(connected)->fSize);
    const int32_t number = process->GetInstanceNumber();
    EXPECT_EQ(1, number);

    // Restoring a chunk of instance number 5 renames the nodes.
    std::vector<unsigned char> restored = connected;
    // Offset 79 is the last of the 80 bytes. Changing it alone turns number 1 into 5, so the
    // number is stored with its lowest byte last.
    restored[56 + 23] = 5;
    EXPECT_EQ(0, group->SetChunk(0, index, CEffectProcess::kMIDIChunkID, Header(restored)));
    EXPECT_EQ(5, process->GetInstanceNumber());
    EXPECT_EQ(0, process->DisconnectMIDI());
    EXPECT_EQ(-7082, group->SetChunk(0, index, CEffectProcess::kMIDIChunkID, Header(restored))) << "not connected";
    EXPECT_EQ(-7082, group->SetChunk(0, index, CEffectProcess::kMIDIChunkID, Header(unconnected))) << "no number";
}

// A MIDI chunk hands its instance a number only while it is connected, and releases the number the instance
// held only then: otherwise the number stays taken and the next instance to connect is handed another.
TEST_F(EffectProcess, MIDIChunksReleaseANumberOnlyForOneReadWhileConnected)
{
    // In the first row the instance moves from 1 to 5, which frees 1 for the next. In the third
    // the call fails yet the number 5 is remembered for a later claim, while 1 belongs to the
    // other instance and must stay taken, so the next gets 2.
    const struct
    {
        const char* what;
        bool withNumber; // the chunk holds number 5
        bool connected; // the instance is connected when the chunk comes (else another took its number)
        int32_t code;
        int32_t number; // the instance's number afterwards
        int32_t next; // the number the next instance to connect is handed
    } cases[] = {
        {"connected, a chunk of 5", true, true, 0, 5, 1},
        {"connected, a chunk without a number", false, true, -7082, 1, 2},
        {"unconnected, a chunk of 5", true, false, -7082, 5, 2},
        {"unconnected, a chunk without a number", false, false, -7082, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh group for each row, because numbers claimed in the last one would shift the
        // results. SetUp also resets the fake host's version, so it is raised after this.
        TearDown();
        SetUp();
        SFakeMIDIHost::highestVersion = 7;
        // Fetched before connecting, the chunk holds no number; rows that need one fetch it again
        // once connected.
        std::vector<unsigned char> chunk = GetChunk(CEffectProcess::kMIDIChunkID);
        ASSERT_EQ(0, process->ConnectMIDI());
        ASSERT_EQ(1, process->GetInstanceNumber());
        if (c.withNumber) {
            chunk = GetChunk(CEffectProcess::kMIDIChunkID);
            chunk[56 + 23] = 5;
        }
        if (!c.connected) {
            ASSERT_EQ(0, process->DisconnectMIDI());
            // The other instance takes over number 1. If the chunk call released it wrongly, the
            // next instance would be handed 1 as well and two would share it.
            CTestEffectProcess* other = NewInstance();
            ASSERT_NE(nullptr, other);
            ASSERT_EQ(0, other->ConnectMIDI());
            ASSERT_EQ(1, other->GetInstanceNumber()) << "the number the instance gave up";
        }
        EXPECT_EQ(c.code, group->SetChunk(0, index, CEffectProcess::kMIDIChunkID, Header(chunk)));
        EXPECT_EQ(c.number, process->GetInstanceNumber());
        // A new instance's claim shows which number is the lowest free one, and so whether 1 was
        // released.
        CTestEffectProcess* next = NewInstance();
        ASSERT_NE(nullptr, next);
        ASSERT_EQ(0, next->ConnectMIDI());
        EXPECT_EQ(c.next, next->GetInstanceNumber());
    }
}

// A connection that no host MIDI version accepts fails with its code and gives the claimed number back: the
// next instance to connect is handed it.
TEST_F(EffectProcess, AFailedMIDIConnectionGivesItsNumberBack)
{
    SFakeMIDIHost::highestVersion = 0;
    // The fake host opens nothing above version 0, so the instance claims 1, fails to connect and
    // must release it.
    EXPECT_EQ(-9145, process->ConnectMIDI());
    EXPECT_EQ(1, process->GetInstanceNumber()) << "the number it tried stays where its next claim starts";
    SFakeMIDIHost::highestVersion = 7;
    int32_t at = 0;
    ASSERT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&at));
    auto* other = dynamic_cast<CTestEffectProcess*>(group->GetTypeAt(0)->FindProcess(at));
    ASSERT_NE(nullptr, other);
    ASSERT_EQ(0, other->ConnectMIDI());
    EXPECT_EQ(1, other->GetInstanceNumber());
    // The retry starts at the remembered 1, finds it taken by the other instance and moves on to
    // 2.
    ASSERT_EQ(0, process->ConnectMIDI());
    EXPECT_EQ(2, process->GetInstanceNumber());
}

// A disconnection releases the instance's number only when the host closed its MIDI interface: refused, the
// instance stays connected under its number, and the next instance to connect is handed another (its nodes'
// names would otherwise be the same). A later close the host accepts gives the number back.
TEST_F(EffectProcess, AMIDIDisconnectionReleasesTheNumberOnlyWhenTheHostClosed)
{
    const struct
    {
        const char* what;
        int16_t closeResult;
        bool connected; // afterwards
        int32_t next; // the number the next instance to connect is handed
    } cases[] = {
        {"closed", 0, false, 1},
        {"refused", -1, true, 2},
        {"refused with another code", 7, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        SFakeMIDIHost::highestVersion = 7;
        ASSERT_EQ(0, process->ConnectMIDI());
        ASSERT_EQ(1, process->GetInstanceNumber());
        // Taken now because the next connection replaces the static pointer with its own
        // interface.
        CFakeMIDIInterface* host = SFakeMIDIHost::last;
        ASSERT_NE(nullptr, host);
        host->closeResult = c.closeResult;
        // The host's result is handed through unchanged, and any code but 0 counts as a refusal:
        // -1 and 7 behave alike.
        EXPECT_EQ(c.closeResult, process->DisconnectMIDI());
        EXPECT_EQ(c.connected, process->IsMIDIConnected());
        EXPECT_EQ(1, process->GetInstanceNumber());
        CTestEffectProcess* next = NewInstance();
        ASSERT_NE(nullptr, next);
        ASSERT_EQ(0, next->ConnectMIDI());
        EXPECT_EQ(c.next, next->GetInstanceNumber());
        // After an accepted close the interface is not touched again; the rest applies to rows
        // where the instance is still connected.
        if (!c.connected)
            continue;
        // The host closes at last: the number is free for the instance after.
        host->closeResult = 0;
        EXPECT_EQ(0, process->DisconnectMIDI());
        EXPECT_FALSE(process->IsMIDIConnected());
        CTestEffectProcess* after = NewInstance();
        ASSERT_NE(nullptr, after);
        ASSERT_EQ(0, after->ConnectMIDI());
        // Number 2 is still held by the instance connected in between, so 1 is the lowest free
        // number again.
        EXPECT_EQ(1, after->GetInstanceNumber());
    }
}

TEST_F(EffectProcess, MetersAreEmpty)
{
    int32_t n = 9;
    EXPECT_EQ(0, process->AnswerSelector53(&n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, process->AnswerSelector147(1, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(0, process->AnswerSelector148(1, 1, &n));
    EXPECT_EQ(0, n);
    // Back to 9, so that the zero expected next must come from this call.
    n = 9;
    EXPECT_EQ(0, process->AnswerSelector54(3, &n)) << "out of range reads nothing";
    EXPECT_EQ(0, n);
    uint8_t clip = 9;
    EXPECT_EQ(0, process->AnswerSelector149(&clip));
    EXPECT_EQ(0, clip);
    EXPECT_EQ(0, process->AnswerSelector150());
}

// Drives the render callback the way the host's worker does.
struct SHostBlock
{
    // Builds the words the callback reads. For 2 channels there are four buffers of 64 ones,
    // inputs at 0 and 1 and outputs at 2 and 3, and a record of seven words: three leading ones
    // and the address of each buffer pointer. The test fills the first three words of data, the
    // process and the two port tables.
    explicit SHostBlock(int32_t channels) : buffers(size_t(2 * channels), std::vector<float>(64, 1.0f))
    {
        for (auto& buffer : buffers)
            locations.push_back(buffer.data());
        data = {0, 0, 0, uintptr_t(channels), uintptr_t(channels), 0, 0};
        record.assign(3, 0);
        // Runs after the locations are complete, since a later push_back could move them. The loop
        // variable is a reference because the record needs the address of the element, not of a
        // copy; the callback changes outputs through it.
        for (float*& location : locations)
            record.push_back(reinterpret_cast<uintptr_t>(&location));
        record[2] = reinterpret_cast<uintptr_t>(data.data());
    }
    // A copy of the block would still point into the vectors of the original, so pass it by
    // reference.
    std::vector<std::vector<float>> buffers;
    std::vector<float*> locations;
    std::vector<uintptr_t> data;
    std::vector<uintptr_t> record;
};

TEST_F(EffectProcess, RenderCallback)
{
    SHostBlock block(2);
    // The static_cast settles which base's address is stored; reinterpret_cast to an integer makes
    // no adjustment of its own.
    block.data[0] = reinterpret_cast<uintptr_t>(static_cast<CProcess*>(process));
    block.data[1] = reinterpret_cast<uintptr_t>(process->GetInputPortTable());
    block.data[2] = reinterpret_cast<uintptr_t>(process->GetOutputPortTable());
    std::vector<float> fallback(64, 0.0f);
    SPlugInProcessContext context{};
    context.fallbackBuffer = fallback.data();
    context.frameCount = 17;
    EXPECT_EQ(0, CEffectProcessRTAS::RTASRenderCallback(block.record.data(), &context));
    // With data[6] at 0 the context's 17 frames are ignored and 32 are rendered; setting it to 1
    // below makes the 17 count. The buffers hold 64, enough for both.
    EXPECT_EQ(32, process->lastFrames) << "without the block-size flag";
    // Buffer 2 is the first output: the input of 1.0 halved by the test effect.
    EXPECT_EQ(0.5f, block.buffers[2][0]);
    EXPECT_EQ(1, process->GetProcessedFlag());
    block.data[6] = 1;
    process->SetProcessedFlag(0);
    // An exception in the render must not reach the host: the callback still returns 0, points
    // both outputs at the silent fallback buffer and leaves the processed flag at the 0 set just
    // before.
    process->throwInRender = true;
    EXPECT_EQ(0, CEffectProcessRTAS::RTASRenderCallback(block.record.data(), &context));
    EXPECT_EQ(17, process->lastFrames);
    EXPECT_EQ(fallback.data(), block.locations[2]);
    EXPECT_EQ(fallback.data(), block.locations[3]);
    EXPECT_EQ(0, process->GetProcessedFlag());
}

} // namespace
