#include <gtest/gtest.h>
#include "host/library/CCustomView.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/library/CDAEError.h"
#include "host/library/CDSP.h"
#include "host/library/CDSPProcess.h"
#include "host/library/CDSPProcessGroup.h"
#include "host/library/CDSPProcessType.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/tests/StandInFrameworks.h"
#include "platform/hostsdk/FicFrameworks.h"

namespace {

// Usage figures waiting for the next processes: each constructor takes the front one, and with
// none left the usage stays 100.0. It is global because the type creates its processes without
// arguments.
std::vector<double> gUsages;

class CUsageProcess : public CDSPProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    CUsageProcess()
    {
        if (!gUsages.empty()) {
            usage = gUsages.front();
            gUsages.erase(gUsages.begin());
        }
    }
    int32_t GetInputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    int32_t GetOutputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    double GetUsagePercentAsDouble() override { return usage; }
    double usage = 100.0;
};

class CNativeType : public CDSPProcessType
{
public:
    CNativeType()
    {
        m_typeID = 0x6E617476;
        SetEnabledFlag(1);
    }
    int32_t GetInputCount(int32_t, int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    int32_t GetOutputCount(int32_t, int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    // This call and the one in DeleteProcess name CProcessType explicitly, so an override in
    // CDSPProcessType would be bypassed.
    int32_t LoadTypeTablesAndPrepare(int32_t* index) override { return CProcessType::LoadTypeTablesAndPrepare(index); }
    int32_t DeleteProcess(int32_t index) override { return CProcessType::DeleteProcess(index); }
    CDSPProcess* CreateProcessObject() override { return new CUsageProcess(); }
};

// A chip model that talks to no card and counts its live objects.
class CCountedDSP : public CDSP
{
public:
    // Static, because the group creates the objects internally and a test must still be able to
    // read the count after they are gone.
    static int live;
    static int32_t detachError;

    CCountedDSP() { ++live; }
    ~CCountedDSP() override { --live; }
    int16_t AttachToDSP(FicDSP) override { return 0; }
    int16_t DetachFromDSP() override
    {
        // A non-zero detachError plays a DSP that will not detach; the tests expect the object to
        // be deleted regardless.
        if (detachError != 0)
            throw CDAEError(detachError);
        return 0;
    }
    void LoadDSPCode(CFBundleRef, int16_t) override { }
    int16_t InitShell() override
    {
        ++shellInits;
        return 0;
    }
    static int shellInits;
};
int CCountedDSP::live = 0;
int32_t CCountedDSP::detachError = 0;
int CCountedDSP::shellInits = 0;

class CNativeGroup : public CDSPProcessGroup
{
public:
    CNativeGroup() { SetLockingEnabled(0); }
    CDSP* CreateDSPObjectForCard(int32_t, int32_t, uintptr_t) override { return new CCountedDSP(); }
    int16_t NotifyHostDSPObject(uintptr_t, uintptr_t, int32_t) override { return hostAnswer; }
    int16_t hostAnswer = 0;
    int32_t GetTypeIDs(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    int32_t GetGroupName(char* name, int32_t) override
    {
        name[0] = 0;
        return 0;
    }
    int32_t GetName(int32_t maxLength, char* name) override
    {
        const char text[] = "A Rather Long Plug-In Name";
        // Writes a length-prefixed string: the 26 characters are cut to maxLength, and the buffer
        // needs maxLength + 1 bytes because of the length byte.
        int32_t n = std::min<int32_t>(maxLength, int32_t(sizeof text - 1));
        name[0] = char(n);
        std::memcpy(name + 1, text, size_t(n));
        return 0;
    }
    void CreateProcessTypes() override { AddProcessType(new CNativeType()); }
};

class DSPProcessGroup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dsi.IsLoaded());
        SetPlugInBundle(CFBundleGetMainBundle());
        group = new CNativeGroup();
        SetProcessGroupSingleton(group, group);
    }
    void TearDown() override
    {
        // The singleton is cleared before the group goes, so it never points at a deleted one. The
        // statics are reset last, because deleting the group can still run chip destructors, which
        // lower live, and detaches, which read detachError.
        SetProcessGroupSingleton(nullptr, nullptr);
        delete group;
        SetPlugInBundle(nullptr);
        dsi.Get<StandInDSISetInitResultProc>("StandInDSISetInitResult")(0);
        gUsages.clear();
        CCountedDSP::detachError = 0;
        CCountedDSP::live = 0;
        CCountedDSP::shellInits = 0;
    }
    CDSPProcessType* Type() { return dynamic_cast<CDSPProcessType*>(group->GetTypeAt(0)); }
    uintptr_t Card() { return reinterpret_cast<uintptr_t>(&card); }

    SFicDSPRecord card{};

    CStandInFramework dsi{"DSI"};
    CNativeGroup* group = nullptr;
    const uint32_t kType = 0x6E617476;
};

} // namespace

