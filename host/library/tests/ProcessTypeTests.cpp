/*
 * Checks how a type makes, numbers, finds and removes its instances, how it passes calls on to one
 * or all of them, and how it caches its tables. The fixture's type creates probe instances through
 * CProcessType, which gives each one a number, hands over its own settings and initializes it. Two
 * static members of the probe steer and record this from outside, since an instance may be gone
 * before a test can hold it. The last tests cover reference counts, port numbers and the sharing
 * of one DSP object between instances.
 */
#include <gtest/gtest.h>
#include "host/library/CCustomView.h"

#include <cstring>
#include <map>
#include <vector>

#include "host/library/CDAEError.h"
#include "host/library/CDSP.h"
#include "host/library/CDSPProcess.h"
#include "host/library/CDSPProcessType.h"

namespace {

// A native instance with one input and one output.
class CProbeDSPProcess : public CDSPProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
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
    void Initialize() override
    {
        if (failInitialize)
            throw CDAEError(-7053);
        CProcess::Initialize();
    }
    // Stores the rate before giving the chosen answer, so a test can see that an instance got the
    // rate even when it reports a failure.
    int32_t SetSampleRate(int32_t rate) override
    {
        CProcess::SetSampleRate(rate);
        return rateAnswer;
    }
    int32_t AnswerSelector144(int32_t index) override
    {
        cleanedUp.push_back(index);
        return 0;
    }

    // Static because the type creates and initializes the instance within one call, so no test can
    // set a member in between.
    static bool failInitialize;
    static std::vector<int32_t> cleanedUp;
    int32_t rateAnswer = 0;
};

bool CProbeDSPProcess::failInitialize = false;
std::vector<int32_t> CProbeDSPProcess::cleanedUp;

// A native type in the manner of the effect layer's: instances through the
// library's numbering, without the DSP manager.
class CProbeNativeType : public CDSPProcessType
{
public:
    CProbeNativeType() { m_typeID = 0x74657374; }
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
    // The qualified call passes over the version in CDSPProcessType, and DeleteProcess below does
    // the same, so creation and removal work on the same numbering.
    int32_t LoadTypeTablesAndPrepare(int32_t* index) override { return CProcessType::LoadTypeTablesAndPrepare(index); }
    int32_t DeleteProcess(int32_t index) override { return CProcessType::DeleteProcess(index); }
    CDSPProcess* CreateProcessObject() override { return failCreate ? nullptr : new CProbeDSPProcess(); }
    unsigned char* LoadTableResource(uint32_t resourceType, int32_t* size) override
    {
        ++loads[resourceType];
        *size = 4;
        return new unsigned char[4]{0, 0, 0, 0};
    }

    bool failCreate = false;
    std::map<uint32_t, int> loads;
};

class ProcessType : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture, and so a new type, for each test; the probe's static
    // members are not part of it and would carry over without this reset.
    void SetUp() override
    {
        CProbeDSPProcess::failInitialize = false;
        CProbeDSPProcess::cleanedUp.clear();
    }
    int32_t Create()
    {
        int32_t index = -99;
        EXPECT_EQ(type.LoadTypeTablesAndPrepare(&index), 0);
        return index;
    }
    std::vector<int16_t> Indices()
    {
        std::vector<int16_t> out;
        for (CProcess* p : type.GetProcesses())
            out.push_back(p->GetProcessIndex());
        return out;
    }

    CProbeNativeType type;
};

} // namespace

TEST_F(ProcessType, IndicesAreSmallestFreePositive)
{
    EXPECT_EQ(Create(), 1);
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(Create(), 3);
    EXPECT_EQ(type.DeleteProcess(2), 0);
    EXPECT_EQ(Indices(), (std::vector<int16_t>{1, 3}));
    EXPECT_EQ(type.GetNumProcesses(), 2);
    // Number 2 was freed and is the smallest gap, so it is given out again; with 1, 2 and 3 in use
    // the next is 4. The list keeps the order of creation, so the new 2 stands after 3.
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(Create(), 4);
    EXPECT_EQ(Indices(), (std::vector<int16_t>{1, 3, 2, 4}));
    EXPECT_EQ(type.DeleteProcess(2), 0);
    EXPECT_EQ(type.DeleteProcess(2), -7126);
    EXPECT_EQ(type.DeleteProcess(0), -7126);
    EXPECT_EQ(type.DeleteProcess(-1), -7126);
    EXPECT_EQ(Indices(), (std::vector<int16_t>{1, 3, 4}));
}

