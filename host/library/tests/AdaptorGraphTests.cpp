/*
 * Tests the adaptor that presents a process to the host as a plug-in with ports, a worker and a
 * data block, and the connection table functions. A fake manager, reached through the host
 * callback, records what the adaptor registers and sends; a fake type and process supply port
 * counts, support answers and results that a test can alter. The fixture installs the manager
 * before a test builds its adaptor. The callback tests then build the host's record by hand and
 * check where the buffers end up.
 */
#include <gtest/gtest.h>
#include "host/library/CCustomView.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <vector>

#include "host/library/CAdaptorPlugIn.h"
#include "host/library/CDAEError.h"
#include "host/library/CPlugInInput.h"
#include "host/library/CPlugInPort.h"
#include "host/library/CProcess.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/CProcessType.h"
#include "host/library/ConnectionTable.h"
#include "host/library/GroupCallDispatch.h"
#include "host/library/PlugInManagerService.h"
#include "host/library/tests/GroupTestFixtures.h"

namespace {

// The host's plug-in manager: records registrations and messages and can
// hand a buffer to data blocks that describe themselves.
class CFakeManager : public IPlugInManagerService
{
public:
    // Registering the same object again only replaces its kind, so the map's size counts distinct
    // objects.
    int16_t Register(void* object, uint8_t kind) override
    {
        registered[object] = kind;
        return 0;
    }
    int16_t Unregister(void* object) override
    {
        registered.erase(object);
        return 0;
    }
    int16_t Send(void*, SPlugInMessage* message) override
    {
        // The words are copied because the sender's message need not outlive the call. The length
        // is in bytes: with 8-byte words, 32 bytes make 4 words.
        std::vector<uintptr_t> words(message->words, message->words + message->byteLength / sizeof(uintptr_t));
        messages.push_back(words);
        // A data message [1, kind, size, address of the host-buffer field] gets a buffer.
        if (hostBuffer && words.size() == 4 && words[0] == 1 && words[2] > 8)
            *reinterpret_cast<unsigned char**>(words[3]) = hostBuffer;
        return 0;
    }
    // Counts messages that consist of this one word alone; longer messages that begin with the
    // same word are left out.
    int Count(uintptr_t first) const
    {
        int n = 0;
        for (const auto& m : messages)
            n += (m.size() == 1 && m[0] == first);
        return n;
    }