TEST_F(DSPProcessGroup, InitializeSharesTheListsWithItsTypes)
{
    EXPECT_EQ(group->Initialize(), 0);
    ASSERT_NE(group->GetDSPObjectList(), nullptr);
    ASSERT_NE(Type(), nullptr);
    // Pointers are compared, not contents: the group and its type have to work on the very same
    // lists.
    EXPECT_EQ(Type()->GetDSPObjectList(), group->GetDSPObjectList());
    EXPECT_EQ(Type()->GetLoadedDSPList(), group->GetLoadedDSPList());
    EXPECT_EQ(Type()->GetAllocatedDSPList(), group->GetAllocatedDSPList());
    EXPECT_EQ(Type()->GetDSPGroup(), group);
    // The cast matters, since the interface part may lie at another address inside the group than
    // the CNativeGroup pointer itself.
    EXPECT_EQ(Type()->GetProcessGroup(), static_cast<IProcessGroup*>(group));
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
}

TEST_F(DSPProcessGroup, DriverFailureFailsInitialize)
{
    dsi.Get<StandInDSISetInitResultProc>("StandInDSISetInitResult")(-4321);
    try {
        // The driver's error ends Initialize with an exception, and the lists stay null instead of
        // being half set up.
        group->Initialize();
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -4321);
    }
    EXPECT_EQ(group->GetDSPObjectList(), nullptr);
    EXPECT_EQ(group->GetLoadedDSPList(), nullptr);
}

TEST_F(DSPProcessGroup, InstancesComeAndGo)
{
    ASSERT_EQ(group->Initialize(), 0);
    int32_t first = 0, second = 0;
    ASSERT_EQ(group->CreateProcess(kType, &first), 0);
    ASSERT_EQ(group->CreateProcess(kType, &second), 0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(group->GetInstanceCount(), 2);
    // Index 7 was never handed out, so the release fails and the count stays 2. Releasing 1 frees
    // that number, and the next process gets 1 again instead of 3.
    EXPECT_EQ(group->ReleaseProcess(kType, 7), -7126);
    EXPECT_EQ(group->GetInstanceCount(), 2);
    EXPECT_EQ(group->ReleaseProcess(kType, first), 0);
    int32_t again = 0;
    ASSERT_EQ(group->CreateProcess(kType, &again), 0);
    EXPECT_EQ(again, 1);
    EXPECT_EQ(group->ReleaseProcess(kType, second), 0);
    EXPECT_EQ(group->ReleaseProcess(kType, again), 0);
    EXPECT_EQ(group->GetInstanceCount(), 0);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
}

TEST_F(DSPProcessGroup, UsagePercentIsCappedAndRounded)
{
    ASSERT_EQ(group->Initialize(), 0);
    // Taken in order of creation. DSP 7 gets 100 + 50 = 150, capped to 100; DSP 9 gets 20 + 29.5 =
    // 49.5, answered as 50 where truncation would give 49; DSP 11 has no process and answers 0.
    gUsages = {100.0, 50.0, 20.0, 29.5};
    int32_t index[4];
    for (int32_t& i : index)
        ASSERT_EQ(group->CreateProcess(kType, &i), 0);
    auto place = [&](int32_t i, uintptr_t dsp) {
        dynamic_cast<CDSPProcess*>(Type()->FindProcess(index[i]))->SetDSPObject(dsp, nullptr);
    };
    place(0, 7);
    place(1, 7);
    place(2, 9);
    place(3, 9);
    EXPECT_EQ(group->GetDSPUsagePercent(7), 100);
    EXPECT_EQ(group->GetDSPUsagePercent(9), 50);
    EXPECT_EQ(group->GetDSPUsagePercent(11), 0);
    int16_t percent = -1;
    EXPECT_EQ(group->GetDSPInfo(reinterpret_cast<void*>(9), 4, &percent), 0);
    EXPECT_EQ(percent, 50);
    EXPECT_EQ(group->GetDSPInfo(reinterpret_cast<void*>(9), 2, &percent), -1);
    unsigned char name[32] = {};
    EXPECT_EQ(group->GetDSPInfo(nullptr, 1, name), 0);
    // The 26-character name arrives as its first 16 characters behind a length byte, 17 bytes in
    // all.
    EXPECT_EQ(name[0], 16);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), 16), "A Rather Long Pl");
    for (int32_t i : index)
        EXPECT_EQ(group->ReleaseProcess(kType, i), 0);
}