TEST_F(ProcessType, NewInstanceIsSetUpInOrder)
{
    type.SetTypeIndex(3);
    type.SetSampleRate(96000);
    int32_t index = Create();
    auto* process = dynamic_cast<CProbeDSPProcess*>(type.FindProcess(index));
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(process->GetProcessType(), &type);
    EXPECT_EQ(process->GetDSPProcessType(), static_cast<IProcessType2*>(&type));
    EXPECT_EQ(process->GetTypeIndex(), 3);
    EXPECT_EQ(process->GetSampleRate(), 96000);
    EXPECT_NE(process->GetView(), nullptr);
    EXPECT_EQ(process->GetDSPSlotIndex(), -1);
}

TEST_F(ProcessType, FailedInitializeFreesTheIndex)
{
    Create();
    // Number 2 is already assigned when Initialize throws. The exception still reaches the caller,
    // but the type first has the instance clean up under that number and drops it, so the next
    // creation gets 2 again.
    CProbeDSPProcess::failInitialize = true;
    int32_t index = 0;
    try {
        type.LoadTypeTablesAndPrepare(&index);
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7053);
    }
    EXPECT_EQ(CProbeDSPProcess::cleanedUp, std::vector<int32_t>{2});
    EXPECT_EQ(type.GetNumProcesses(), 1);
    CProbeDSPProcess::failInitialize = false;
    EXPECT_EQ(Create(), 2);

    type.failCreate = true;
    EXPECT_EQ(type.LoadTypeTablesAndPrepare(&index), -7053);
    EXPECT_EQ(type.GetNumProcesses(), 2);
}

TEST_F(ProcessType, FindProcessAndForwarding)
{
    EXPECT_EQ(type.FindProcess(0), nullptr);
    EXPECT_EQ(type.FindProcess(-1), nullptr);
    Create();
    Create();
    Create();
    // This leaves numbers 1 and 3 in a list of two, so finding 3 shows that the search goes by
    // number and not by position.
    type.DeleteProcess(2);
    EXPECT_EQ(type.FindProcess(2), nullptr);
    EXPECT_NE(type.FindProcess(3), nullptr);

    int16_t count = 0;
    EXPECT_EQ(type.GetNumControls(2, &count), -7126);
    EXPECT_EQ(type.GetNumControls(1, &count), 0);
    int32_t value = 0;
    EXPECT_EQ(type.SetControlValue(9, 1, 5), -7126);
    EXPECT_EQ(type.GetControlValue(1, 1, &value), 0);
    // The two codes tell who answered: -7157 comes from the instance, which has no chunks, and
    // -7126 from the type, which has no instance 7.
    EXPECT_EQ(type.GetChunkSize(1, 0, &value), -7157);
    EXPECT_EQ(type.GetChunkSize(7, 0, &value), -7126);
    EXPECT_EQ(type.AnswerSelector73(7, 0), nullptr);
    Rect rect{};
    EXPECT_EQ(type.GetViewRect(7, &rect), -7126);
    EXPECT_EQ(type.GetViewRect(1, nullptr), 0);
    EXPECT_EQ(type.DoIdleEvent(1, nullptr), 0);
}

TEST_F(ProcessType, BroadcastCallsAllAndReturnsFirstFailure)
{
    for (int i = 0; i < 3; ++i)
        Create();
    auto probe = [this](int index) { return dynamic_cast<CProbeDSPProcess*>(type.FindProcess(index)); };
    // The first two instances fail with different codes and the third succeeds. The result is the
    // first failure, -1, not the last, and the rate must arrive at all three even so.
    probe(1)->rateAnswer = -1;
    probe(2)->rateAnswer = -2;
    EXPECT_EQ(type.SetSampleRate(48000), -1);
    for (int index = 1; index <= 3; ++index)
        EXPECT_EQ(probe(index)->GetSampleRate(), 48000);
}

