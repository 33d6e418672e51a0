/*
 * Checks what CProcessGroupInterface does by itself, through a subclass that adds little more than
 * a lock counter. The tests cover stored settings, default answers, the forms that unpack a record
 * and forward to a plain method, and the calls back to the host. For those calls the group fills a
 * record, passes it in a handle with a selector, and returns the procedure's answer;
 * RecordingCallback copies each record into the log that gLog points to. The callback and
 * HostCallLockLevel are shared by all groups, so tests must not rely on values left by another.
 */
#include <gtest/gtest.h>

#include "host/library/CProcessGroupInterface.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/tests/StandInFrameworks.h"
#include "platform/carbon/Memory.h"

#include <cstring>
#include <vector>

namespace {

// The interface with its defaults only.
class CDefaultGroup : public CProcessGroupInterface
{
public:
    int32_t GetTypeIDs(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    // Both lock methods return the depth after the call: the first EnterLock gives 1 and its
    // LeaveLock gives 0.
    int32_t EnterLock() override { return ++nesting; }
    int32_t LeaveLock() override { return --nesting; }
    int32_t nesting = 0;
};

// Entry i of selectors and entry i of records belong to the same call. The answer is returned to
// the group for every selector.
struct SCallbackLog
{
    std::vector<int16_t> selectors;
    std::vector<std::vector<unsigned char>> records;
    int16_t answer = 0;
};
// The callback is a plain function with no argument for the test's state, so it finds the log
// here. The pointer is null outside a running test.
SCallbackLog* gLog = nullptr;

// Stands in for the host's procedure. The record arrives as a handle, a pointer to a pointer, and
// its bytes are copied so that tests can read them after the call has returned.
int16_t RecordingCallback(int16_t selector, ComponentRecord* component, char** record)
{
    EXPECT_EQ(component, nullptr);
    gLog->selectors.push_back(selector);
    const auto* bytes = reinterpret_cast<const unsigned char*>(*record);
    gLog->records.emplace_back(bytes, bytes + GetHandleSize(record));
    // Only the plain request gets values written back. Its record carries the addresses of the
    // caller's two variables as integers, hence the casts.
    if (selector == kFicCallbackRequestValues) {
        SFicRequestValuesRecord r;
        std::memcpy(&r, *record, sizeof r);
        *reinterpret_cast<int32_t*>(r.fOutA) = 11;
        *reinterpret_cast<int32_t*>(r.fOutB) = 22;
    }
    return gLog->answer;
}

class GroupInterface : public ::testing::Test
{
protected:
    void SetUp() override { gLog = &log; }
    // The callback outlives the group, so it is removed before gLog becomes null. A later call
    // would otherwise write through a null pointer.
    void TearDown() override
    {
        group.SetHostCallback(nullptr);
        gLog = nullptr;
    }
    CDefaultGroup group;
    SCallbackLog log;
};

// The length byte goes through uint8_t because char may be signed: a length of 200 would otherwise
// read as -56 and turn into a huge size.
std::string PascalText(const char* p)
{
    return std::string(p + 1, size_t(uint8_t(p[0])));
}

} // namespace

TEST_F(GroupInterface, StoredSettingsStartWithTheirDefaults)
{
    // The level is global, but the fixture builds a new group for every test, which sets it back
    // to 99.
    EXPECT_EQ(HostCallLockLevel, 99);
    EXPECT_EQ(group.GetSampleRate(), 44100);
    EXPECT_EQ(group.GetHostStateByte(), 5);
    EXPECT_EQ(group.GetHostStateWord(), 0);
    // The first field becomes the state byte and the third the state word. The byte is signed, so
    // -3 must survive.
    SFicTimeCodeInfo info{-3, 0, 123456};
    EXPECT_EQ(group.SetHostState(&info), 0);
    EXPECT_EQ(group.GetHostStateByte(), -3);
    EXPECT_EQ(group.GetHostStateWord(), 123456);
    EXPECT_EQ(group.SetHostState(nullptr), 0); // a missing record changes nothing
    EXPECT_EQ(group.GetHostStateWord(), 123456);
    EXPECT_EQ(group.SetSampleRate(48000), 0);
    EXPECT_EQ(group.GetSampleRate(), 48000);
    EXPECT_EQ(group.SetLockingEnabled(0), 0);
    EXPECT_EQ(HostCallLockLevel, 0);
    CDefaultGroup another; // constructing a group's interface resets the level
    EXPECT_EQ(HostCallLockLevel, 99);
}

// The maximum counts characters without the length byte: 3 gives the bytes 3, 'O', 't', 'h'. A
// larger maximum does not pad the name, and a negative one counts as 0.
TEST_F(GroupInterface, NameIsOtherCutToLength)
{
    char name[16];
    struct
    {
        int32_t max;
        const char* expected;
    } cases[] = {{3, "Oth"}, {0, ""}, {5, "Other"}, {31, "Other"}, {-4, ""}};
    for (const auto& c : cases) {
        // Filled with 'x' so that a length byte left unwritten cannot pass for an empty name.
        std::memset(name, 'x', sizeof name);
        EXPECT_EQ(group.GetName(c.max, name), 0);
        EXPECT_EQ(PascalText(name), c.expected);
    }
    EXPECT_EQ(group.GetName(5, nullptr), 0);
}

// Tests both edges of the two accepted ranges, 0 to 173 and 0xFFFA to 0xFFFF. Negative selectors
// are taken as unsigned 16-bit values, so -6 is 65536 - 6 = 65530 and is the lowest of the upper
// range.
TEST_F(GroupInterface, SupportedSelectors)
{
    EXPECT_TRUE(group.IsSelectorSupported(0));
    EXPECT_TRUE(group.IsSelectorSupported(173));
    EXPECT_FALSE(group.IsSelectorSupported(174));
    EXPECT_TRUE(group.IsSelectorSupported(-1)); // 0xFFFF
    EXPECT_TRUE(group.IsSelectorSupported(-6)); // 0xFFFA
    EXPECT_FALSE(group.IsSelectorSupported(-7)); // 0xFFF9
}

TEST_F(GroupInterface, FeatureQueryAndDefaultOuts)
{
    // The outs start at 9, a value no answer uses, to show which of them a call writes.
    int32_t out = 9;
    uint32_t second = 9;
    EXPECT_EQ(group.QueryGroupFeature(21, &out, 1, &second), 0);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(second, 27u);
    out = 9;
    second = 9;
    EXPECT_EQ(group.QueryGroupFeature(21, &out, 0, &second), 0);
    EXPECT_EQ(out, 0);
    // With 0 as the third argument the second out is left alone; with 1 it received 27.
    EXPECT_EQ(second, 9u);

    SFicPlugInStemFormats formats{1, 2, 3};
    EXPECT_EQ(group.GetPlugInSpecRecord(0, 0, &formats), -7110);
    // The record is filled with -100 even though the call returns an error. CompareChunk below
    // does likewise: it answers -9007 and still sets its flag to 0.
    EXPECT_EQ(formats.fInputFormat, -100);
    EXPECT_EQ(formats.fExtra, -100);
    EXPECT_EQ(group.GetPlugInSpecRecord(0, 0, nullptr), -7110);

    uint8_t flag = 7;
    EXPECT_EQ(group.IsInputFree(0, 1, 1, &flag), 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(group.CompareChunk(0, 1, nullptr, &flag), -9007);
    EXPECT_EQ(flag, 0);
    int32_t aux = 0;
    EXPECT_EQ(group.GetControlAuxC(0, 1, 1, &aux), 0);
    EXPECT_EQ(aux, 1);
    EXPECT_EQ(group.AnswerSelector156(0, 1, 0, 0, 0, &aux), -7304);
    EXPECT_EQ(group.GroupAnswerNotSupported(), -7102);
    EXPECT_EQ(group.GetDSPInfo(nullptr, 0, nullptr), -7000);
    // Out parameters the host leaves null are not written.
    EXPECT_EQ(group.GetNumControls(0, 1, nullptr), 0);
    EXPECT_EQ(group.GetControlViewState(0, 1, 1, nullptr, nullptr), 0);
}

// The spy overrides the plain methods and notes the arguments that reach it. Its results 5, 6 and
// 7 differ, so each check also shows that the right method was called and its result passed back.
TEST_F(GroupInterface, SpecifierFormsUnpackTheirRecords)
{
    struct CSpy : CDefaultGroup
    {
        int32_t ControlValueToDisplayText(uint32_t t, int32_t p, int32_t c, int32_t v, char*, int32_t w) override
        {
            seen = {int32_t(t), p, c, v, w};
            return 5;
        }
        int32_t GetPlugInSpecForStems(SFicPlugInSpec*, int32_t v, int32_t a, int32_t b, int32_t c, int32_t d) override
        {
            seen = {v, a, b, c, d};
            return 6;
        }
        int32_t AnswerSelector96(uint32_t t, int32_t p, int16_t a, int16_t b, int16_t c, int16_t*) override
        {
            seen = {int32_t(t), p, a, b, c};
            return 7;
        }
        std::vector<int32_t> seen;
    } spy;
    SFicControlSpecifier control{0x41424344, 2, 3};
    EXPECT_EQ(spy.ControlValueToDisplayTextBySpecifier(&control, 77, nullptr, 8), 5);
    EXPECT_EQ(spy.seen, (std::vector<int32_t>{0x41424344, 2, 3, 77, 8}));
    SFicStemSpecifier first{10, 11}, second{20, 21};
    EXPECT_EQ(spy.GetPlugInSpecForStemSpecifiers(nullptr, 1, &first, &second), 6);
    // The order changes on the way: the second fields of both specifiers come first, 11 and 21,
    // then the first fields, 10 and 20.
    EXPECT_EQ(spy.seen, (std::vector<int32_t>{1, 11, 21, 10, 20}));
    SFicParamSpecifier param{1, 2, -3, 4, -5};
    EXPECT_EQ(spy.AnswerSelector96BySpecifier(&param, nullptr), 7);
    // The negative values show that the 16-bit fields keep their sign.
    EXPECT_EQ(spy.seen, (std::vector<int32_t>{1, 2, -3, 4, -5}));
    // A missing specifier gives -9013. A null spec record is different: the call above passed one
    // and it was forwarded.
    EXPECT_EQ(spy.ControlValueToDisplayTextBySpecifier(nullptr, 0, nullptr, 0), -9013);
    EXPECT_EQ(spy.AnswerSelector96BySpecifier(nullptr, nullptr), -9013);
    EXPECT_EQ(spy.GetPlugInSpecForStemSpecifiers(nullptr, 1, nullptr, &second), -9013);
}

// With no procedure set each call answers -7175. The value request also zeroes both outs, so the
// caller does not go on with the old 5 and 6.
TEST_F(GroupInterface, HostCallbacksWithoutProcedure)
{
    int32_t a = 5, b = 6;
    EXPECT_EQ(group.RequestHostValues(&a, &b, 1, 2, 3, 4), -7175);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(group.NotifyHostPair(1, 2), -7175);
    EXPECT_EQ(group.NotifyHostQuad(1, 2, 3, 4), -7175);
    EXPECT_EQ(group.QueryHostValue(1, nullptr), -7175);
    EXPECT_TRUE(log.selectors.empty());
}

TEST_F(GroupInterface, HostCallbackRecords)
{
    EXPECT_EQ(group.SetHostCallbackFromHost(&RecordingCallback), 0);
    EXPECT_EQ(CProcessGroupInterface::GetHostCallback(), &RecordingCallback);
    // Only the address of marker matters. It must turn up unchanged as the context in the records.
    int marker = 0;
    group.SetHostContext(&marker);

    int32_t a = 0, b = 0;
    EXPECT_EQ(group.RequestHostValues(&a, &b, 1, 2, 3, 4), 0);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 22);
    // From here on the host's answer is -5, and every call must return it as it is.
    log.answer = -5;
    EXPECT_EQ(group.NotifyHostPair(7, 8), -5);
    EXPECT_EQ(group.NotifyHostQuad(1, 2, 3, 4), -5);
    EXPECT_EQ(group.NotifyHostPairB(1, 2), -5);
    EXPECT_EQ(group.NotifyHostTriple(1, 2, 3), -5);
    EXPECT_EQ(group.NotifyHostPairC(1, 2), -5);
    EXPECT_EQ(group.QueryHostValue(9, &a), -5);
    // Without the engine's 'whsf' answer the plain request (10) goes out.
    EXPECT_EQ(log.selectors, (std::vector<int16_t>{10, 11, 12, 14, 19, 20, 15}));

    SFicRequestValuesRecord request;
    // Stops the test if the sizes differ, since the copy below would then read past the logged
    // bytes.
    ASSERT_EQ(log.records[0].size(), sizeof request);
    std::memcpy(&request, log.records[0].data(), sizeof request);
    EXPECT_EQ(request.fContext, reinterpret_cast<uintptr_t>(&marker));
    SFicNotifyPairRecord pair;
    std::memcpy(&pair, log.records[1].data(), sizeof pair);
    EXPECT_EQ(pair.fA, 7);
    EXPECT_EQ(pair.fB, 8);
    EXPECT_EQ(pair.fContext, reinterpret_cast<uintptr_t>(&marker));
    SFicNotifyQuadRecord triple;
    // Index 4 is the fifth call, NotifyHostTriple. It uses the record of the four-value call with
    // the last value set to 0.
    std::memcpy(&triple, log.records[4].data(), sizeof triple);
    EXPECT_EQ(triple.fC, 3);
    EXPECT_EQ(triple.fD, 0);
}

// The depth must be the same after YieldToHost as before, 2 in the first case and 0 in the second,
// or the caller's later LeaveLock calls would not balance. It also returns 0 with no callback set.
TEST_F(GroupInterface, YieldToHostRestoresNesting)
{
    group.EnterLock();
    group.EnterLock();
    EXPECT_EQ(group.YieldToHost(), 0);
    EXPECT_EQ(group.nesting, 2);
    group.LeaveLock();
    group.LeaveLock();
    EXPECT_EQ(group.YieldToHost(), 0);
    EXPECT_EQ(group.nesting, 0);
}

TEST_F(GroupInterface, TDMListsAreNullByDefault)
{
    // Starts as a non-null address that is never followed, so the null below must have been
    // written by the call.
    SFicTDMAutoElem** elements = reinterpret_cast<SFicTDMAutoElem**>(&group);
    EXPECT_EQ(group.GetTDMAutoElements(0, 1, 0, &elements), 0);
    EXPECT_EQ(elements, nullptr);
    void* pointer = &group;
    EXPECT_EQ(group.GetTDMAutoPointer(0, 1, 0, &pointer), 0);
    EXPECT_EQ(pointer, nullptr);
}

// When the engine offers extended requests, the group sends selector 17 in place of 10, and the
// record also carries the four values. The switch is set before the engine is bound.
TEST_F(GroupInterface, ExtendedValueRequestCarriesTheFourValues)
{
    CStandInFramework dae("DAE");
    ASSERT_TRUE(dae.IsLoaded());
    auto setExtended = dae.Get<StandInDAESetExtendedRequestsProc>("StandInDAESetExtendedRequests");
    ASSERT_NE(setExtended, nullptr);
    setExtended(1);
    ASSERT_EQ(BindDAELibrary(), 0);
    group.SetHostCallback(&RecordingCallback);
    int32_t a = 0, b = 0;
    EXPECT_EQ(group.RequestHostValues(&a, &b, 1, 2, 3, 4), 0);
    ASSERT_EQ(log.selectors, (std::vector<int16_t>{17}));
    SFicRequestValuesRecord request;
    std::memcpy(&request, log.records[0].data(), sizeof request);
    EXPECT_EQ(request.fValue1, 1);
    EXPECT_EQ(request.fValue2, 2);
    EXPECT_EQ(request.fValue3, 3);
    EXPECT_EQ(request.fValue4, 4);
    // The callback writes no values for selector 17, so the test compares the address in the
    // record with that of a.
    EXPECT_EQ(request.fOutA, reinterpret_cast<uintptr_t>(&a));
    // This fixture does not unbind libraries, so the test undoes both steps itself.
    // HostCallbackRecords expects the plain selector 10.
    setExtended(0);
    UnbindDAELibrary();
}
