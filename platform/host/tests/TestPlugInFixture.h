#pragma once
// Loads the library's test plug-in (one mono gain type, control "Gain" from 0
// to 2 shown with two decimals, chunk 'tgst') for the host's tests.
#include "platform/host/CPlugInDescription.h"
#include "platform/host/CPlugInInstance.h"
#include "platform/host/CPlugInModule.h"

#include <gtest/gtest.h>

namespace PlugHost {

#ifdef PLUGHOST_TEST_PLUGIN
constexpr const char* kTestPlugIn = PLUGHOST_TEST_PLUGIN;
constexpr const char* kTestPlugInTwin = PLUGHOST_TEST_PLUGIN_TWIN;
#else
constexpr const char* kTestPlugIn = nullptr;
constexpr const char* kTestPlugInTwin = nullptr;
#endif

constexpr uint32_t kTestTypeID = FicFourCC("tgn1");
constexpr uint32_t kTestChunkID = FicFourCC("tgst");

// The gain a host value of the test control stands for.
inline double TestGainOf(int32_t value)
{
    return (double(value) + 2147483648.0) / 4294967295.0 * 2.0;
}

// A fixture with the test plug-in open.
class TestPlugInTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kTestPlugIn)
            GTEST_SKIP() << "the library's test plug-in is not part of this build";
        module.Open(kTestPlugIn);
    }

    // Connects the instance's ports; false when the plug-in publishes no processing graph.
    static bool Connect(CPlugInInstance& instance)
    {
        try {
            instance.ConnectPorts();
            return true;
        } catch (const std::exception& error) {
            return false;
        }
    }

    CPlugInModule module;
};

} // namespace PlugHost