TEST_F(ProcessType, DefaultAnswers)
{
    char name[16];
    EXPECT_EQ(type.CProcessType::GetTypeName(64, name), 0);
    EXPECT_STREQ(name, "Unnamed");
    uint32_t id = 0;
    // The qualified call asks the base class; the plain call below gets the answer of
    // CDSPProcessType, which differs.
    EXPECT_EQ(type.CProcessType::GetTableResourceID(&id), 0);
    EXPECT_EQ(id, 0x7377436Cu);
    EXPECT_EQ(type.GetTableResourceID(&id), 0);
    EXPECT_EQ(id, 0x73774453u);
    char byte = 1;
    int32_t word = 1;
    EXPECT_EQ(type.GetTypeHostPair(0, &byte, &word), 0);
    EXPECT_EQ(type.GetTypeHostPair(0, nullptr, &word), -9013);
    EXPECT_EQ(type.GetTypeHostPair(0, &byte, nullptr), -9013);
    EXPECT_EQ(type.GetTypeHostWord(0, nullptr), -9013);
    SFicPlugInStemFormats formats{};
    EXPECT_EQ(type.GetPlugInSpecRecord(0, &formats), 0);
    EXPECT_EQ(formats.fInputFormat, -100);
    EXPECT_EQ(type.GetPlugInSpecRecord(0, nullptr), 0);
    int32_t one = 0;
    EXPECT_EQ(type.GetTypeAnswerOne(0, 0, 0, &one), 0);
    EXPECT_EQ(one, 1);
    EXPECT_EQ(type.GetInputCountOrThrow(), 1);
    EXPECT_EQ(type.GetExtraBusCount(1, &word), -7126);
}

TEST_F(ProcessType, TableCacheEvictsLeastRecentlyUsed)
{
    // Loading the ten type tables fills the cache; each loads once.
    type.LoadAllTypeTables();
    EXPECT_EQ(type.loads.size(), 10u);
    type.LoadAllTypeTables();
    // The second pass found each table in the cache, so no count went above 1. It also left the
    // tables in the same order of use, with the first one loaded still the oldest.
    for (auto& entry : type.loads)
        EXPECT_EQ(entry.second, 1);
    // An eleventh type evicts the least recently used one ('PgTL', loaded first).
    type.GetCachedTable(0x41424344);
    EXPECT_EQ(type.loads[0x41424344], 1);
    type.GetCachedTable(0x426B5346); // 'BkSF' is still cached
    EXPECT_EQ(type.loads[0x426B5346], 1);
    type.GetCachedTable(0x5067544C); // 'PgTL' was evicted
    EXPECT_EQ(type.loads[0x5067544C], 2);
    type.GetCachedTable(0x41424344); // still there: 'MkTL' went instead
    EXPECT_EQ(type.loads[0x41424344], 1);
    EXPECT_EQ(type.GetCachedTableSize(0x41424344), 4);
}

