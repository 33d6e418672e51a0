#include <gtest/gtest.h>

#include "host/library/CDAELibAccess.h"
#include "host/library/CDSILibAccess.h"
#include "host/library/CDSPMgrLibAccess.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/tests/StandInFrameworks.h"

#include <string>
#include <vector>

namespace {
class FrameworkBinding : public ::testing::Test
{
protected:
    // Unbinds all three whatever the test did, so an unbind must also be harmless for a library
    // that was not bound. The first test depends on this to find the wrappers unbound.
    void TearDown() override
    {
        UnbindDAELibrary();
        UnbindDSILibrary();
        UnbindDSPMgrLibrary();
    }
};
} // namespace

// The default follows the kind of result: -2812 for a code, 0 for an object, null for a pointer.
// DAEIsAlive is the exception to a negative default and says true.
TEST_F(FrameworkBinding, UnboundWrappersAnswerTheirDefaults)
{
    EXPECT_EQ(DAEDelete(1), -2812);
    EXPECT_EQ(DAEEnterCriticalSection(1), -2812);
    EXPECT_EQ(DAECreateCriticalSection(), 0u);
    EXPECT_EQ(DAENewServer(), 0u);
    EXPECT_EQ(DAEPersonalityDoIdle(), nullptr);
    EXPECT_TRUE(DAEIsAlive());
    EXPECT_EQ(DAEPrepareForConnectionsStatus(), 4);
    EXPECT_EQ(DSIResetDSP(nullptr), -2812);
    EXPECT_FALSE(DSIIsTDM2(nullptr));
    EXPECT_EQ(DSIGetDSPList(), nullptr);
}

TEST_F(FrameworkBinding, EngineBindsOnceAndUnbinds)
{
    ASSERT_EQ(BindDAELibrary(), 0);
    EXPECT_EQ(BindDAELibrary(), 0);
    EXPECT_TRUE(DAEIsAlive());
    EXPECT_EQ(DAEPrepareForConnectionsStatus(), 1);
    const FicSection section = DAECreateCriticalSection();
    ASSERT_NE(section, 0u);
    EXPECT_EQ(DAEEnterCriticalSection(section), 0);
    EXPECT_EQ(DAEEnterCriticalSection(section), 0); // recursive
    // Each enter needs its own leave, so two leaves come before the delete.
    EXPECT_EQ(DAELeaveCriticalSection(section), 0);
    EXPECT_EQ(DAELeaveCriticalSection(section), 0);
    EXPECT_EQ(DAEDeleteCriticalSection(section), 0);
    uintptr_t value = 0;
    EXPECT_NE(DAEGestalt(FicFourCC("hsds"), &value), 0); // token service off
    EXPECT_EQ(DAEGestalt(FicFourCC("pisi"), &value), 0);
    EXPECT_NE(value, 0u);

    EXPECT_EQ(UnbindDAELibrary(), 0);
    // The section number is from the old binding. The wrapper answers -2812 by itself and does not
    // pass it on.
    EXPECT_EQ(DAEDeleteCriticalSection(section), -2812);
    EXPECT_EQ(DAEGestalt(FicFourCC("pisi"), &value), -2812);
    EXPECT_TRUE(DAEIsAlive());
    // The status falls back from the engine's 1 to the unbound default 4.
    EXPECT_EQ(DAEPrepareForConnectionsStatus(), 4);
    EXPECT_EQ(BindDAELibrary(), 0); // binds again after an unbind
}

TEST_F(FrameworkBinding, StartingTheEngineInitialisesTheDriver)
{
    EXPECT_EQ(StartDAELibrary(), 0);
    EXPECT_EQ(InitDSILibrary(), 0);
    // Null is a normal answer here although the driver is running. DSIGetDSPList gives the same
    // when unbound, so callers cannot tell the two apart by it.
    EXPECT_EQ(DSIGetCardList(), nullptr); // no DSP cards
    EXPECT_EQ(DSIGetDSPList(), nullptr);
    EXPECT_EQ(GetDSPManagerObject(), nullptr);
}