    std::map<void*, uint8_t> registered;
    std::vector<std::vector<uintptr_t>> messages;
    // While this is null, data blocks get no host buffer and work on their local copy.
    unsigned char* hostBuffer = nullptr;
};

// The host callback is a plain function without a context argument, so it can find the test's
// manager only through a global.
CFakeManager* gManager = nullptr;

// Answers selector 18 alone. The record argument serves as the place for the service pointer; with
// any other selector, or without a manager, nothing is written and the result is -1.
int16_t HostCallback(int16_t selector, ComponentRecord*, char** record)
{
    if (selector != 18 || !gManager)
        return -1;
    *reinterpret_cast<IPlugInManagerService**>(record) = gManager;
    return 0;
}

// Only the host callback is needed of a group here.
class CCallbackGroup : public CProcessGroupInterface
{
public:
    int32_t GetTypeIDs(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
};

// A type with two inputs and two outputs, whose support answers and name result are set by the
// test before the adaptor is built.
class CGraphType : public CProcessType
{
public:
    int32_t GetInputCount(int32_t, int16_t* count) override
    {
        *count = 2;
        return 0;
    }
    int32_t GetOutputCount(int32_t, int16_t* count) override
    {
        *count = 2;
        return 0;
    }
    int32_t GetTypeName(int32_t, char* name) override
    {
        if (nameResult == 0) {
            // A Pascal string, length 5 and then the characters, without a terminator; the adaptor
            // has to turn it into the C string that the tests compare.
            name[0] = 5;
            std::memcpy(name + 1, "Chor!", 5);
        }
        return nameResult;
    }
    // A key the test has not set answers 0, and the lookup does not insert it.
    int32_t GetTypeSupport(int32_t key, int32_t* out) override
    {
        *out = support.count(key) ? support[key] : 0;
        return 0;
    }
    std::map<int32_t, int32_t> support;
    int32_t nameResult = 0;
};

class CGraphProcess : public CProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    int32_t GetInputPortCount(int16_t* count) override
    {
        *count = 2;
        return 0;
    }
    int32_t GetOutputPortCount(int16_t* count) override
    {
        *count = 2;
        return 0;
    }
    // Records each run with its value, so a test can tell both whether the process ran and what it
    // was given. A hookResult other than 0 plays a failing process.
    int32_t ProcessingHook(int32_t* value) override
    {
        hookValues.push_back(*value);
        return hookResult;
    }
    std::vector<int32_t> hookValues;
    int32_t hookResult = 0;
};

class AdaptorGraph : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The manager is put in place before the service is reset, so a lookup from here on
        // reaches this test's manager.
        gManager = &manager;
        group.SetHostCallback(HostCallback);
        ResetPlugInManagerService();
        process.SetProcessType(&type);
        // Three input places but two outputs: the third input is for the side chain that some
        // tests switch on.
        ClearConnections(inputs, outputs, 3, 2);
    }
    void TearDown() override
    {
        // Adaptors are local to the test bodies and already gone by now, so they could still
        // unregister. The global must be cleared because the manager it points to dies with the
        // fixture.
        group.SetHostCallback(nullptr);
        ResetPlugInManagerService();
        gManager = nullptr;
    }
    // Keeps the list's order, so the comparisons check the order of the ports as well as their
    // numbers.
    std::vector<int32_t> Numbers(CObjectList& list)
    {
        std::vector<int32_t> out;
        for (void* port : list.GetObjects())
            out.push_back(static_cast<CPlugInPort*>(port)->GetNumber());
        return out;
    }

    CFakeManager manager;
    CCallbackGroup group;
    CGraphType type;
    CGraphProcess process;
    SConnectionRecord* inputs[3];
    SConnectionRecord* outputs[2];
    const SPlugInIdentity identity{{1, 2, 3, 4, 5}};
};

} // namespace

