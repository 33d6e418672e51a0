#include <gtest/gtest.h>
#include "host/library/CCustomView.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/library/CPluginControl_Discrete.h"
#include "host/library/CPluginControl_OnOff.h"
#include "host/library/CProcess.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/tests/StandInFrameworks.h"

namespace {

class CAutomatedProcess : public CProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    CAutomatedProcess()
    {
        AddControl(new CPluginControl_OnOff(0x62797061, "Bypass\nByp", 0, 1, nullptr, nullptr));
        AddControl(new CPluginControl_Discrete(0x6D6F6465, "Mode", 0, 1000, 5, 0));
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
    int32_t ControlValueChanged(int32_t control) override
    {
        changed.push_back(control);
        return CProcess::ControlValueChanged(control);
    }
    int32_t UpdateControlView(int32_t control, uint8_t, int16_t colour, int16_t, char* text) override
    {
        highlighted.push_back(control);
        highlightColour = colour;
        highlightText = text;
        return 0;
    }
    int32_t HandleUnknownToken(void*) override
    {
        ++unknown;
        return 0;
    }
    std::vector<int32_t> changed;
    std::vector<int32_t> highlighted;
    int16_t highlightColour = 0;
    std::string highlightText;
    int unknown = 0;
};

constexpr uint32_t kSETV = 0x53455456, kCURV = 0x43555256, kGETV = 0x47455456;
constexpr uint32_t kCAVL = 0x4341564C, kCTCH = 0x43544348, kGIAC = 0x47494143, kCHIL = 0x4348494C;

struct SLoggedToken
{
    uint32_t type = 0, subtype = 0;
    int16_t size = 0;
    unsigned char payload[16] = {};
    int32_t Value() const
    {
        int32_t v;
        std::memcpy(&v, payload, 4);
        return v;
    }
    int16_t Touched() const
    {
        int16_t v;
        std::memcpy(&v, payload, 2);
        return v;
    }
};

// The engine with its token service on, and the library connected to it.
class ProcessAutomation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dae.IsLoaded());
        dae.Get<StandInDAESetTokenServiceProc>("StandInDAESetTokenService")(1);
        ASSERT_EQ(BindDAELibrary(), 0);
        live = dae.Get<StandInDAELiveCountProc>("StandInDAELiveCount")();
        server = DAENewServer();
        object = DAENewObject(server, DAEFindStandardType(server, 57));
        ASSERT_NE(object, 0u);
        SetHostTokenConnection(server, object);
    }
    void TearDown() override
    {
        SetHostTokenConnection(0, 0);
        DAEDelete(object);
        DAEDelete(server);
        EXPECT_EQ(dae.Get<StandInDAELiveCountProc>("StandInDAELiveCount")(), live);
        dae.Get<StandInDAESetTokenServiceProc>("StandInDAESetTokenService")(0);
        UnbindDAELibrary();
    }
    void ClearLog() { dae.Get<StandInDAEClearLogProc>("StandInDAEClearLog")(); }
    std::vector<SLoggedToken> Log()
    {
        std::vector<SLoggedToken> out;
        int32_t n = dae.Get<StandInDAEDispatchedCountProc>("StandInDAEDispatchedCount")();
        for (int32_t i = 0; i < n; ++i) {
            unsigned char bytes[64] = {};
            dae.Get<StandInDAECopyDispatchedProc>("StandInDAECopyDispatched")(i, bytes, sizeof bytes);
            SLoggedToken t;
            std::memcpy(&t.type, bytes + 4, 4);
            std::memcpy(&t.subtype, bytes + 8, 4);
            std::memcpy(&t.size, bytes + 36, 2);
            std::memcpy(t.payload, bytes + 38, sizeof t.payload);
            out.push_back(t);
        }
        return out;
    }

    CStandInFramework dae{"DAE"};
    int32_t live = 0;
    FicObject server = 0;
    FicObject object = 0;
};

} // namespace

TEST_F(ProcessAutomation, HostSetsValuesThroughTokens)
{
    CAutomatedProcess process;
    process.Initialize();
    void* id = nullptr;
    process.GetInstanceNameID(&id);
    EXPECT_NE(id, nullptr);
    process.GetControlNameID(2, &id);
    EXPECT_NE(id, nullptr);
    process.GetControlNameID(3, &id);
    EXPECT_EQ(id, nullptr);

    ClearLog();
    int32_t before = 0;
    process.GetControlValue(2, &before);
    EXPECT_EQ(process.SetControlValue(2, 1234), 0);
    std::vector<SLoggedToken> log = Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].type, kSETV);
    EXPECT_EQ(log[0].subtype, kCTCH);
    EXPECT_EQ(log[0].size, 44);
    EXPECT_EQ(log[0].Touched(), 1);
    EXPECT_EQ(log[1].subtype, kGIAC);
    EXPECT_EQ(log[1].size, 38);
    EXPECT_EQ(log[2].subtype, kCAVL);
    EXPECT_EQ(log[2].size, 42);
    EXPECT_EQ(log[2].Value(), 1234);
    EXPECT_EQ(log[3].subtype, kCTCH);
    EXPECT_EQ(log[3].Touched(), 0);
    int32_t after = 0;
    process.GetControlValue(2, &after);
    EXPECT_EQ(after, before); // the value comes back through the host's automation

    // Out-of-range indices send nothing.
    ClearLog();
    EXPECT_EQ(process.SetControlValue(0, 1), 0);
    EXPECT_EQ(process.SetControlValue(3, 1), 0);
    process.BeginControlTouch(9);
    EXPECT_TRUE(Log().empty());

    // Nested touches report once.
    process.BeginControlTouch(1);
    process.BeginControlTouch(1);
    process.EndControlTouch(1);
    process.EndControlTouch(1);
    EXPECT_EQ(Log().size(), 3u);

    // Storing a value tells the current-value listeners.
    ClearLog();
    process.SetControlValueInternal(2, 99);
    log = Log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].type, kCURV);
    EXPECT_EQ(log[0].Value(), 99);

    // The pump answers a value request and passes value changes on; the
    // current-value token above already reached the instance's listener.
    process.DoIdle();
    EXPECT_EQ(process.changed, std::vector<int32_t>{2});
    unsigned char request[40] = {};
    SFicToken* token = reinterpret_cast<SFicToken*>(request);
    process.GetControlNameID(2, &id);
    token->fTarget = token->fTarget2 = uint32_t(reinterpret_cast<uintptr_t>(id));
    token->fType = kGETV;
    token->fSubType = kCAVL;
    token->fSize = 38;
    ClearLog();
    DAESDSDispatchToken(token);
    process.DoIdle();
    log = Log();
    ASSERT_EQ(log.size(), 2u); // the request and the answer
    EXPECT_EQ(log[1].type, kCURV);
    EXPECT_EQ(log[1].Value(), 99);
    process.Shutdown();
}

