/*
 * Pins the edge cases of three small plug-in helpers: choosing effect channel counts, handing out
 * and copying a GUI connection record, and clamping a parameter value. Each test builds its inputs
 * on the stack and shares nothing with the others, so they may run in any order. Pointers are
 * compared by identity, which shows that copying a record passes on the very addresses it was
 * given.
 */
#include "framework/audio/CAudioPluginDllFilePaths.h"
#include "framework/audio/CGUIConnections.h"
#include "framework/audio/CProcessInfo.h"
#include "framework/audio/EffectChannelCounts.h"
#include "framework/audio/ParamValueClamp.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CProductInfo.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Morvik;
using namespace Morvik::Audio;

TEST(EffectChannelCounts, ZeroTakesTheOtherCountAndTwoZerosGiveStereo)
{
    const struct
    {
        int inputs, outputs;
        unsigned expectedIn, expectedOut;
    } cases[] = {{0, 1, 1, 1}, {2, 0, 2, 2}, {0, 0, 2, 2}, {1, 2, 1, 2}, {1, 1, 1, 1}};
    for (const auto& c : cases) {
        const DSP::CProcessInfo info(c.inputs, c.outputs);
        // Starting both results at 99, a count no case expects, makes a call that leaves one
        // unwritten fail. For {2, 0} the zero output count takes the 2 of the inputs, while {1, 2}
        // passes through unequal.
        unsigned in = 99, out = 99;
        Plugin::GetEffectChannelCounts(&info, &in, &out);
        EXPECT_EQ(c.expectedIn, in) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(c.expectedOut, out) << c.inputs << "/" << c.outputs;
    }
    unsigned in = 0, out = 0;
    Plugin::GetEffectChannelCounts(nullptr, &in, &out);
    EXPECT_EQ(2u, in);
    EXPECT_EQ(2u, out);
}

TEST(GUIConnections, NewRecordHandsOutNullsAndCopiesThroughTheGetters)
{
    Plugin::CGUIConnections empty;
    EXPECT_EQ(nullptr, empty.GetProductInfo());
    EXPECT_EQ(nullptr, empty.GetProcessInfo());
    EXPECT_EQ(nullptr, empty.GetInputParams());
    EXPECT_EQ(nullptr, empty.GetOutputParams());
    EXPECT_EQ(nullptr, empty.GetOutputCurves());
    EXPECT_EQ(nullptr, empty.GetModel());
    EXPECT_EQ(nullptr, empty.GetState());
    EXPECT_EQ(nullptr, empty.GetHistory());
    EXPECT_EQ(nullptr, empty.GetMIDIController());
    EXPECT_EQ(nullptr, empty.GetDefaultSettings());
    EXPECT_EQ(nullptr, empty.GetUseDefaultMIDIInput());
    EXPECT_EQ(nullptr, empty.GetUseDefaultMIDIOutput());
    EXPECT_EQ(nullptr, empty.GetUseDefaultAutomationOutput());
    EXPECT_EQ(nullptr, empty.GetPresets());
    EXPECT_EQ(nullptr, empty.GetDataPath());

    const DataModel::Objects::CProductInfo product("P", "1", "", "");
    const DSP::CProcessInfo process(1, 1);
    Plugin::CAudioPluginFilePathsBase paths;
    Plugin::CGUIConnections filled;
    filled.m_productInfo = &product;
    filled.m_processInfo = &process;
    filled.m_dataPath = &paths;
    Plugin::CGUIConnections copy;
    copy.CopyFrom(&filled);
    EXPECT_EQ(&product, copy.GetProductInfo());
    EXPECT_EQ(&process, copy.GetProcessInfo());
    EXPECT_EQ(&paths, copy.GetDataPath());
    EXPECT_EQ(nullptr, copy.GetPresets());
    // Copying from null empties the record: the product and path it held a moment ago read as null
    // again.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(nullptr, copy.GetProductInfo());
    EXPECT_EQ(nullptr, copy.GetDataPath());
}

TEST(ParamValueClamp, ValuesLandInTheRangeAndNaNTakesTheDefault)
{
    const DataModel::Objects::CParamInfo info(2, -10.0f, 10.0f, 3.0f, "P");
    EXPECT_EQ(5.0f, Plugin::ClampParamValue(5.0f, info));
    EXPECT_EQ(10.0f, Plugin::ClampParamValue(1e30f, info));
    EXPECT_EQ(-10.0f, Plugin::ClampParamValue(-INFINITY, info));
    EXPECT_EQ(10.0f, Plugin::ClampParamValue(INFINITY, info));
    EXPECT_EQ(3.0f, Plugin::ClampParamValue(NAN, info));
    // When the default is NaN as well, the result is the lower bound, 0 here, so NaN does not come
    // out.
    const DataModel::Objects::CParamInfo nanDefault(2, 0.0f, 1.0f, NAN, "Q");
    EXPECT_EQ(0.0f, Plugin::ClampParamValue(NAN, nanDefault));
}