TEST_F(AdaptorGraph, PortsFollowTheTypeAndSideChain)
{
    {
        // The inner block ends this adaptor before the type's answers change and a second one is
        // built on the same process and tables.
        CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
        EXPECT_EQ(Numbers(adaptor.GetInputList()), (std::vector<int32_t>{1, 2}));
        EXPECT_EQ(Numbers(adaptor.GetOutputList()), (std::vector<int32_t>{1, 2}));
        EXPECT_STREQ(adaptor.GetName(), "Chor!");
        EXPECT_EQ(adaptor.GetWorker().GetCallback(), &DefaultProcessCallbackB);
        EXPECT_EQ(adaptor.GetIdentity().words[4], 5u);
    }
    // The answer for key 5 brings in the side-chain input as port 3, and the one for key 38
    // selects callback A instead of B.
    type.support[5] = 3;
    type.support[38] = 1;
    // A type that fails to give its name must not stop the adaptor; it falls back to a fixed name.
    type.nameResult = -1;
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    EXPECT_EQ(Numbers(adaptor.GetInputList()), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(adaptor.GetInputPortCount(), 3);
    EXPECT_STREQ(adaptor.GetName(), "<unknown>");
    EXPECT_EQ(adaptor.GetWorker().GetCallback(), &DefaultProcessCallbackA);
    S_RTASP_CustomDataAdmin& data = adaptor.GetCustomData();
    // Seven fields of one word each. The side-chain port is the sixth, so its offset is 5 words,
    // 40 bytes where a word has 8.
    EXPECT_EQ(data.GetSize(), int32_t(7 * sizeof(uintptr_t)));
    EXPECT_EQ(data.sideChainPort.offset, int32_t(5 * sizeof(uintptr_t)));
    EXPECT_EQ(data.process.Get(), reinterpret_cast<uintptr_t>(&process));
    // The side chain is not a main input: the adaptor has three input ports, yet this count stays
    // 2.
    EXPECT_EQ(data.mainInputCount.Get(), 2u);
    EXPECT_EQ(data.sideChainPort.Get(), 3u);
}

TEST_F(AdaptorGraph, RegistersPublishesAndCleansUp)
{
    {
        CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
        // plug-in, two inputs, two outputs, worker, data block
        EXPECT_EQ(manager.registered.size(), 7u);
        EXPECT_EQ(manager.registered[&adaptor], 3);
        adaptor.Publish();
        EXPECT_EQ(manager.Count(2), 1);
        EXPECT_EQ(manager.Count(3), 1);
        // Publish ends with a single-word message, so the graph description is the one before the
        // last. Its words 1 to 5 carry the identity 1, 2, 3, 4, 5, checked at both ends, and the
        // number of inputs follows.
        const std::vector<uintptr_t>& last = manager.messages[manager.messages.size() - 2];
        ASSERT_GE(last.size(), 6u);
        EXPECT_EQ(last[0], 1u);
        EXPECT_EQ(last[1], 1u);
        EXPECT_EQ(last[5], 5u);
        EXPECT_EQ(last[6], 2u); // two inputs follow

        // The same count needs no permission and still publishes; another count is refused.
        EXPECT_EQ(adaptor.SetNumInputs(2), 0);
        EXPECT_EQ(manager.Count(2), 2);
        // Inputs and outputs have a refusal code each, so the host can tell which count was turned
        // down.
        EXPECT_EQ(adaptor.SetNumInputs(3), -7152);
        EXPECT_EQ(adaptor.SetNumOutputs(1), -7153);
        // A count of -1 is accepted and not treated as a change to refuse.
        EXPECT_EQ(adaptor.SetNumInputs(-1), 0);
    }
    // Checked after the block: destroying the adaptor must take back all seven registrations, or
    // the manager would keep pointers to dead objects.
    EXPECT_TRUE(manager.registered.empty());
}

TEST_F(AdaptorGraph, DefaultObjectsNeedAnOwner)
{
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    EXPECT_NE(adaptor.GetInput(1), nullptr);
    try {
        // The fixture has ports 1 and 2, so 9 has no port. The lookup throws and does not return
        // null, and ADD_FAILURE catches the case where it comes back.
        adaptor.GetInput(9);
        ADD_FAILURE();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.Code(), -9060);
    }
    // Starts at 5 to show that the output is cleared even though the call fails.
    int32_t status = 5;
    EXPECT_EQ(adaptor.GetStatus(&status), -7026);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(adaptor.GetTypeCode(), 0x20202020u);
}

// A failure of the graph reaches the host through the dispatch as its own code.
TEST_F(AdaptorGraph, FailuresReachTheHostWithTheirCodes)
{
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    // A block without any fields has no storage, so reading through a field that names it as owner
    // must fail.
    CPlugInData empty;
    SSmartField field;
    field.owner = &empty;
    const struct
    {
        const char* what;
        std::function<void()> call;
        int32_t code;
    } cases[] = {
        {"input beyond the ports", [&] { adaptor.GetInput(9); }, -9060},
        {"output beyond the ports", [&] { adaptor.GetOutput(9); }, -9060},
        {"other object", [&] { adaptor.GetOther(1); }, -9060},
        {"cached object", [&] { adaptor.GetCachedObject(); }, -9060},
        {"empty data block", [&] { empty.GetLong(&field); }, -9060},
    };
    // Each call throws inside the guarded dispatch, which must catch the exception and return its
    // code as the result; what names the failing case.
    for (const auto& c : cases) {
        SGuardedCall functor;
        functor.call = c.call;
        EXPECT_EQ(CallGroupFunctorGuarded(functor), c.code) << c.what;
    }
}