// A token queued for an instance that is deleted before the pump runs carries
// the address of the deleted instance's routing pair: the pump drops it.
TEST_F(ProcessAutomation, TokenOfADeletedInstanceIsDropped)
{
    CAutomatedProcess survivor;
    survivor.Initialize();
    auto gone = std::make_unique<CAutomatedProcess>();
    gone->Initialize();
    gone->SetControlValueInternal(2, 7); // queues a current-value token for its own listener
    gone->Shutdown();
    gone.reset();

    survivor.SetControlValueInternal(1, 1);
    survivor.DoIdle();
    EXPECT_EQ(survivor.changed, std::vector<int32_t>{1}); // its own token still arrives
    survivor.Shutdown();
}

// The pump reads a token only as far as the host declared it, and routes it only through a pair inside a live
// instance's routing array: a highlight token too short for its words goes to the unknown-token path, the text of
// one without a terminator ends with the token, and a task value just past the last pair is dropped.
TEST_F(ProcessAutomation, ThePumpReadsTokensWithinTheirSizeAndPairsWithinTheArray)
{
    CAutomatedProcess process;
    process.Initialize();
    void* first = nullptr;
    void* last = nullptr;
    process.GetControlNameID(1, &first);
    process.GetControlNameID(2, &last);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(last, nullptr);
    const auto send = [](void* name, uint32_t type, uint32_t subtype, int16_t size) {
        unsigned char bytes[64] = {};
        std::memset(bytes + 38, 'x', sizeof bytes - 38);
        bytes[54] = 3; // the colour, 0x0303: no terminator in the token
        bytes[55] = 3;
        SFicToken* token = reinterpret_cast<SFicToken*>(bytes);
        token->fTarget = token->fTarget2 = uint32_t(reinterpret_cast<uintptr_t>(name));
        token->fType = type;
        token->fSubType = subtype;
        token->fSize = size;
        ASSERT_EQ(DAESDSDispatchToken(token), 0);
    };

    send(last, kSETV, kCHIL, 56);
    process.DoIdle();
    ASSERT_EQ(process.highlighted, std::vector<int32_t>{2});
    EXPECT_EQ(process.highlightColour, 0x0303);
    EXPECT_EQ(process.highlightText, std::string(12, 'x') + "\x03\x03") << "the text ends with the token";
    EXPECT_EQ(process.unknown, 0);

    send(last, kSETV, kCHIL, 38);
    process.DoIdle();
    EXPECT_EQ(process.highlighted.size(), 1u) << "a short highlight token is read as one";
    EXPECT_EQ(process.unknown, 1);

    // The task values of the first and the last pair, taken off the queue as the pump would take them.
    uintptr_t pairs[2] = {};
    for (int i = 0; i < 2; ++i) {
        send(i == 0 ? first : last, kCURV, kCAVL, 42);
        int32_t cursor = 0;
        SFicToken* token = nullptr;
        ASSERT_EQ(DAESDSGetTokenAndTaskVal(object, &cursor, &pairs[i], &token), 0);
        DAESDSDoneWithToken(object, token);
    }
    ASSERT_GT(pairs[1], pairs[0]);
    // A listener whose task value lies just past the last pair.
    uint32_t name = 0;
    ASSERT_EQ(DAESDSReserveName(0, "Plug/Past", &name), 0);
    const FicObject listener = DAENewObject(server, DAEFindStandardType(server, 56));
    ASSERT_NE(listener, 0u);
    DAESDSSetListenerName(listener, name, 0);
    DAESDSSetListenerType(listener, kCURV);
    DAESDSSetListenerSubType(listener, kCAVL);
    DAESDSSetListenerTaskVal(listener, pairs[1] + (pairs[1] - pairs[0]));
    DAESDSSetListenerTask(listener, object);
    process.changed.clear();
    send(reinterpret_cast<void*>(uintptr_t(name)), kCURV, kCAVL, 42);
    process.DoIdle();
    EXPECT_TRUE(process.changed.empty());
    EXPECT_EQ(process.unknown, 1) << "dropped, not handed on";
    DAEDelete(listener);
    DAESDSFreeName(0, name);
    process.Shutdown();
}
