// The host driving the library's test plug-in through its routine table:
// loading, description, instances, controls, chunks and rendering.
#include "TestPlugInFixture.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInManagerHost.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace PlugHost {
namespace {

// Exercises the host's wrapper classes against a real loaded plug-in, from the bare module up to
// rendered audio. The fixture opens the module, descriptions and instances are built on it, and
// controls, chunks and rendering are then reached through an instance. Expected gains are worked
// out separately by TestGainOf from the raw control value, so the plug-in's text and its audio are
// both held against the same formula. Tests that render first connect the ports and leave
// rendering out when that fails.
TEST_F(TestPlugInTest, DescribesItselfAndCloses)
{
    EXPECT_EQ(nullptr, module.GetRoutine(174));
    EXPECT_EQ(nullptr, module.GetRoutine(11)) << "a selector without a routine";
    EXPECT_NE(nullptr, module.GetRoutine(kFicSelCreateProcess));
    const CPlugInDescription description(module);
    EXPECT_EQ("Test Gain", description.GetName());
    EXPECT_EQ((std::vector<std::string>{"Test Gain", "Gain"}), description.GetNames());
    ASSERT_EQ(1u, description.GetTypes().size());
    const STypeInfo& type = description.GetTypes().front();
    EXPECT_EQ(kTestTypeID, type.typeID);
    EXPECT_EQ("Test Gain", type.name);
    EXPECT_EQ(1, type.inputs);
    EXPECT_EQ(1, type.outputs);
    EXPECT_EQ(0, type.stemsResult);
    // Compares addresses: the lookup must return the element held by the description itself, not
    // an equal copy.
    EXPECT_EQ(&type, description.FindTypeForChannels(1));
    EXPECT_EQ(nullptr, description.FindTypeForChannels(2));

    module.Close();
    EXPECT_FALSE(module.IsOpen());
    // After Close the call must come back with an error code instead of jumping into an unloaded
    // image. The cast gives the null argument the pointer type the call is built from.
    EXPECT_EQ(-9007, module.Call(kFicSelGetNumEnabledTypes, static_cast<int16_t*>(nullptr)));
    module.Open(kTestPlugIn);
    EXPECT_EQ("Test Gain", CPlugInDescription(module).GetName()) << "loads again after a close";
}

TEST_F(TestPlugInTest, InstancesGetIndicesAndAreDeleted)
{
    auto first = std::make_unique<CPlugInInstance>(module, kTestTypeID);
    auto second = std::make_unique<CPlugInInstance>(module, kTestTypeID);
    auto third = std::make_unique<CPlugInInstance>(module, kTestTypeID);
    EXPECT_EQ(1, first->GetIndex());
    EXPECT_EQ(2, second->GetIndex());
    EXPECT_EQ(3, third->GetIndex());
    EXPECT_EQ(0, second->Release());
    // Calls the routine directly with the index just freed, and must do so before the next
    // instance takes index 2 and makes it valid again.
    EXPECT_EQ(-7126, module.Call(kFicSelReleaseProcess, kTestTypeID, int32_t(2))) << "already deleted";
    // Indices 1 and 3 are still held, so getting 2 shows that the gap is filled rather than the
    // count continued at 4.
    CPlugInInstance again(module, kTestTypeID);
    EXPECT_EQ(2, again.GetIndex()) << "the freed index is taken again";
    EXPECT_THROW(CPlugInInstance(module, FicFourCC("none")), CPlugHostError);
}

TEST_F(TestPlugInTest, ControlsGoThroughTheHostPath)
{
    CPlugInInstance instance(module, kTestTypeID);
    ASSERT_EQ(1, instance.GetControlCount());
    const SControlInfo gain = instance.GetControlInfo(1);
    EXPECT_EQ("Gain", gain.name);
    EXPECT_EQ(201, gain.steps);
    EXPECT_EQ("1.00", gain.defaultText);
    EXPECT_EQ(1, instance.FindControl("Gain"));
    // Names match without regard to case. Control indices start at 1, which leaves 0 to mean not
    // found.
    EXPECT_EQ(1, instance.FindControl("gain"));
    EXPECT_EQ(0, instance.FindControl("Volume"));

    // Covers both ends, the smallest step and a number between steps: 1.999 rounds to 2.00. For
    // 0.5 the control value is about -1073741824, a quarter of the way up the 32-bit range, which
    // TestGainOf turns back into 0.5.
    for (double number : {0.5, 0.0, 2.0, 1.25, 0.01, 1.999}) {
        SCOPED_TRACE(number);
        instance.SetControlFromNumber(1, number);
        const int32_t value = instance.GetControlValue(1);
        EXPECT_EQ(
            FormatNumber(std::round(number * 100) / 100), FormatNumber(std::stod(instance.GetValueText(1, value))));
        EXPECT_NEAR(std::round(number * 100) / 100, TestGainOf(value), 1e-6) << "the middle of the shown value";
    }
    instance.SetControlFromNumber(1, 0.75);
    const int32_t kept = instance.GetControlValue(1);
    EXPECT_THROW(instance.SetControlFromNumber(1, 2.5), CPlugHostError);
    EXPECT_THROW(instance.SetControlFromNumber(1, -0.1), CPlugHostError);
    // NaN compares false with both limits, so a check that only asks for too low or too high would
    // let it through.
    EXPECT_THROW(instance.SetControlFromNumber(1, NAN), CPlugHostError);
    EXPECT_EQ(kept, instance.GetControlValue(1)) << "a refused number changes nothing";
}

TEST_F(TestPlugInTest, ChunkRoundTripRestoresTheControl)
{
    CPlugInInstance instance(module, kTestTypeID);
    ASSERT_EQ(std::vector<uint32_t>{kTestChunkID}, instance.GetChunkIDs());
    EXPECT_EQ("Test Gain State", instance.GetChunkName(kTestChunkID));
    EXPECT_EQ(kTestChunkID, instance.FindOwnChunkID());

    instance.SetControlFromNumber(1, 0.25);
    const int32_t saved = instance.GetControlValue(1);
    const std::vector<unsigned char> chunk = instance.GetChunk(kTestChunkID);
    ASSERT_EQ(60u, chunk.size());
    SFicPlugInChunk header;
    std::memcpy(&header, chunk.data(), sizeof(header));
    EXPECT_EQ(60, header.fSize);
    EXPECT_EQ(kTestChunkID, header.fChunkID);
    EXPECT_TRUE(instance.CompareChunk(chunk));

    // Moves the control away from the saved 0.25, so that the restore below has something to
    // change.
    instance.SetControlFromNumber(1, 1.5);
    EXPECT_FALSE(instance.CompareChunk(chunk));
    instance.SetChunk(chunk);
    EXPECT_EQ(saved, instance.GetControlValue(1));
    EXPECT_TRUE(instance.CompareChunk(chunk));

    // Truncated, inconsistent and foreign states are refused and change nothing.
    instance.SetControlFromNumber(1, 1.5);
    const int32_t kept = instance.GetControlValue(1);
    // Three different faults: 59 bytes under a header that still says 60, 56 bytes whose header
    // agrees but which lack the data, and a full-size chunk with another ID. The control stands at
    // 1.5 while the chunk holds 0.25, so a state applied in part would show.
    std::vector<unsigned char> shortened(chunk.begin(), chunk.end() - 1);
    std::vector<unsigned char> headerOnly(chunk.begin(), chunk.begin() + 56);
    SFicPlugInChunk headerOnlyHeader = header;
    headerOnlyHeader.fSize = 56;
    std::memcpy(headerOnly.data(), &headerOnlyHeader, sizeof(headerOnlyHeader));
    std::vector<unsigned char> foreign(chunk);
    SFicPlugInChunk foreignHeader = header;
    foreignHeader.fChunkID = FicFourCC("elck");
    std::memcpy(foreign.data(), &foreignHeader, sizeof(foreignHeader));
    for (const auto* bad : {&shortened, &headerOnly, &foreign}) {
        EXPECT_THROW(instance.SetChunk(*bad), CPlugHostError);
        EXPECT_EQ(kept, instance.GetControlValue(1));
    }
    // Ten bytes cannot even hold the header.
    EXPECT_THROW(instance.SetChunk(std::vector<unsigned char>(10, 0)), CPlugHostError);
}

// Input x gain through the processing callback, one gain per instance.
void ExpectGainRendering(std::vector<CPlugInInstance*> instances, const std::vector<double>& gains)
{
    constexpr int32_t kBlock = 512;
    std::vector<float> input(kBlock), output(kBlock);
    for (int block = 0; block < 3; ++block) {
        // The sine runs on across blocks: block 1 starts at sin(5.12), not at zero again.
        for (int32_t i = 0; i < kBlock; ++i)
            input[size_t(i)] = std::sin(0.01 * (block * kBlock + i));
        // Instances take turns within each block, so state shared between them by mistake would
        // spoil the other's output.
        for (size_t n = 0; n < instances.size(); ++n) {
            SCOPED_TRACE("instance " + std::to_string(n + 1) + ", block " + std::to_string(block));
            const float* in = input.data();
            float* out = output.data();
            // Wipes the previous instance's output with a value that input times gain cannot reach
            // here, so an unwritten sample fails.
            std::fill(output.begin(), output.end(), 99.0f);
            instances[n]->Render(&in, 1, &out, 1, kBlock);
            const double gain = TestGainOf(instances[n]->GetControlValue(1));
            // Checks the gain read back against the wanted one first, since the samples below are
            // compared with the value read back. A failed ASSERT there ends only this function,
            // not the calling test.
            EXPECT_NEAR(gains[n], gain, 1e-6);
            for (int32_t i = 0; i < kBlock; ++i)
                ASSERT_NEAR(input[size_t(i)] * gain, output[size_t(i)], 1e-6) << "frame " << i;
        }
    }
}

TEST_F(TestPlugInTest, TwoInstancesRenderBlocksOfInputTimesGain)
{
    CPlugInInstance first(module, kTestTypeID);
    CPlugInInstance second(module, kTestTypeID);
    first.SetStreamFormat(48000);
    second.SetStreamFormat(48000);
    first.SetControlFromNumber(1, 0.5);
    second.SetControlFromNumber(1, 1.75);
    if (!Connect(first) || !Connect(second))
        GTEST_SKIP() << "the test plug-in publishes no processing graph";
    EXPECT_EQ(1, first.GetInputPortCount());
    EXPECT_EQ(1, first.GetOutputPortCount());
    ExpectGainRendering({&first, &second}, {0.5, 1.75});
}

TEST_F(TestPlugInTest, TwoPlugInImagesWorkSideBySide)
{
    CPlugInModule twin;
    twin.Open(kTestPlugInTwin);
    {
        // The inner scope destroys both instances before the first module is closed.
        CPlugInInstance mine(module, kTestTypeID);
        CPlugInInstance theirs(twin, kTestTypeID);
        EXPECT_EQ(1, mine.GetIndex());
        EXPECT_EQ(1, theirs.GetIndex()) << "each image keeps its own group";
        mine.SetControlFromNumber(1, 0.3);
        theirs.SetControlFromNumber(1, 1.2);
        EXPECT_EQ("0.30", mine.GetValueText(1, mine.GetControlValue(1)));
        EXPECT_EQ("1.20", theirs.GetValueText(1, theirs.GetControlValue(1)));
        theirs.SetChunk(mine.GetChunk(kTestChunkID));
        EXPECT_EQ(mine.GetControlValue(1), theirs.GetControlValue(1)) << "a chunk moves between the two";
        // The chunk carried 0.3 over the 1.2 set earlier, hence equal gains. Without a graph only
        // the rendering is left out, not skipped as a test, so the closing steps below still run.
        if (Connect(mine) && Connect(theirs))
            ExpectGainRendering({&mine, &theirs}, {0.3, 0.3});
    }
    // Closing the first image leaves the second working.
    module.Close();
    CPlugInInstance later(twin, kTestTypeID);
    // A new instance starts at the default, untouched by the 0.30 loaded into the earlier one.
    EXPECT_EQ("1.00", later.GetValueText(1, later.GetControlValue(1)));
    // The object lives until the end of the test, after twin is closed, so its plug-in side is
    // released while the image is still loaded.
    EXPECT_EQ(0, later.Release());
    twin.Close();
}

} // namespace
} // namespace PlugHost