// The host calls every slot of the plug-in's and the port's tables; the ones
// without work answer what it expects: unsupported routines -9007, chunks -7157.
TEST_F(AdaptorGraph, EverySlotAnswersTheHostsExpectation)
{
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    // These slots share one signature and fit in a table; the slots with arguments are called one
    // by one below.
    const struct
    {
        int16_t (CPlugIn::*slot)();
        int16_t answer;
    } slots[] = {{&CPlugIn::AnswerSlot13, 0}, {&CPlugIn::AnswerSlot27, -9007}, {&CPlugIn::AnswerSlot29, -9007},
        {&CPlugIn::AnswerSlot31, -9007}, {&CPlugIn::AnswerSlot36, -9007}, {&CPlugIn::AnswerSlot43, 0},
        {&CPlugIn::AnswerSlot47, -7157}, {&CPlugIn::AnswerSlot48, -7157}, {&CPlugIn::AnswerSlot56, 0},
        {&CPlugIn::AnswerSlot61, 0}};
    for (const auto& s : slots)
        EXPECT_EQ(s.answer, (adaptor.*s.slot)());
    // This slot hands back its second argument, so the two values differ to show which one is
    // returned.
    EXPECT_EQ(42, adaptor.AnswerSlot33(7, 42));
    // Starts nonzero, so that the 0 written by the slot can be seen; word, a and b below do the
    // same.
    uint8_t byte = 9;
    adaptor.AnswerSlot16(0, &byte);
    EXPECT_EQ(0, byte);
    int32_t word = 9;
    EXPECT_EQ(0, adaptor.AnswerSlot59(1, 2, &word));
    EXPECT_EQ(0, word);

    CPlugInPort* port = adaptor.GetInput(1);
    ASSERT_NE(nullptr, port);
    EXPECT_EQ(1, port->AnswerSlot4());
    int32_t a = 5, b = 6;
    EXPECT_EQ(-9007, port->AnswerSlot7(&a, &b));
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
    EXPECT_EQ(-9007, port->AnswerSlot15());
    EXPECT_EQ(0, port->AnswerSlot16());
}

TEST_F(AdaptorGraph, DataBlockMirrorsIntoTheHostBuffer)
{
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    S_RTASP_CustomDataAdmin& data = adaptor.GetCustomData();
    // The adaptor was built while the manager had no buffer to offer, so the block has only its
    // local storage.
    EXPECT_EQ(data.GetHostBuffer(), nullptr);
    std::vector<unsigned char> host(size_t(data.GetSize()), 0);
    // Must be set before Describe, since the buffer is handed over in answer to the message that
    // Describe sends.
    manager.hostBuffer = host.data();
    data.Describe();
    ASSERT_EQ(data.GetHostBuffer(), host.data());
    uintptr_t word;
    std::memcpy(&word, host.data(), sizeof word);
    // Values set before the host buffer existed must be copied into it; the process pointer is the
    // first field, at offset 0.
    EXPECT_EQ(word, reinterpret_cast<uintptr_t>(&process));
    // The host's value wins and refreshes the local copy.
    uintptr_t changed = 77;
    // Writes straight into the host's copy, as the host would, without going through the field.
    std::memcpy(host.data() + data.outputPortCount.offset, &changed, sizeof changed);
    EXPECT_EQ(data.outputPortCount.Get(), 77u);
    // The other direction: setting a field must reach the host's copy at the field's offset.
    data.directMIDI.Set(1);
    std::memcpy(&word, host.data() + data.directMIDI.offset, sizeof word);
    EXPECT_EQ(word, 1u);
}

// Needs no fixture, as the failure comes before any manager would be involved.
TEST(PlugInData, EmptyBlockThrowsOnAccess)
{
    CPlugInData empty;
    SSmartField field;
    field.owner = &empty;
    try {
        empty.GetLong(&field);
        ADD_FAILURE();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.Code(), -9060);
    }
}