TEST_F(DSPProcessGroup, AnswersItsInterface)
{
    const DOA::InterfaceID id
        = {{0xA0, 0xF6, 0x1F, 0xE0, 0x65, 0x38, 0xD2, 0x11, 0xB4, 0xBE, 0xB8, 0x7E, 0x91, 0x8E, 0x1B, 0x5A}};
    void* out = nullptr;
    EXPECT_EQ(group->QueryInterface(id, &out), 0);
    EXPECT_EQ(out, static_cast<IProcessGroup*>(group));
    // The query added a reference, which is given back here because the fixture deletes the group
    // directly and not through its count.
    EXPECT_EQ(group->GetReferenceCount(), 2);
    EXPECT_EQ(group->Release(), 1);
    DOA::InterfaceID other = id;
    other.bytes[0] = 0;
    // Any non-null start value would do: the failed query has to overwrite it with null.
    out = &out;
    EXPECT_EQ(group->QueryInterface(other, &out), DOA::kNoInterface);
    EXPECT_EQ(out, nullptr);
    int32_t value = 0;
    uint32_t second = 0;
    EXPECT_EQ(group->QueryGroupFeature(21, &value, 10, &second), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(second, 27u);
    EXPECT_EQ(group->GetMaxStreamsPerDSP(0), 1);
    EXPECT_FALSE(group->IsDSPInUse(5));
}

// The DSP-object list owns its objects: every road out of it deletes the object once.
TEST_F(DSPProcessGroup, ListedDSPObjectsAreDeletedWithTheGroup)
{
    ASSERT_EQ(group->Initialize(), 0);
    CDSP* object = nullptr;
    ASSERT_EQ(group->CreateDSPObject(Card(), &object, 0, 0), 0);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(*group->GetDSPObjectList(), std::vector<CDSP*>{object});
    EXPECT_EQ(CCountedDSP::live, 1);
    CCountedDSP::detachError = -1234; // a card that refuses its shell back still frees the object
    SetProcessGroupSingleton(nullptr, nullptr);
    delete group;
    group = nullptr;
    EXPECT_EQ(CCountedDSP::live, 0);
}

TEST_F(DSPProcessGroup, AnObjectTheHostRefusesIsNeitherListedNorKept)
{
    ASSERT_EQ(group->Initialize(), 0);
    group->hostAnswer = -1;
    // A non-null address that is never dereferenced, so the null seen afterwards must come from
    // CreateDSPObject.
    CDSP* object = reinterpret_cast<CDSP*>(&object);
    EXPECT_THROW(group->CreateDSPObject(Card(), &object, 0, 0), CDAEError);
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
    EXPECT_EQ(CCountedDSP::live, 0);
}

TEST_F(DSPProcessGroup, AnUnusedObjectReleasedByItsTypeIsDeletedEvenWhenItsDSPRefuses)
{
    ASSERT_EQ(group->Initialize(), 0);
    CDSP* object = nullptr;
    ASSERT_EQ(group->CreateDSPObject(Card(), &object, 0, 0), 0);
    CCountedDSP::detachError = -1234;
    // The error thrown by the detach comes back as a return code, and the object is unlisted and
    // deleted all the same, so the pointer is dead after this line.
    EXPECT_EQ(Type()->ReleaseDSPObject(object), -1234);
    EXPECT_TRUE(group->GetDSPObjectList()->empty());
    EXPECT_EQ(CCountedDSP::live, 0);
}

// Shutting a process down still reaches its DSP object: the object must outlive the types.
TEST_F(DSPProcessGroup, AProcessShutsDownOnItsDSPObjectBeforeTheObjectGoes)
{
    ASSERT_EQ(group->Initialize(), 0);
    CDSP* object = nullptr;
    ASSERT_EQ(group->CreateDSPObject(Card(), &object, 0, 0), 0);
    int32_t index = 0;
    ASSERT_EQ(group->CreateProcess(kType, &index), 0);
    dynamic_cast<CDSPProcess*>(Type()->FindProcess(index))->SetDSPObject(Card(), object);
    SetProcessGroupSingleton(nullptr, nullptr);
    delete group;
    group = nullptr;
    // One InitShell call shows that the process reached a live chip object while the group was
    // being deleted. If the objects went before the types, the shutdown would use freed memory.
    EXPECT_EQ(CCountedDSP::shellInits, 1);
    EXPECT_EQ(CCountedDSP::live, 0);
    // A host releases its instances before the group goes; this one did not, so the test gives the file back.
    while (PlugInResFileUseCount() > 0)
        RestorePlugInResFile(0);
}

TEST_F(DSPProcessGroup, AnObjectTheGroupRetiredIsDeletedOnceWhenItsTypeReleasesItToo)
{
    ASSERT_EQ(group->Initialize(), 0);
    CDSP* object = nullptr;
    ASSERT_EQ(group->CreateDSPObject(Card(), &object, 0, 0), 0);
    group->ReleaseDSPResources();
    // A retired object still belongs to the group: the count stays 1 here and after the type's own
    // release, and it falls to 0 only when the group is deleted.
    EXPECT_EQ(CCountedDSP::live, 1);
    EXPECT_EQ(Type()->ReleaseDSPObject(object), 0);
    EXPECT_EQ(CCountedDSP::live, 1);
    SetProcessGroupSingleton(nullptr, nullptr);
    delete group;
    group = nullptr;
    EXPECT_EQ(CCountedDSP::live, 0);
}
