/*
 * Exercises a process group from the outside: how it orders and enables its types, creates and
 * releases instances through them, and shares resources, a token connection and a lock among them.
 * The fixture installs a fresh group as the singleton for each test through Make, and teardown
 * checks that the shared resource file is closed again, so a test has to release the instances it
 * creates. Errors reach the caller in two ways, as a returned code or as a thrown CDAEError, and
 * the tests keep the two apart.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/tests/GroupTestFixtures.h"
#include "host/library/tests/StandInFrameworks.h"
#include "platform/carbon/ResourceManager.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// GetTypeAt counts from zero, whereas GetTypeIndex, FindProcessTypeOrThrow and the type numbers
// passed to the group count from one.
std::vector<uint32_t> TypeOrder(const CProcessGroup& group)
{
    std::vector<uint32_t> ids;
    for (int32_t i = 0; i < group.GetNumTypes(); ++i) {
        uint32_t id = 0;
        group.GetTypeAt(i)->GetTypeID(&id);
        ids.push_back(id);
    }
    return ids;
}

int16_t PositionOf(CProcessType* type)
{
    int16_t index = 0;
    type->GetTypeIndex(&index);
    return index;
}

// Discards whatever the call returns, so a nonzero result proves that the code was thrown; an
// error that is merely returned would show up as 0. Exceptions of other kinds pass through.
int32_t CodeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CDAEError& e) {
        return e.Code();
    }
    return 0;
}

// A group installed as the singleton, with the test executable as its bundle.
class ProcessGroup : public ::testing::Test
{
protected:
    // The singleton is installed before Initialize runs. A failed ASSERT here leaves only this
    // helper, not the test that called it.
    void Make(std::vector<CTestType*> types)
    {
        group = new CTestGroup(std::move(types));
        SetProcessGroupSingleton(group, group);
        ASSERT_EQ(group->Initialize(), 0);
    }
    void SetUp() override
    {
        // The main bundle is borrowed under the Core Foundation Get rule, so teardown clears the
        // pointer without releasing it.
        bundle = CFBundleGetMainBundle();
        SetPlugInBundle(bundle);
    }
    void TearDown() override
    {
        // The singleton is cleared first so that it does not point at a deleted group.
        SetProcessGroupSingleton(nullptr, nullptr);
        delete group;
        SetPlugInBundle(nullptr);
        EXPECT_EQ(PlugInResFileUseCount(), 0);
    }
    CFBundleRef bundle = nullptr;
    CTestGroup* group = nullptr;
};

} // namespace

TEST_F(ProcessGroup, DisabledTypesMoveToTheEnd)
{
    // The second argument is the enabled flag. Types 5 and 9 keep their relative order while 7
    // moves behind them, and the one-based positions are renumbered to match.
    Make({new CTestType(5, 1), new CTestType(7, 0), new CTestType(9, 1)});
    EXPECT_EQ(TypeOrder(*group), (std::vector<uint32_t>{5, 9, 7}));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(PositionOf(group->GetTypeAt(i)), i + 1);
        EXPECT_EQ(group->GetTypeAt(i)->GetGroup(), group);
    }
    int16_t enabled = 0;
    EXPECT_EQ(group->GetNumEnabledTypes(&enabled), 0);
    EXPECT_EQ(enabled, 2);

    // Enabling 7 raises the count from 2 to 3 but moves nothing, so type numbers already handed
    // out still fit.
    EXPECT_EQ(group->EnableTypeByID(7), 0);
    EXPECT_EQ(TypeOrder(*group), (std::vector<uint32_t>{5, 9, 7}));
    EXPECT_EQ(group->GetNumEnabledTypes(&enabled), 0);
    EXPECT_EQ(enabled, 3);
    EXPECT_EQ(group->FindProcessTypeOrThrow(2), group->GetTypeAt(1));
    EXPECT_EQ(CodeOf([&] { group->FindProcessTypeOrThrow(4); }), -7125);
}

TEST_F(ProcessGroup, TypeIdZeroCountsAsEnabledAndStays)
{
    // Type 0 has its flag off yet stays in front and is counted with 4, giving 2; type 3, equally
    // off, moves to the end.
    Make({new CTestType(0, 0), new CTestType(3, 0), new CTestType(4, 1)});
    EXPECT_EQ(TypeOrder(*group), (std::vector<uint32_t>{0, 4, 3}));
    int16_t enabled = 0;
    group->GetNumEnabledTypes(&enabled);
    EXPECT_EQ(enabled, 2);
}

TEST_F(ProcessGroup, WithoutTypesEveryForwardAnswersNoSuchType)
{
    Make({});
    EXPECT_EQ(CodeOf([&] {
        int16_t n;
        group->GetNumControls(1, 1, &n);
    }),
        -7125);
    EXPECT_EQ(CodeOf([&] { group->SetChunk(1, 1, 0, nullptr); }), -7125);
    EXPECT_EQ(CodeOf([&] { group->GetTypeID(1, nullptr); }), -7125);
    int32_t support = 5;
    EXPECT_EQ(group->GetTypeSupport(1, 21, &support), -7125); // returned, not thrown
    char name[32] = {};
    EXPECT_EQ(group->GetTypeName(0x3F3F3F3F, 32, name), 0); // the group's own name
    EXPECT_STREQ(name, "Test Group");
    // The 9 makes it visible that the count is really written.
    int16_t enabled = 9;
    EXPECT_EQ(group->GetNumEnabledTypes(&enabled), 0);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(group->GetPlugInSpec(nullptr, 0, 0), -7055);
}

TEST_F(ProcessGroup, AddingTypes)
{
    {
        CTestGroup fresh;
        // This type lives on the stack and dies before the group does, so the refused call must
        // not keep the pointer.
        CTestType type(1, 1);
        EXPECT_THROW(fresh.AddProcessType(&type), CProcessGroup::AddProcessTypeEx); // before Initialize
    }
    Make({});
    EXPECT_THROW(group->AddProcessType(nullptr), CProcessGroup::AddProcessTypeEx);
}

TEST_F(ProcessGroup, SettingsReachEveryType)
{
    Make({new CTestType(1, 1), new CTestType(2, 1)});
    EXPECT_EQ(group->SetSampleRate(96000), 0);
    EXPECT_EQ(group->GetSampleRate(), 96000);
    EXPECT_EQ(group->GetTypeAt(0)->GetSampleRate(), 96000);
    EXPECT_EQ(group->GetTypeAt(1)->GetSampleRate(), 96000);
    EXPECT_EQ(group->SetTypeSetting(3), 0);
    EXPECT_EQ(group->GetTypeAt(1)->GetTypeSetting(), 3);
}

TEST_F(ProcessGroup, InstancesOpenAndCloseTheSharedResources)
{
    Make({new CTestType(1, 1)});
    // Opening a resource file makes it the current one, so the group has to put the earlier file
    // back.
    const int16_t before = CurResFile();
    int32_t first = 0, second = 0;
    ASSERT_EQ(group->CreateProcess(1, &first), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(PlugInResFileUseCount(), 1);
    EXPECT_EQ(CurResFile(), before); // the previous resource file stays current
    ASSERT_EQ(group->CreateProcess(1, &second), 0);
    EXPECT_EQ(second, 2);
    // The use count stays at 1 with two instances: only the first opens the file, and only the
    // last release closes it.
    EXPECT_EQ(PlugInResFileUseCount(), 1);
    EXPECT_EQ(group->GetInstanceCount(), 2);
    EXPECT_EQ(InstanceSerialNumber(), 2);

    // A bad index is not counted off: the shared resources stay open for the live instances.
    EXPECT_EQ(group->ReleaseProcess(1, 7), -7126);
    EXPECT_EQ(group->GetInstanceCount(), 2);
    EXPECT_EQ(PlugInResFileUseCount(), 1);

    EXPECT_EQ(group->ReleaseProcess(1, first), 0);
    EXPECT_EQ(PlugInResFileUseCount(), 1);
    EXPECT_EQ(group->ReleaseProcess(1, second), 0);
    EXPECT_EQ(group->GetInstanceCount(), 0);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    EXPECT_EQ(CurResFile(), before);
    EXPECT_EQ(InstanceSerialNumber(), 2); // never decremented

    int32_t third = 0;
    ASSERT_EQ(group->CreateProcess(1, &third), 0);
    EXPECT_EQ(third, 1); // the smallest free index
    // Indices are reused but the serial number keeps climbing. The exact values 2 and 3 presume
    // that it stood at zero when this test began.
    EXPECT_EQ(InstanceSerialNumber(), 3);
    EXPECT_EQ(group->ReleaseProcess(1, third), 0);
}

TEST_F(ProcessGroup, FailedFirstInstanceUndoesItsSetUp)
{
    auto* type = new CTestType(1, 1);
    type->failCreation = -7053;
    Make({type});
    int32_t index = 0;
    // A failure inside the type's creation comes back as a returned code, while the unknown type
    // number 99 below is thrown. Neither may leave the resource file open or an instance counted.
    EXPECT_EQ(group->CreateProcess(1, &index), -7053);
    EXPECT_EQ(group->GetInstanceCount(), 0);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    EXPECT_EQ(CodeOf([&] { group->CreateProcess(99, &index); }), -7125);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    EXPECT_EQ(HostTokenServer(), 0u);
}

TEST_F(ProcessGroup, HostTokenConnectionFollowsTheInstances)
{
    // This local is destroyed before TearDown runs, so the instance has to be released within the
    // test body, while the framework is still loaded.
    CStandInFramework dae("DAE");
    ASSERT_TRUE(dae.IsLoaded());
    auto setTokens = dae.Get<StandInDAESetTokenServiceProc>("StandInDAESetTokenService");
    auto liveCount = dae.Get<StandInDAELiveCountProc>("StandInDAELiveCount");
    setTokens(1);
    Make({new CTestType(1, 1)});
    // Taken after Make, so the comparison at the end covers only what creating and releasing the
    // instance adds.
    const int32_t live = liveCount();
    int32_t index = 0;
    ASSERT_EQ(group->CreateProcess(1, &index), 0);
    EXPECT_NE(HostTokenServer(), 0u);
    EXPECT_NE(HostTokenObject(), 0u);
    EXPECT_EQ(group->ReleaseProcess(1, index), 0);
    EXPECT_EQ(HostTokenServer(), 0u);
    EXPECT_EQ(HostTokenObject(), 0u);
    EXPECT_EQ(liveCount(), live); // names, listeners and connection all returned
    setTokens(0);
}

TEST_F(ProcessGroup, ModeNameFallsBackToStereoMode)
{
    Make({new CTestType(1, 1, 2), new CTestType(2, 1, 1)});
    int32_t stereo = 0, mono = 0;
    ASSERT_EQ(group->CreateProcess(1, &stereo), 0);
    ASSERT_EQ(group->CreateProcess(2, &mono), 0);
    unsigned char name[64];
    // The text is a Pascal string with its length in byte 0. "stereo mode" ends at byte 11, so a
    // zero in byte 31 instead of 'x' shows that the space after the text is written too.
    std::memset(name, 'x', sizeof name);
    EXPECT_EQ(group->GetModeName(1, stereo, 2, name), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "stereo mode");
    EXPECT_EQ(name[31], 0);
    // A mode is answered only when it matches the one the type was built with: 2 for the first
    // type, 1 for the second.
    EXPECT_EQ(group->GetModeName(1, stereo, 1, name), -7000);
    EXPECT_EQ(group->GetModeName(2, mono, 2, name), -7000);
    EXPECT_EQ(group->ReleaseProcess(1, stereo), 0);
    EXPECT_EQ(group->ReleaseProcess(2, mono), 0);
}

TEST_F(ProcessGroup, HostValuesOfANativeInstance)
{
    Make({new CTestType(1, 1)});
    int32_t index = 0;
    ASSERT_EQ(group->CreateProcess(1, &index), 0);
    // The preset in b must come back untouched from the first call, whereas the B variant
    // overwrites both values with zero.
    uintptr_t a = 5, b = 0x47892354;
    EXPECT_EQ(group->GetInstanceHostValues(&a, &b, 1, index, 0), 0);
    EXPECT_EQ(b, 0x47892354u); // only DSP instances have a handle
    b = 9;
    EXPECT_EQ(group->GetInstanceHostValuesB(&a, &b, 1, index, 0), 0);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
    EXPECT_EQ(group->GetInstanceHostValues(&a, &b, 1, 42, 0), -7126);
    EXPECT_EQ(group->ReleaseProcess(1, index), 0);
}

TEST_F(ProcessGroup, GroupLockIsARecursiveHostSection)
{
    Make({});
    ASSERT_NE(group->GetLockHandle(), 0u);
    // EnterLock and LeaveLock return the resulting depth, but TryEnterLock returns 1 for success,
    // so the depth of 3 is read separately. YieldToHost must leave that depth unchanged.
    EXPECT_EQ(group->EnterLock(), 1);
    EXPECT_EQ(group->EnterLock(), 2);
    EXPECT_EQ(group->TryEnterLock(), 1);
    EXPECT_EQ(group->GetLockNesting(), 3);
    EXPECT_EQ(group->YieldToHost(), 0);
    EXPECT_EQ(group->GetLockNesting(), 3);
    EXPECT_EQ(group->LeaveLock(), 2);
    EXPECT_EQ(group->LeaveLock(), 1);
    EXPECT_EQ(group->LeaveLock(), 0);
    EXPECT_EQ(group->DeleteLock(), 0);
    EXPECT_EQ(group->GetLockHandle(), 0u);
    EXPECT_EQ(group->TryEnterLock(), 0); // no section: only counting remains
    // Reaching 1 here shows that the failed try above did not add to the depth.
    EXPECT_EQ(group->EnterLock(), 1);
    EXPECT_EQ(group->LeaveLock(), 0);
}
