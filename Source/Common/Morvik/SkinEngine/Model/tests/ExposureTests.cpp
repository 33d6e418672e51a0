#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"

using namespace Morvik::SkinEngine;

namespace {

TEST(ModelExposureTest, NothingRequestedGivesNoFlags)
{
    CSkinModelExposure exposure;
    EXPECT_EQ(0, exposure.GetParamExposureFlags("gain"));
    EXPECT_FALSE(exposure.IsExposureRequested("gain"));
}

TEST(ModelExposureTest, FlagsFollowTheRequestedNames)
{
    const struct
    {
        const char* request;
        int param;
        int curve;
        int surface;
        int string;
    } cases[] = {
        {"id", 1, 1, 1, 1},
        {"id.info", 2, 0, 0, 0},
        {"id.default", 4, 0, 0, 0},
        {"id.min", 8, 0, 0, 0},
        {"id.max", 16, 0, 0, 0},
        {"id.x_info", 0, 2, 2, 0},
        {"id.y_info", 0, 2, 2, 0},
        {"id.z_info", 0, 0, 2, 0},
        {"*", 31, 3, 3, 1},
        {"id*", 31, 3, 3, 1},
        {"ID*", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        CSkinModelExposure exposure;
        exposure.RequestExposure(c.request);
        EXPECT_EQ(c.param, exposure.GetParamExposureFlags("id")) << c.request;
        EXPECT_EQ(c.curve, exposure.GetCurveExposureFlags("id")) << c.request;
        EXPECT_EQ(c.surface, exposure.GetSurfaceExposureFlags("id")) << c.request;
        EXPECT_EQ(c.string, exposure.GetStringExposureFlags("id")) << c.request;
    }
}

TEST(ModelExposureTest, CollectionPatternMatchesEveryItem)
{
    CSkinModelExposure exposure;
    exposure.RequestExposure("voices[*].gain");
    EXPECT_TRUE(exposure.IsExposureRequested("voices[0].gain"));
    EXPECT_TRUE(exposure.IsExposureRequested("voices[12].gain"));
    EXPECT_FALSE(exposure.IsExposureRequested("voices[0].rate"));
}

TEST(ModelExposureTest, NullIdIsTheEmptyName)
{
    CSkinModelExposure exposure;
    exposure.RequestExposure(nullptr);
    EXPECT_TRUE(exposure.IsExposureRequested(""));
    EXPECT_EQ(1, exposure.GetStringExposureFlags(nullptr));
}

} // namespace