TEST(ReferenceCount, QueriesAndReleases)
{
    auto* process = new CProbeDSPProcess();
    EXPECT_EQ(process->GetReferenceCount(), 1);
    void* out = nullptr;
    EXPECT_EQ(process->NondelegatingQueryInterface(DOA::kIID_IUnknown, &out), 0);
    EXPECT_NE(out, nullptr);
    EXPECT_EQ(process->QueryInterface(DOA::kIID_IUnknown, &out), 0);
    // The count begins at 1 and each successful query adds one, so the two queries above make 3.
    // The failed query below adds none and sets out to null.
    EXPECT_EQ(process->GetReferenceCount(), 3);

    DOA::InterfaceID other = DOA::kIID_IUnknown;
    // One flipped bit at the very end must be enough for a mismatch, so the comparison has to
    // reach the last of the 16 bytes.
    other.bytes[15] ^= 1;
    out = &out;
    EXPECT_EQ(process->QueryInterface(other, &out), DOA::kNoInterface);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(process->GetReferenceCount(), 3);
    EXPECT_EQ(process->QueryInterface(other, nullptr), DOA::kNoInterface);

    const DOA::InterfaceID process2
        = {{0x61, 0x57, 0x7F, 0x29, 0x66, 0x23, 0xD2, 0x11, 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
    EXPECT_EQ(process->QueryInterface(process2, &out), 0);
    EXPECT_EQ(out, static_cast<IProcess2*>(process));
    // Four releases balance the first reference and the three successful queries. The object must
    // not be touched after the one that answers 0.
    EXPECT_EQ(process->Release(), 3);
    EXPECT_EQ(process->Release(), 2);
    EXPECT_EQ(process->Release(), 1);
    EXPECT_EQ(process->Release(), 0);
}

TEST(ReferenceCount, TypeAnswersBothOfItsIds)
{
    auto* type = new CProbeNativeType();
    const DOA::InterfaceID ids[]
        = {{{0x62, 0x57, 0x7F, 0x29, 0x66, 0x23, 0xD2, 0x11, 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}},
            {{0x94, 0x1C, 0x81, 0x51, 0xD1, 0x80, 0xD3, 0x11, 0xA4, 0xB0, 0x00, 0x60, 0x94, 0xEB, 0x6D, 0x0A}}};
    // Two different ids lead to the same interface pointer, and each query adds a reference: 1 + 2
    // = 3.
    for (const DOA::InterfaceID& id : ids) {
        void* out = nullptr;
        EXPECT_EQ(type->QueryInterface(id, &out), 0);
        EXPECT_EQ(out, static_cast<IProcessType2*>(type));
    }
    EXPECT_EQ(type->GetReferenceCount(), 3);
    type->Release();
    type->Release();
    EXPECT_EQ(type->Release(), 0);
}

// Ports have no number 0: counting on from -2 gives -2, -1 and then 1. A start of 1 does not meet
// the gap, so two steps on is 3.
TEST(DSPProcess, PortRangesSkipZero)
{
    std::vector<int16_t> ports;
    for (int i = 0; i < 3; ++i)
        ports.push_back(CDSPProcess::PortInRange(-2, i));
    EXPECT_EQ(ports, (std::vector<int16_t>{-2, -1, 1}));
    EXPECT_EQ(CDSPProcess::PortInRange(1, 2), 3);
}

TEST(DSPProcess, DSPObjectClientReferences)
{
    struct CFakeDSP : CDSP
    {
        int16_t AttachToDSP(FicDSP) override { return 0; }
        int16_t DetachFromDSP() override { return 0; }
        void LoadDSPCode(CFBundleRef, int16_t) override { }
        int16_t DoHostCommand(int16_t) override { return 0; }
        int32_t GetLoLong() override { return 0; }
        int16_t SendLoLong(int32_t) override { return 0; }
        int16_t InitShell() override { return ++shellInits; }
        FicDSP GetDSPInstance() override { return nullptr; }
        uintptr_t GetHostValue() override { return 0; }
        void SetHostValue(uintptr_t) override { }
        int32_t GetHostCodeID() override { return 0; }
        int16_t SetDSPRange(int32_t, int32_t) override { return 0; }
        int16_t SetDSPAddress(int32_t) override { return 0; }
        int16_t SendAttachInputMessage(int16_t, int16_t, int16_t, int16_t) override { return ++messages; }
        int16_t SendAttachOutputMessage(int16_t, int16_t, int16_t, int16_t) override { return ++messages; }
        int16_t SendDetachInputMessage(int16_t, int16_t, int16_t) override { return ++messages; }
        int16_t SendDetachOutputMessage(int16_t, int16_t, int16_t) override { return ++messages; }
        int16_t shellInits = 0;
        int16_t messages = 0;
    } dsp;

    // Declared after dsp, so they are destroyed before the object they point to.
    CProbeDSPProcess first, second;
    first.SetDSPObject(7, &dsp);
    second.SetDSPObject(7, &dsp);
    EXPECT_EQ(dsp.GetClientCount(), 2);
    EXPECT_EQ(first.GetDSPID(), 7u);
    EXPECT_EQ(first.AttachInput(1, 5), 0);
    EXPECT_EQ(first.DetachOutput(1), 0);
    EXPECT_EQ(dsp.messages, 2);
    first.Shutdown();
    EXPECT_EQ(dsp.GetClientCount(), 1);
    EXPECT_EQ(dsp.shellInits, 0);
    // Here the last client leaves by setting a null object, which lowers the count to 0 without
    // InitShell; the Shutdown after it has nothing left to let go. The third instance is the last
    // client when it leaves through Shutdown itself, and that does call InitShell once.
    second.SetDSPObject(0, nullptr);
    EXPECT_EQ(dsp.GetClientCount(), 0);
    second.Shutdown();
    EXPECT_EQ(dsp.shellInits, 0);
    CProbeDSPProcess third;
    third.SetDSPObject(7, &dsp);
    third.Shutdown();
    EXPECT_EQ(dsp.shellInits, 1);
    EXPECT_EQ(third.GetDSPObject(), nullptr);
}
