// Controls through the host's automation: with the engine's token service on,
// a change touches the control, sends the value and releases the control, and
// the host plays the value back into the instance.
#include "TestPlugInFixture.h"

#include "platform/host/CHostAutomation.h"
#include "platform/hostsdk/FicFrameworks.h"

#include <cstring>

namespace PlugHost {
namespace {

// One dispatched token, read from the engine's log.
struct SLoggedToken
{
    uint32_t target, type, subType;
    // Both payload fields are read from the same offset, just past the header, so only the one
    // that fits the token's subtype means anything.
    int16_t touched; // payload of a touch token
    int32_t value; // payload of a value token
};

class AutomationTest : public TestPlugInTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(automation.IsAvailable()) << "the stand-in engine framework was not found";
        // Switched on before the base set-up, so that everything it does already runs under the
        // token service.
        ASSERT_TRUE(automation.SetTokenService(true));
        TestPlugInTest::SetUp();
    }
    void TearDown() override
    {
        // Also runs after a failed SetUp, when the module may not be open. The log is cleared
        // after the close, so that tokens logged by the closing go too.
        if (module.IsOpen())
            module.Close();
        automation.SetTokenService(false);
        automation.ClearLog();
    }

    // Returns the tokens for one target logged from index from onwards, in log order. Records
    // shorter than a header are skipped, and a payload field stays 0 when the record is too short
    // to hold it.
    std::vector<SLoggedToken> TokensFor(uint32_t target, int32_t from)
    {
        std::vector<SLoggedToken> tokens;
        for (int32_t i = from; i < automation.GetTokenCount(); ++i) {
            const std::vector<unsigned char> bytes = automation.GetToken(i);
            SFicToken header;
            if (bytes.size() < sizeof(header))
                continue;
            std::memcpy(&header, bytes.data(), sizeof(header));
            if (header.fTarget != target)
                continue;
            SLoggedToken token{header.fTarget, header.fType, header.fSubType, 0, 0};
            if (bytes.size() >= sizeof(header) + 2)
                std::memcpy(&token.touched, bytes.data() + sizeof(header), 2);
            if (bytes.size() >= sizeof(header) + 4)
                std::memcpy(&token.value, bytes.data() + sizeof(header), 4);
            tokens.push_back(token);
        }
        return tokens;
    }

    CHostAutomation automation;
};

TEST_F(AutomationTest, ASetTouchesSendsReleasesAndPlaysBack)
{
    CPlugInInstance instance(module, kTestTypeID);
    void* name = nullptr;
    ASSERT_EQ(0, module.Call(86u, kTestTypeID, instance.GetIndex(), int32_t(1), &name));
    ASSERT_NE(nullptr, name) << "the instance registered its control with the engine";
    // The engine's tokens name a control by the low 32 bits of the address of its registered name.
    const uint32_t target = uint32_t(reinterpret_cast<uintptr_t>(name));

    // Taken after the instance exists, so that tokens from its creation are left out.
    const int32_t mark = automation.GetTokenCount();
    instance.SetControlFromNumber(1, 0.5);
    EXPECT_EQ("0.50", instance.GetValueText(1, instance.GetControlValue(1))) << "played back into the instance";
    // The tolerance allows for rounding to the control's integer value.
    EXPECT_NEAR(0.5, TestGainOf(instance.GetControlValue(1)), 1e-6);

    // The last set: touch, value, release, then the current value the playback reports.
    const std::vector<SLoggedToken> tokens = TokensFor(target, mark);
    ASSERT_GE(tokens.size(), 4u);
    // Counted from the end, because earlier tokens may precede the last set: with six logged, this
    // points at the third. The size check above keeps the index from wrapping.
    const SLoggedToken* last = &tokens[tokens.size() - 4];
    EXPECT_EQ(FicFourCC("SETV"), last[0].type);
    EXPECT_EQ(FicFourCC("CTCH"), last[0].subType);
    EXPECT_EQ(1, last[0].touched);
    EXPECT_EQ(FicFourCC("SETV"), last[1].type);
    EXPECT_EQ(FicFourCC("CAVL"), last[1].subType);
    EXPECT_EQ(instance.GetControlValue(1), last[1].value);
    EXPECT_EQ(FicFourCC("CTCH"), last[2].subType);
    EXPECT_EQ(0, last[2].touched);
    EXPECT_EQ(FicFourCC("CURV"), last[3].type);
    EXPECT_EQ(instance.GetControlValue(1), last[3].value);
}

TEST_F(AutomationTest, ChunkRoundTripWithAutomationOn)
{
    CPlugInInstance instance(module, kTestTypeID);
    instance.SetControlFromNumber(1, 1.5);
    const std::vector<unsigned char> chunk = instance.GetChunk(kTestChunkID);
    // Moves the control away from the saved 1.5, so that the final text can only come from the
    // restored chunk.
    instance.SetControlFromNumber(1, 0.1);
    instance.SetChunk(chunk);
    EXPECT_EQ("1.50", instance.GetValueText(1, instance.GetControlValue(1)));
}

} // namespace
} // namespace PlugHost