TEST_F(FrameworkBinding, MissingDriverRoutinesAnswerNotResolved)
{
    ASSERT_EQ(BindDSILibrary(), 0);
    EXPECT_EQ(DSIResetDSP(nullptr), -2802);
    EXPECT_EQ(DSIDoHostCommand(nullptr, 1, 10), -2802);
    EXPECT_FALSE(DSIIsDSP321(nullptr));
    EXPECT_EQ(DSICreateShell(), nullptr);
    // Without the driver's list routine the transfer goes word by word and stops at the first failure.
    const int32_t words[2] = {1, 2};
    int32_t read[2] = {0, 0};
    EXPECT_EQ(DSIDoHostCommandWithData(nullptr, 5, 1, 2, read, 2, words), -2802);
    EXPECT_EQ(DSIDoHostCommandWithData(nullptr, 5, 0, 2, read, 2, words), -2802);
    EXPECT_EQ(DSIDoHostCommandWhenPortEmpty(nullptr, 5, 10), -2802);
}

TEST_F(FrameworkBinding, DriverInitialisationResultIsPassedOn)
{
    CStandInFramework dsi("DSI");
    ASSERT_TRUE(dsi.IsLoaded());
    auto setInit = dsi.Get<StandInDSISetInitResultProc>("StandInDSISetInitResult");
    ASSERT_NE(setInit, nullptr);
    setInit(-9100);
    EXPECT_EQ(InitDSILibrary(), -9100);
    setInit(0);
    EXPECT_EQ(InitDSILibrary(), 0);
}

// Follows one token through the service: a name is reserved, a listener ties name, type and
// subtype to a task, a matching token is dispatched, and the task fetches it with the listener's
// value. Server, task and listener must exist before the listener can be set up.
TEST_F(FrameworkBinding, TokenServiceRoutesTokensToListeners)
{
    CStandInFramework dae("DAE");
    ASSERT_TRUE(dae.IsLoaded());
    auto setTokens = dae.Get<StandInDAESetTokenServiceProc>("StandInDAESetTokenService");
    ASSERT_NE(setTokens, nullptr);
    // Switched on before the library is bound, and off again at the end because another test
    // expects the 'hsds' query to fail.
    setTokens(1);
    ASSERT_EQ(BindDAELibrary(), 0);
    uintptr_t value = 0;
    EXPECT_EQ(DAEGestalt(FicFourCC("hsds"), &value), 0);

    const FicObject server = DAENewServer();
    const FicObject task = DAENewObject(server, DAEFindStandardType(server, 57));
    const FicObject listener = DAENewObject(server, DAEFindStandardType(server, 56));
    uint32_t name = 0;
    ASSERT_EQ(DAESDSReserveName(0, "Plug/Inst1", &name), 0);
    EXPECT_EQ(DAESDSSetListenerName(listener, name, 0), 0);
    EXPECT_EQ(DAESDSSetListenerType(listener, FicFourCC("SETV")), 0);
    EXPECT_EQ(DAESDSSetListenerSubType(listener, FicFourCC("CHIL")), 0);
    EXPECT_EQ(DAESDSSetListenerTaskVal(listener, 1234), 0);
    EXPECT_EQ(DAESDSSetListenerTask(listener, task), 0);

    SFicToken token{};
    // The target is the reserved name's number, not its text.
    token.fTarget = name;
    token.fType = FicFourCC("SETV");
    token.fSubType = FicFourCC("CHIL");
    token.fSize = int16_t(sizeof token);
    EXPECT_EQ(DAESDSDispatchToken(&token), 0);
    token.fSubType = FicFourCC("CAVL"); // nobody listens for this one
    // Dispatching succeeds even with no listener, so 0 does not mean that anyone received the
    // token. The failing second fetch below proves that this one was not queued.
    EXPECT_EQ(DAESDSDispatchToken(&token), 0);

    int32_t cursor = 0;
    uintptr_t taskValue = 0;
    SFicToken* received = nullptr;
    ASSERT_EQ(DAESDSGetTokenAndTaskVal(task, &cursor, &taskValue, &received), 0);
    ASSERT_NE(received, nullptr);
    // The value given to the listener comes back with the token, so a task with several listeners
    // can tell which one was meant.
    EXPECT_EQ(taskValue, 1234u);
    EXPECT_EQ(received->fSubType, FicFourCC("CHIL"));
    // The token is handed back here, so received must not be read after this call.
    EXPECT_EQ(DAESDSDoneWithToken(task, received), 0);
    EXPECT_NE(DAESDSGetTokenAndTaskVal(task, &cursor, &taskValue, &received), 0);
    // A failed fetch also clears the pointer, which still held the finished token.
    EXPECT_EQ(received, nullptr);

    EXPECT_EQ(DAESDSFreeName(0, name), 0);
    // Taken down in reverse: the listener refers to the task, and both were created from the
    // server.
    EXPECT_EQ(DAEDelete(listener), 0);
    EXPECT_EQ(DAEDelete(task), 0);
    EXPECT_EQ(DAEDelete(server), 0);
    setTokens(0);
}