TEST_F(AdaptorGraph, CallbackBNeedsEveryConnection)
{
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    float in1[32], in2[32], out1[32], out2[32], fallback[32];
    // The record holds the addresses of these pointers, not the buffers, so the callback can
    // redirect an output by changing its entry here.
    void* locations[4] = {in1, in2, out1, out2};
    // Word 2 is the data block, through which the callback finds the process and the tables. Words
    // 3 to 6 are the ports in order: input 1, input 2, output 1, output 2.
    uintptr_t record[7] = {0, 0, 0};
    record[2] = reinterpret_cast<uintptr_t>(adaptor.GetCustomData().GetLocalBuffer());
    for (int i = 0; i < 4; ++i)
        record[3 + i] = reinterpret_cast<uintptr_t>(&locations[i]);
    SPlugInProcessContext context{};
    context.fallbackBuffer = fallback;
    context.hostValue = 9;

    SConnectionRecord c[4] = {};
    // Every port but input 1 is connected. That one gap must keep the process from running, send
    // both outputs to the fallback buffer and leave the input's pointer alone.
    inputs[1] = &c[1];
    outputs[0] = &c[2];
    outputs[1] = &c[3];
    // Set to 0 so that the 1 after the successful run can come only from that run.
    process.SetProcessedFlag(0);
    DefaultProcessCallbackB(record, &context);
    EXPECT_EQ(locations[2], fallback);
    EXPECT_EQ(locations[3], fallback);
    EXPECT_EQ(locations[0], in1);
    EXPECT_TRUE(process.hookValues.empty());
    EXPECT_EQ(process.GetProcessedFlag(), 0);

    inputs[0] = &c[0];
    // The first call redirected both outputs to the fallback, so they are pointed back at their
    // own buffers before the next one.
    locations[2] = out1;
    locations[3] = out2;
    DefaultProcessCallbackB(record, &context);
    // Callback B passes 0 to the process although the context's host value is 9; callback A passes
    // that value on.
    EXPECT_EQ(process.hookValues, std::vector<int32_t>{0});
    EXPECT_EQ(process.GetProcessedFlag(), 1);
    EXPECT_EQ(c[0].buffer, in1);
    // The frame count of 32 is given on input 1, while output 2 gets its buffer with a count of 0.
    EXPECT_EQ(c[0].frames, 32);
    EXPECT_EQ(c[3].buffer, out2);
    EXPECT_EQ(c[3].frames, 0);
    EXPECT_EQ(locations[2], out1);

    // A failing instance leaves its outputs on the fallback buffer.
    process.hookResult = -1;
    DefaultProcessCallbackB(record, &context);
    EXPECT_EQ(locations[2], fallback);
    // Null record or context is ignored.
    EXPECT_EQ(DefaultProcessCallbackB(nullptr, &context), 0);
    EXPECT_EQ(DefaultProcessCallbackA(record, nullptr), 0);
}

TEST_F(AdaptorGraph, CallbackARunsOnTheFirstOutput)
{
    // Makes the adaptor choose callback A, which the test then calls through the worker as the
    // host would.
    type.support[38] = 1;
    CAdaptorPlugIn adaptor(identity, &process, inputs, outputs, nullptr);
    float buffers[4][32], fallback[32];
    void* locations[4] = {buffers[0], buffers[1], buffers[2], buffers[3]};
    uintptr_t record[7] = {0, 0, reinterpret_cast<uintptr_t>(adaptor.GetCustomData().GetLocalBuffer())};
    for (int i = 0; i < 4; ++i)
        record[3 + i] = reinterpret_cast<uintptr_t>(&locations[i]);
    SPlugInProcessContext context{};
    context.fallbackBuffer = fallback;
    context.hostValue = 9;

    // Only output 1 is connected and both inputs stay empty. Callback B would refuse to run on
    // this; callback A runs, with the host value 9.
    SConnectionRecord out{};
    outputs[0] = &out;
    adaptor.GetWorker().GetCallback()(record, &context);
    EXPECT_EQ(process.hookValues, std::vector<int32_t>{9});
    EXPECT_EQ(out.buffer, buffers[2]);
    EXPECT_EQ(out.frames, 32);
    EXPECT_EQ(locations[2], buffers[2]);

    // Without output 1 there is nothing to run on: the hook count stays at 1 and both outputs go
    // to the fallback buffer.
    outputs[0] = nullptr;
    adaptor.GetWorker().GetCallback()(record, &context);
    EXPECT_EQ(process.hookValues.size(), 1u);
    EXPECT_EQ(locations[2], fallback);
    EXPECT_EQ(locations[3], fallback);
}

