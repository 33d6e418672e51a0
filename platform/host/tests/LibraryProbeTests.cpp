// The host's render road on a plug-in that publishes the plug-in library's own
// graph (adaptor plug-in, default processing callback, custom data block):
// output = input x 2 on two ports.
#include "TestPlugInFixture.h"

#include "platform/host/CPlugInManagerHost.h"

#include <cmath>

namespace PlugHost {
namespace {

// Passed to each instance of the probe module and to the direct module call, so both address the
// same plug-in type.
constexpr uint32_t kLibraryProbeTypeID = FicFourCC("lpr2");

// Each test gets a fresh fixture, so the module is opened anew before the test body. Instances are
// locals of that body and are destroyed before the module member they refer to.
class LibraryProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifdef PLUGHOST_LIBRARY_PROBE
        module.Open(PLUGHOST_LIBRARY_PROBE);
#else
        // Skipping in SetUp keeps the test body from running, so no test uses a module that was
        // not opened.
        GTEST_SKIP() << "the plug-in library is not part of this build";
#endif
    }

    // Renders two distinct signals; returns both outputs.
    static void RenderBlock(CPlugInInstance& instance, int32_t frames, std::vector<float>& left,
        std::vector<float>& right, std::vector<float>& outLeft, std::vector<float>& outRight)
    {
        left.resize(size_t(frames));
        right.resize(size_t(frames));
        for (int32_t i = 0; i < frames; ++i) {
            // The two signals differ at once: frame 0 is 0 on the left and -0.25 on the right.
            // Swapped ports or one port feeding both outputs would therefore show.
            left[size_t(i)] = float(std::sin(0.02 * i));
            right[size_t(i)] = float(-0.25 * std::cos(0.05 * i));
        }
        // Doubled input stays within -2 to 2, so a sample the render leaves untouched keeps 99 and
        // fails the comparison, including where silence is expected.
        outLeft.assign(size_t(frames), 99.0f);
        outRight.assign(size_t(frames), 99.0f);
        const float* in[] = {left.data(), right.data()};
        float* out[] = {outLeft.data(), outRight.data()};
        instance.Render(in, 2, out, 2, frames);
    }

    CPlugInModule module;
};

TEST_F(LibraryProbeTest, TheLibraryGraphRendersBlocksThroughTheDefaultCallback)
{
    // Taken before the instance exists. The inner scope destroys the instance before the count is
    // compared again.
    const uint64_t objects = uint64_t(CPlugInManagerHost::Get().GetObjectCount());
    {
        CPlugInInstance instance(module, kLibraryProbeTypeID);
        instance.ConnectPorts();
        EXPECT_EQ(2, instance.GetInputPortCount());
        EXPECT_EQ(2, instance.GetOutputPortCount());
        EXPECT_FALSE(instance.TakesCallFrameCount()) << "the engine offers no variable quantum";
        std::vector<float> left, right, outLeft, outRight;
        // One instance renders all three sizes in falling order, so the shorter blocks run after a
        // 512-frame one has used the same graph.
        for (int32_t frames : {512, 100, 5}) {
            SCOPED_TRACE(frames);
            RenderBlock(instance, frames, left, right, outLeft, outRight);
            for (int32_t i = 0; i < frames; ++i) {
                // ASSERT ends the test at the first wrong frame instead of reporting hundreds.
                ASSERT_FLOAT_EQ(2.0f * left[size_t(i)], outLeft[size_t(i)]) << i;
                ASSERT_FLOAT_EQ(2.0f * right[size_t(i)], outRight[size_t(i)]) << i;
            }
        }
        // Without its second input the default callback points every output at the silent fallback.
        ASSERT_EQ(0, module.Call(kFicSelDetachInput, kLibraryProbeTypeID, instance.GetIndex(), int32_t(2)));
        // Both signals are still handed in, so the zeros come from the detached port and not from
        // missing input.
        RenderBlock(instance, 64, left, right, outLeft, outRight);
        EXPECT_EQ(std::vector<float>(64, 0.0f), outLeft);
        EXPECT_EQ(std::vector<float>(64, 0.0f), outRight);
        // Shows that the instance does add objects; without this the equality after the scope
        // would also hold if nothing were counted.
        EXPECT_GT(uint64_t(CPlugInManagerHost::Get().GetObjectCount()), objects);
    }
    EXPECT_EQ(objects, uint64_t(CPlugInManagerHost::Get().GetObjectCount())) << "the graph left with the instance";
}

TEST_F(LibraryProbeTest, TwoInstancesAndAnotherPlugInSideBySide)
{
    CPlugInInstance first(module, kLibraryProbeTypeID);
    CPlugInInstance second(module, kLibraryProbeTypeID);
    // Indices start at 1 and count up within one module.
    EXPECT_EQ(1, first.GetIndex());
    EXPECT_EQ(2, second.GetIndex());
    first.ConnectPorts();
    second.ConnectPorts();
    std::vector<float> left, right, outLeft, outRight;
    for (CPlugInInstance* instance : {&first, &second}) {
        RenderBlock(*instance, 512, left, right, outLeft, outRight);
        for (size_t i = 0; i < left.size(); ++i)
            ASSERT_FLOAT_EQ(2.0f * left[i], outLeft[i]) << i;
    }
    if (!kTestPlugIn)
        return;
    // Another plug-in built from the same library keeps its own group, indices and graph.
    CPlugInModule other;
    // Opened while first and second are still alive, so the two modules are loaded side by side.
    other.Open(kTestPlugIn);
    {
        CPlugInInstance gain(other, kTestTypeID);
        // Index 1 and not 3: the two probe instances do not count here.
        EXPECT_EQ(1, gain.GetIndex());
        // The gain is 0.25, so a constant input of 0.5 must come out as 0.125.
        gain.SetControlFromNumber(1, 0.25);
        gain.ConnectPorts();
        std::vector<float> signal(512, 0.5f), out(512, 9.0f);
        const float* in[] = {signal.data()};
        float* outs[] = {out.data()};
        gain.Render(in, 1, outs, 1, 512);
        for (float sample : out)
            ASSERT_NEAR(0.125f, sample, 1e-6);
        // Rendered while the gain instance is still alive, to show that neither disturbs the
        // other.
        RenderBlock(first, 64, left, right, outLeft, outRight);
        EXPECT_FLOAT_EQ(2.0f * left[10], outLeft[10]);
    }
    // The scope above has already destroyed the gain instance, so none is left when its module
    // closes.
    other.Close();
    RenderBlock(second, 64, left, right, outLeft, outRight);
    EXPECT_FLOAT_EQ(2.0f * right[20], outRight[20]) << "still rendering after the other plug-in left";
}

} // namespace
} // namespace PlugHost