namespace {
// An accessor of a framework that no folder holds.
class CMissingAccess : public UDigiLibAccess
{
public:
    CMissingAccess() : UDigiLibAccess(2, reinterpret_cast<const unsigned char*>("\x0Eno.such.framework")) { }
    int16_t GetEntryName(int32_t index, const unsigned char** name) override
    {
        static const SNameRow rows[] = {{0, "Nothing"}};
        // The count passed has to match the table, which has one row.
        return FindName(rows, 1, index, name);
    }
};

// Converts a name with a leading length byte. The byte is unsigned, so lengths up to 255 are read
// correctly.
std::string EntryName(UDigiLibAccess& access, int32_t index)
{
    const unsigned char* name = nullptr;
    if (access.GetEntryName(index, &name) != 0)
        return "(none)";
    return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}
} // namespace

// Names can be looked up before anything is loaded, since they come from the accessors' own
// tables. The indexes have gaps: 531 has a name and 529 has none.
TEST(FrameworkAccess, NameTablesAndMissingFrameworks)
{
    CDAELibAccess dae;
    EXPECT_EQ(EntryName(dae, 0), "FicMain");
    EXPECT_EQ(EntryName(dae, 495), "FicCreateCriticalSection");
    EXPECT_EQ(EntryName(dae, 531), "FicGetDAEIACFUnknown");
    EXPECT_EQ(EntryName(dae, 529), "(none)");
    CDSILibAccess dsi;
    EXPECT_EQ(EntryName(dsi, 1), "InitSADriver");
    EXPECT_EQ(EntryName(dsi, 224), "DsiDoHostCommandWithDataList");
    EXPECT_EQ(EntryName(dsi, 141), "(none)");
    CDSPMgrLibAccess manager;
    EXPECT_EQ(EntryName(manager, 0), "GetDSPManager");

    CMissingAccess missing;
    EXPECT_EQ(missing.Load(), -9065);
    EXPECT_FALSE(missing.IsLoaded());

    ASSERT_EQ(dae.Load(), 0);
    EXPECT_TRUE(dae.IsLoaded());
    EXPECT_NE(dae.GetEntry(0), nullptr);
    EXPECT_EQ(dae.GetEntry(1), nullptr); // InitFic is not exported by this engine
    // The same -9007 covers a name the framework does not export and an index without a name,
    // whereas GetEntry answers just null.
    EXPECT_EQ(dae.ResolveEntry(1), -9007);
    EXPECT_EQ(dae.ResolveEntry(529), -9007); // no name
    EXPECT_EQ(dae.ResolveEntry(2), 0); // already resolved
}
