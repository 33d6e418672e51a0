/*
 * Drives the DSP chip classes, the C exports and the shell callbacks against a register block in
 * memory, so no card is needed. A fake builds a DSP record that leads to this block; a chip is
 * attached to the record, and the exports and callbacks find the chip through the record's client
 * value. The fake port logs the words and commands written and hands back queued words, so a test
 * queues its answers, makes the call and then compares the logs. Tests that rely on the fake port
 * skip when the driver routines are on, since the block is meant to be read without the driver.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "host/library/C321ChipDSP.h"
#include "host/library/CDAEError.h"
#include "host/library/COnyxChipDSP.h"
#include "host/library/CPrestoChipDSP.h"
#include "host/library/DSPCardAccess.h"
#include "host/library/DSPChipFactory.h"
#include "host/library/DSPShellCallbacks.h"
#include "host/library/DSPShellExports.h"
#include "platform/carbon/Events.h"
#include "platform/carbon/Memory.h"
#include "platform/dspcard/HostPort.h"

namespace {

const int32_t kAll = 0xFFFFFF; // -1 as a 24-bit word

// A DSP on a card whose host port is the fake's register block, read without the driver.
struct SFakeDSP
{
    // The card record points at port's block and the DSP record points at card, so an object of
    // this type must stay where it was built: a copy would still refer to the original's card.
    CFakeHostPort port;
    SFicCardRecord card{};
    SFicDSPRecord record{};
    explicit SFakeDSP(int16_t cardType, int16_t position = 0, uint32_t flags = 0)
    {
        card.fType = cardType;
        card.fData = const_cast<uint8_t*>(port.Block());
        record.fCard = &card;
        record.fPosition = position;
        record.fFlags = flags;
    }
    FicDSP dsp() { return &record; }
};

// An Onyx chip, the DSP's object, whose command vector stays busy.
struct SStuckOnyx : SFakeDSP
{
    COnyxChipDSP chip;
    // Keeps the outcome of the attach, because an ASSERT macro returns from its function and
    // cannot be used in a constructor; the tests assert on this flag first.
    bool attached;
    SStuckOnyx() : SFakeDSP(21)
    {
        port.SetOnyxLayout(true);
        attached = chip.AttachToDSP(dsp()) == 0;
        record.fClientValue = &chip;
        // The order matters: the chip attaches while the port still works, then the log is
        // emptied, and only then is the vector jammed. An empty log later shows that the call
        // under test wrote nothing.
        port.commands.clear();
        port.SetCommandStuck(true);
    }
};

class DSPChip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (IsDSIShellSupportOn())
            GTEST_SKIP() << "the driver routines are on";
        ASSERT_EQ(object.AttachToDSP(fake.dsp()), 0);
        fake.port.written.clear();
        fake.port.commands.clear();
    }
    std::vector<int32_t> Written() const { return fake.port.written; }

    // Declared before object and therefore destroyed after it: the record the chip is attached to
    // outlives the chip.
    SFakeDSP fake{18};
    CProcessDSP object;
};

} // namespace

TEST_F(DSPChip, MessagesCarryTheirWords)
{
    // Added to the last argument of an attach and to the address and range values: 5 goes out as
    // 0xFFC5. A detach is given no such argument and sends 63 + base = 0xFFFF in that place.
    const int32_t base = 0xFFC0;
    const struct
    {
        const char* name;
        std::function<int16_t(CProcessDSP&)> send;
        std::vector<int32_t> words;
    } cases[] = {
        {"attach input", [](CProcessDSP& o) { return o.SendAttachInputMessage(2, 3, 4, 5); }, {1, 2, 3, 4, 5 + base}},
        {"attach output", [](CProcessDSP& o) { return o.SendAttachOutputMessage(2, 3, 4, 5); }, {2, 2, 3, 4, 5 + base}},
        {"detach input", [](CProcessDSP& o) { return o.SendDetachInputMessage(1, 2, 3); }, {1, 1, 2, 3, 63 + base}},
        {"detach output", [](CProcessDSP& o) { return o.SendDetachOutputMessage(1, 2, 3); }, {2, 1, 2, 3, 63 + base}},
        {"state A", [](CProcessDSP& o) { return o.SendStateMessageA(7, 8, 9); }, {3, 7, 8, 9}},
        {"state B", [](CProcessDSP& o) { return o.SendStateMessageB(7, 8, 9); }, {4, 7, 8, 9}},
        {"flag A", [](CProcessDSP& o) { return o.SendFlagMessageA(1, 2, true); }, {6, 1, 2, kAll}},
        {"flag B", [](CProcessDSP& o) { return o.SendFlagMessageB(1, 2, false); }, {7, 1, 2, 0}},
        {"address", [](CProcessDSP& o) { return o.SetDSPAddress(0x10); }, {7, kAll, kAll, 0x10 + base}},
        {"range", [](CProcessDSP& o) { return o.SetDSPRange(1, 2); }, {8, kAll, kAll, 1 + base, 2 + base}},
        {"reset", [](CProcessDSP& o) { return o.ResetDSPCode(); }, {14, kAll, kAll}},
    };
    for (const auto& c : cases) {
        fake.port.written.clear();
        fake.port.commands.clear();
        EXPECT_EQ(c.send(object), 0) << c.name;
        EXPECT_EQ(Written(), c.words) << c.name;
        // One host command: 0x80 + the message command 13 + the vector base 18.
        EXPECT_EQ(fake.port.commands, std::vector<uint8_t>{0x80 + 13 + 18}) << c.name;
        EXPECT_FALSE(object.IsBusy()) << c.name;
    }
    // The range case of the table left 1 and 2 behind, and the later reset did not drop them. They
    // come back without the base that was added on the way out.
    int32_t first = 0, second = 0;
    object.GetDSPRange(&first, &second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST_F(DSPChip, MessagesThatReadAnswers)
{
    // Answers have to be queued before the call, because the read happens inside it. One ping
    // writes its three words twice and gives two host commands, but a single queued word is
    // enough.
    fake.port.QueueWords({42});
    EXPECT_EQ(object.PingDSPCode(), 42);
    EXPECT_EQ(Written(), (std::vector<int32_t>{0, kAll, kAll, 0, kAll, kAll}));
    EXPECT_EQ(fake.port.commands.size(), 2u);

    fake.port.written.clear();
    fake.port.QueueWords({0xFFFFFB});
    EXPECT_EQ(object.QueryDSPValue(3, 4), -5); // sign-extended
    EXPECT_EQ(Written(), (std::vector<int32_t>{13, 3, 4}));

    fake.port.written.clear();
    // A 32-bit value travels as two words, high byte first: (0x12 << 24) | 0x345678 = 0x12345678.
    fake.port.QueueWords({0x12, 0x345678});
    int32_t time = 0;
    EXPECT_EQ(object.GetCurrentTimeOfDay(&time), 0);
    EXPECT_EQ(time, 0x12345678);

    fake.port.written.clear();
    fake.port.QueueWords({0});
    EXPECT_EQ(object.SetDSPTime(0x12345678, 5, 6), 0);
    // Message 11 carries the third argument before the second, then the time split into 0x12 and
    // 0x345678. Message 12 follows to ask for the state, and its answer 0 lets the call succeed.
    EXPECT_EQ(Written(), (std::vector<int32_t>{11, kAll, kAll, 6, 5, 0x12, 0x345678, 12, kAll, kAll}));
    fake.port.QueueWords({kAll}); // the state reads -1: the time was refused
    EXPECT_EQ(object.SetDSPTime(1, 2, 3), -7433);

    fake.port.QueueWords({0x01, 0x000002});
    int32_t exchanged = 0;
    EXPECT_EQ(object.ExchangeDSPFlag(true, 4, 5, &exchanged), 0);
    EXPECT_EQ(exchanged, 0x01000002);
    EXPECT_EQ(object.ExchangeDSPFlag(true, 4, -1, &exchanged), 1); // no message
}

TEST_F(DSPChip, StateDataChecksItsMemory)
{
    EXPECT_EQ(object.SetStateData(nullptr, 2, nullptr, 0, 1, 2, 3, 4, 5), -108);
    EXPECT_STREQ(LastDebugString(), "CProcessDSP::SetStateData anXStateMem == NULL.");
    // Counts are in 4-byte words: 8 bytes hold two X words, so asking for 3 needs 12 bytes and is
    // refused, while the 4 bytes of y cover its single word.
    Handle x = NewHandle(8);
    Handle y = NewHandle(4);
    EXPECT_EQ(object.SetStateData(x, 3, y, 1, 1, 2, 3, 4, 5), -108);
    EXPECT_STREQ(LastDebugString(), "CProcessDSP::SetStateData anXStateMem valid, but too small!");
    EXPECT_EQ(object.SetStateData(x, 2, nullptr, 1, 1, 2, 3, 4, 5), -108); // Y memory checked as well
    // The refusals came before the first write, so no partial message is left on the port.
    EXPECT_TRUE(Written().empty());
    const int32_t xs[2] = {10, 20}, ys[1] = {30};
    std::memcpy(*x, xs, sizeof xs);
    std::memcpy(*y, ys, sizeof ys);
    EXPECT_EQ(object.SetStateData(x, 2, y, 1, 100, 200, 300, 400, 500), 0);
    // After the code 9 come the last two numbers and 300, then the X block (count 2, 200, the
    // words 10 and 20) and the Y block (count 1, 100, the word 30).
    EXPECT_EQ(Written(), (std::vector<int32_t>{9, 400, 500, 300, 2, 200, 10, 20, 1, 100, 30}));
    DisposeHandle(x);
    DisposeHandle(y);
}

TEST_F(DSPChip, PollingTimesOutInsteadOfWriting)
{
    fake.port.SetTransmitterStuck(true);
    // The wait for the transmitter fails before a word is written, so the message ends with -7218,
    // no command follows, and the access is left again.
    EXPECT_EQ(object.SendStateMessageA(1, 2, 3), -7218);
    EXPECT_TRUE(fake.port.commands.empty());
    EXPECT_TRUE(Written().empty());
    EXPECT_FALSE(object.IsBusy());
    fake.port.SetTransmitterStuck(false);
    fake.port.SetCommandStuck(true);
    EXPECT_EQ(object.DoHostCommand(1), -7218);
    EXPECT_TRUE(fake.port.commands.empty());
    fake.port.SetCommandStuck(false);
    // The word 0xFFFFFF also reads as -1 after sign extension, so a caller cannot tell it from a
    // time-out by the value.
    EXPECT_EQ(object.GetLoLong(), -1); // nothing ever arrives
}

TEST_F(DSPChip, ExportedHostPortFunctions)
{
    fake.record.fClientValue = &object;
    CDSPSendLoLong(fake.dsp(), 0x12345678);
    EXPECT_EQ(Written(), std::vector<int32_t>{0x345678});
    fake.port.QueueWords({0x800001});
    EXPECT_EQ(CDSPGetLoLong(fake.dsp()), int32_t(0xFF800001));
    CDSPDoHostCommand(fake.dsp(), 2);
    EXPECT_EQ(fake.port.commands, std::vector<uint8_t>{0x80 + 2 + 18});
    // Without a chip the read answers 0, unlike the -1 of a chip whose port stays empty.
    fake.record.fClientValue = nullptr;
    EXPECT_EQ(CDSPGetLoLong(fake.dsp()), 0);
    EXPECT_EQ(CDSPGetLoLong(nullptr), 0);
}

namespace {

// A chip whose host port throws: a command throws what raise throws (an Onyx chip's time-out unless a test sets
// another), a read the time-out, a write anything else. It counts the accesses it enters and leaves.
class CThrowingPortDSP : public CProcessDSP
{
public:
    int16_t DoHostCommand(int16_t) override
    {
        raise();
        return 0;
    }
    int32_t GetLoLong() override { throw CTimedOutException(); }
    int16_t SendLoLong(int32_t) override { throw std::runtime_error("port gone"); }
    // Counts first and then calls the base method, so the real access bookkeeping behind IsBusy
    // still runs. After a call, left has to equal entered, nested accesses included.
    int16_t EnterAccess() override
    {
        ++entered;
        return CProcessDSP::EnterAccess();
    }
    void LeaveAccess() override
    {
        ++left;
        CProcessDSP::LeaveAccess();
    }

    std::function<void()> raise = [] { throw CTimedOutException(); };
    int entered = 0;
    int left = 0;
};

} // namespace

// The host's DSP runtime calls the exports from C: what the chip throws stops there, and the read answers -1 as a
// port that stays empty does.
TEST(DSPShellExportsOnAChip, NothingThrownCrossesTheExports)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    SFakeDSP fake(18);
    CThrowingPortDSP probe;
    fake.record.fClientValue = &probe;
    EXPECT_NO_THROW(CDSPDoHostCommand(fake.dsp(), 1));
    int32_t word = 0;
    EXPECT_NO_THROW(word = CDSPGetLoLong(fake.dsp()));
    EXPECT_EQ(word, -1);
    EXPECT_NO_THROW(CDSPSendLoLong(fake.dsp(), 5));

    // An Onyx chip whose command vector stays busy: the command is not written and the host hears nothing.
    SStuckOnyx onyx;
    ASSERT_TRUE(onyx.attached);
    EXPECT_NO_THROW(CDSPDoHostCommand(onyx.dsp(), 1));
    EXPECT_TRUE(onyx.port.commands.empty());
    onyx.port.SetCommandStuck(false);
    CDSPDoHostCommand(onyx.dsp(), 1);
    EXPECT_EQ(onyx.port.commands, std::vector<uint8_t>{(1 + 58) * 2 + 1});
}

// A command that throws inside an access leaves the access: the DSP is neither marked busy nor held afterwards.
TEST(DSPChipAccess, AThrowLeavesTheAccessItEntered)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    SFakeDSP fake(18);
    CThrowingPortDSP probe;
    ASSERT_EQ(probe.AttachToDSP(fake.dsp()), 0);
    // Four bytes are exactly the one X word asked for below, so the memory check passes and the
    // call gets as far as the throwing command. Y may be null because its count is 0.
    Handle x = NewHandle(4);
    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"shell init", [&] { probe.InitShell(); }},
        {"shell start", [&] { probe.StartShell(); }},
        {"a message", [&] { probe.SendStateMessageA(1, 2, 3); }},
        {"state data, a message inside its own access", [&] { probe.SetStateData(x, 1, nullptr, 0, 1, 2, 3, 4, 5); }},
    };
    for (const auto& c : cases) {
        probe.entered = probe.left = 0;
        EXPECT_THROW(c.call(), CTimedOutException) << c.what;
        // At least one entry is required; otherwise 0 == 0 would pass below without any access
        // having been made.
        EXPECT_GT(probe.entered, 0) << c.what;
        EXPECT_EQ(probe.left, probe.entered) << c.what;
        EXPECT_FALSE(probe.IsBusy()) << c.what;
    }
    DisposeHandle(x);
}

TEST(DSPChipFactory, ChipByCard)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    // The two type 28 fakes differ in position and flags alone, and these lead to CPrestoChipDSP
    // for one and C321ChipDSP for the other.
    SFakeDSP plain(18), onyx(21), presto(26), presto28(28, 2), notPresto(28, 3, 1u << 9), unknown(40);
    // The caller owns what the factory returns. typeid on the dereferenced pointer compares the
    // exact dynamic type, where a dynamic_cast would also accept a derived class.
    std::unique_ptr<CProcessDSP> a(GetNewCProcessDSP(plain.dsp()));
    EXPECT_EQ(typeid(*a), typeid(CProcessDSP));
    std::unique_ptr<CProcessDSP> b(GetNewCProcessDSP(onyx.dsp()));
    EXPECT_EQ(typeid(*b), typeid(COnyxChipDSP));
    std::unique_ptr<CProcessDSP> c(GetNewCProcessDSP(presto.dsp()));
    EXPECT_EQ(typeid(*c), typeid(CPrestoChipDSP));
    EXPECT_EQ(c->GetMessageBase(), 0x801800);
    std::unique_ptr<CProcessDSP> d(GetNewCProcessDSP(presto28.dsp()));
    EXPECT_EQ(typeid(*d), typeid(CPrestoChipDSP));
    std::unique_ptr<CProcessDSP> e(GetNewCProcessDSP(notPresto.dsp()));
    EXPECT_EQ(typeid(*e), typeid(C321ChipDSP));
    EXPECT_EQ(e->GetVectorBase(), 58);
    // A card of another type is not supported: the host is told so, not "unexpected".
    try {
        GetNewCProcessDSP(unknown.dsp());
        ADD_FAILURE();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.Code(), -7000);
    }
}

TEST(DSPChipOnyx, CommandsAndWordsThroughTheDataRegister)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    SFakeDSP fake(21);
    fake.port.SetOnyxLayout(true);
    COnyxChipDSP object;
    ASSERT_EQ(object.AttachToDSP(fake.dsp()), 0);
    EXPECT_EQ(object.SendAttachInputMessage(1, 2, 3, 5), 0);
    // The message command is 13 as before, but the formula differs: (13 + 58) * 2 + 1 = 143,
    // against 0x80 + 13 + 18 = 159 on the plain chip.
    EXPECT_EQ(fake.port.commands, std::vector<uint8_t>{(13 + 58) * 2 + 1});
    // The last argument 5 goes out as 0x8001C5, that is with 0x8001C0 added where the plain chip
    // adds 0xFFC0.
    EXPECT_EQ(fake.port.written, (std::vector<int32_t>{1, 1, 2, 3, 0x8001C5}));
    fake.port.QueueWords({0x800000});
    EXPECT_EQ(object.GetLoLong(), int32_t(0xFF800000));
    EXPECT_EQ(object.SetLeftRightBit(1), 0);
    // A command the chip never takes ends with the time-out code of the status waits.
    fake.port.SetCommandStuck(true);
    try {
        object.DoHostCommand(1);
        ADD_FAILURE();
    } catch (const CDAEError& error) {
        EXPECT_EQ(error.Code(), -7218);
    }
}

namespace {

// A chip object that records the shell services it is asked for.
class CProbeDSP : public CProcessDSP
{
public:
    int16_t GetXWord(int32_t address, int32_t* value) override
    {
        calls.push_back("x" + std::to_string(address));
        *value = 99;
        return 0;
    }
    int16_t InitShell() override
    {
        calls.push_back("init");
        return 0;
    }
    int16_t PauseShell() override
    {
        calls.push_back("pause");
        return 0;
    }
    int16_t GetDSPCodeInfo(int16_t, void*) override { throw std::runtime_error("no info"); }
    std::vector<std::string> calls;
};

} // namespace

TEST(DSPShellCallbacks, RoutinesBySelector)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    // 255 and 274 lie just outside the range 256 to 273; there the lookup answers null rather than
    // some default routine.
    EXPECT_EQ(DSPRoutineForSelector(255), nullptr);
    EXPECT_EQ(DSPRoutineForSelector(274), nullptr);
    for (int16_t s = 256; s <= 273; ++s)
        EXPECT_NE(DSPRoutineForSelector(s), nullptr) << s;

    SFakeDSP fake(18);
    // One lookup serves routines of different signatures, so the caller must cast to the type that
    // belongs to the selector; calling through a wrong one is undefined behaviour.
    auto getX = reinterpret_cast<DSPWordRoutine>(DSPRoutineForSelector(256));
    int32_t value = 0;
    EXPECT_EQ(getX(fake.dsp(), 5, &value), 0); // no object: the lookup's answer, nothing called
    EXPECT_EQ(value, 0);

    CProbeDSP probe;
    fake.record.fClientValue = &probe;
    EXPECT_EQ(getX(fake.dsp(), 5, &value), 0);
    EXPECT_EQ(value, 99);
    EXPECT_EQ(reinterpret_cast<DSPPlainRoutine>(DSPRoutineForSelector(266))(fake.dsp()), 0);
    EXPECT_EQ(reinterpret_cast<DSPPlainRoutine>(DSPRoutineForSelector(268))(fake.dsp()), 0);
    // The order shows that 266 reached InitShell and 268 reached PauseShell. The first getX call
    // is absent because no chip was linked yet.
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"x5", "init", "pause"}));
    auto info = reinterpret_cast<DSPCodeInfoRoutine>(DSPRoutineForSelector(273));
    EXPECT_EQ(info(fake.dsp(), 1, nullptr), -1); // anything thrown
}

// The host's DSP runtime calls the shell routines from C: what the chip throws reaches it as the code a group call
// would answer, and the chip's access is left.
TEST(DSPShellCallbacks, AThrowReachesTheHostAsItsCode)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    SFakeDSP fake(18);
    CThrowingPortDSP probe;
    ASSERT_EQ(probe.AttachToDSP(fake.dsp()), 0);
    fake.record.fClientValue = &probe;
    const struct
    {
        const char* what;
        std::function<void()> raise;
        int32_t code;
    } cases[] = {
        {"a command that timed out", [] { throw CTimedOutException(); }, -7218},
        {"out of memory", [] { throw std::bad_alloc(); }, -9006},
        {"anything else", [] { throw std::runtime_error("port gone"); }, -7401},
    };
    for (const auto& c : cases) {
        probe.raise = c.raise;
        for (int16_t selector : {266, 267}) {
            auto routine = reinterpret_cast<DSPPlainRoutine>(DSPRoutineForSelector(selector));
            probe.entered = probe.left = 0;
            // Starts at 0, the success value, so an exception that escaped would leave an answer
            // that no row accepts.
            int32_t answer = 0;
            EXPECT_NO_THROW(answer = routine(fake.dsp())) << c.what << ", selector " << selector;
            EXPECT_EQ(answer, c.code) << c.what << ", selector " << selector;
            EXPECT_EQ(probe.left, probe.entered) << c.what << ", selector " << selector;
            EXPECT_FALSE(probe.IsBusy()) << c.what << ", selector " << selector;
        }
    }

    // An Onyx chip whose command vector stays busy: the shell is not initialised and the host hears the time-out.
    SStuckOnyx onyx;
    ASSERT_TRUE(onyx.attached);
    auto init = reinterpret_cast<DSPPlainRoutine>(DSPRoutineForSelector(266));
    int32_t answer = 0;
    EXPECT_NO_THROW(answer = init(onyx.dsp()));
    EXPECT_EQ(answer, -7218);
    EXPECT_TRUE(onyx.port.commands.empty());
    EXPECT_FALSE(onyx.chip.IsBusy());
    onyx.port.SetCommandStuck(false);
    EXPECT_EQ(init(onyx.dsp()), 0);
    // Initialising the shell sends command 0: (0 + 58) * 2 + 1 = 117.
    EXPECT_EQ(onyx.port.commands, std::vector<uint8_t>{58 * 2 + 1});
}

TEST(DSPShellCallbacks, DispatcherAnswersLookupsOnly)
{
    // Packed layout: the kind sits at byte 4 and the routine pointer at byte 10, which is not a
    // multiple of the pointer size, hence memcpy instead of a struct or a cast.
    unsigned char record[24] = {0};
    const int32_t one = 1;
    int32_t kind = kDispatchRoutineLookup;
    void* routine = reinterpret_cast<void*>(&DSPRoutineForSelector);
    std::memcpy(record, &one, 4);
    std::memcpy(record + 4, &kind, 4);
    std::memcpy(record + 10, &routine, sizeof routine);
    EXPECT_EQ(Dispatcher(record), reinterpret_cast<uintptr_t>(routine));
    kind = kDispatchBeforeShellInit;
    std::memcpy(record + 4, &kind, 4);
    EXPECT_EQ(Dispatcher(record), 0u);
    EXPECT_EQ(Dispatcher(nullptr), 0u);
}

namespace {

// An Onyx chip that records the memory changes it is asked for.
class CProbeOnyx : public COnyxChipDSP
{
public:
    int16_t ChangeXBits(int32_t a, int32_t m, int32_t b) override { return Note('X', a, m, b); }
    int16_t ChangeYBits(int32_t a, int32_t m, int32_t b) override { return Note('Y', a, m, b); }
    int16_t ChangePBits(int32_t a, int32_t m, int32_t b) override { return Note('P', a, m, b); }
    int16_t Note(char space, int32_t a, int32_t m, int32_t b)
    {
        changes.push_back(
            std::string(1, space) + std::to_string(a) + "," + std::to_string(m) + "," + std::to_string(b));
        return 0;
    }
    std::vector<std::string> changes;
};

} // namespace

TEST(DSPChipOnyx, MemoryBitsAndHostFlags)
{
    if (IsDSIShellSupportOn())
        GTEST_SKIP() << "the driver routines are on";
    SFakeDSP fake(21);
    fake.port.SetOnyxLayout(true);
    CProbeOnyx object;
    ASSERT_EQ(object.AttachToDSP(fake.dsp()), 0);
    EXPECT_EQ(object.SetMemoryBits(0, 5, 3), 0);
    EXPECT_EQ(object.WriteMemoryBits(1, 6, 4), 0);
    EXPECT_EQ(object.ClearMemoryBits(2, 7, 5), 0);
    EXPECT_EQ(object.SetMemoryBits(3, 7, 5), -50);
    // Setting passes the bits as b with m 0, clearing passes them as m with b 0, and writing
    // passes m -1 and the value as b. Space 3 was refused with -50 before a change was asked for,
    // so three entries remain.
    EXPECT_EQ(object.changes, (std::vector<std::string>{"X5,0,3", "Y6,-1,4", "P7,5,0"}));
    EXPECT_EQ(object.SetHostFlag(16), 0);
    EXPECT_EQ(fake.port.Read8(kHostPortInterruptControl) & 16, 16);
    EXPECT_EQ(object.ClearHostFlag(16), 0);
    EXPECT_EQ(fake.port.Read8(kHostPortInterruptControl) & 16, 0);
    EXPECT_EQ(object.SetHostFlag(3), -50);
    EXPECT_FALSE(object.TestHostFlag(8));
}