TEST(ConnectionTable, ErrorsAndFormats)
{
    SConnectionRecord a{}, b{};
    SConnectionRecord* table[2] = {nullptr, nullptr};
    uint8_t flag = 9;
    // Ports count from 1, so in a table of two, 0 and 3 are out of range. This query answers them
    // with success and a flag of 0, unlike the functions below, which return an error.
    EXPECT_EQ(IsPortFree(0, &flag, table, 2), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(IsPortFree(1, &flag, table, 2), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(IsPortFree(3, &flag, table, 2), 0);
    EXPECT_EQ(flag, 0);
    for (int32_t bad : {0, 3, -1}) {
        EXPECT_EQ(IsPortConnected(bad, &flag, table, 2), -7106);
        EXPECT_EQ(DisconnectPort(bad, table, 2), -7106);
        EXPECT_EQ(ConnectInput(bad, &a, table, 2), -7106);
        EXPECT_EQ(ConnectOutput(bad, &a, table, 2), -7106);
    }
    // Port 1 is in range but empty, which has a code of its own, different from a bad port number.
    EXPECT_EQ(DisconnectPort(1, table, 2), -7107);
    EXPECT_EQ(ConnectInput(1, &a, table, 2), 0);
    // A taken port refuses a second connection and keeps the first; inputs and outputs report this
    // with different codes.
    EXPECT_EQ(ConnectInput(1, &b, table, 2), -7100);
    EXPECT_EQ(table[0], &a);
    EXPECT_EQ(ConnectOutput(1, &b, table, 2), -7101);
    EXPECT_EQ(IsPortConnected(1, &flag, table, 2), 0);
    EXPECT_EQ(flag, 1);
    // Connecting null frees a taken port and is not refused like a second connection.
    EXPECT_EQ(ConnectInput(1, nullptr, table, 2), 0);
    EXPECT_EQ(table[0], nullptr);
    EXPECT_EQ(IsPortConnected(1, nullptr, table, 2), 0);
    // A missing table gives the same code as a bad port number.
    EXPECT_EQ(ConnectInput(1, &a, nullptr, 2), -7106);

    SFicPlugInStemInfo info{};
    // Set beforehand to show that the defaults leave this word as it was.
    info.fWord0 = 42;
    EXPECT_EQ(GetDefaultStemInfo(0, 0, reinterpret_cast<char*>(&info)), 0);
    EXPECT_EQ(info.fWord0, 42);
    EXPECT_EQ(info.fFormatA, 1);
    EXPECT_EQ(info.fFormatB, 2);
    EXPECT_EQ(info.fFormatC, 1);
    EXPECT_EQ(info.fSampleRate, 44100.0f);
    // The defaults must pass the check; each case after this spoils one value and expects a
    // refusal.
    EXPECT_EQ(CheckStemInfo(0, 0, reinterpret_cast<char*>(&info)), 0);
    info.fSampleRate = 0.0f;
    EXPECT_EQ(CheckStemInfo(0, 0, reinterpret_cast<char*>(&info)), -7104);
    // Comparisons with a NaN are false, so a check that only looked for a rate of 0 or less would
    // let it through.
    info.fSampleRate = std::nanf("");
    EXPECT_EQ(CheckStemInfo(0, 0, reinterpret_cast<char*>(&info)), -7104);
    // A usable rate again, so that the refusal can come only from the changed format.
    info.fSampleRate = 48000.0f;
    info.fFormatB = 1;
    EXPECT_EQ(CheckStemInfo(0, 0, reinterpret_cast<char*>(&info)), -7104);
    // The check refuses a null record, while asking for defaults with null succeeds and does
    // nothing.
    EXPECT_EQ(CheckStemInfo(0, 0, nullptr), -7104);
    EXPECT_EQ(GetDefaultStemInfo(0, 0, nullptr), 0);
}
