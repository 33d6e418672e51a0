#include <gtest/gtest.h>

#include <string>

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

// Patterns are filed by their ends: each name must still meet every pattern that
// matches it, whichever other patterns share or overlap those ends.
TEST(ModelExposureTest, PatternsOfEveryShapeMatchAmongOthers)
{
    const char* const patterns[] = {"a*", "*z", "m*n*o", "*mid*", "x*x", "v[*].p1", "v[*].p12", "v[*].d[*].q"};
    const struct
    {
        const char* name;
        const char* matchedBy; // the one pattern that matches it, or null
    } cases[] = {
        {"abc", "a*"},
        {"a", "a*"},
        {"zz", "*z"},
        {"z", "*z"},
        {"mno", "m*n*o"},
        {"m1n2o", "m*n*o"},
        {"mon", nullptr},
        {"in the middle", "*mid*"},
        {"mid", "*mid*"},
        {"mi", nullptr},
        {"x", nullptr},
        {"xx", "x*x"},
        {"x1x", "x*x"},
        {"v[3].p1", "v[*].p1"},
        {"v[3].p12", "v[*].p12"},
        {"v[3].p123", nullptr},
        {"v[3].p2", nullptr},
        {"v[1].d[2].q", "v[*].d[*].q"},
        {"v[1].q", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        CSkinModelExposure each;
        for (const char* pattern : patterns)
            each.RequestExposure(pattern);
        EXPECT_EQ(c.matchedBy != nullptr, each.IsExposureRequested(c.name)) << c.name;
        if (!c.matchedBy)
            continue;
        CSkinModelExposure alone;
        alone.RequestExposure(c.matchedBy);
        EXPECT_TRUE(alone.IsExposureRequested(c.name)) << c.name << " by " << c.matchedBy;
    }
    CSkinModelExposure everything;
    everything.RequestExposure("**");
    EXPECT_TRUE(everything.IsExposureRequested(""));
    EXPECT_TRUE(everything.IsExposureRequested("anything"));
}

TEST(ModelExposureTest, ThousandsOfItemPatternsEachMatchTheirOwnNames)
{
    CSkinModelExposure exposure;
    for (int i = 0; i < 5000; ++i)
        exposure.RequestExposure(("items[*].p" + std::to_string(i)).c_str());
    EXPECT_TRUE(exposure.IsExposureRequested("items[0].p0"));
    EXPECT_TRUE(exposure.IsExposureRequested("items[7].p4999"));
    EXPECT_TRUE(exposure.IsExposureRequested("items[12].p250"));
    EXPECT_FALSE(exposure.IsExposureRequested("items[7].p5000"));
    EXPECT_FALSE(exposure.IsExposureRequested("items[7].q1"));
    EXPECT_EQ(ExposureFlags::kObject, exposure.GetParamExposureFlags("items[1].p42"));
}

TEST(ModelExposureTest, NullIdIsTheEmptyName)
{
    CSkinModelExposure exposure;
    exposure.RequestExposure(nullptr);
    EXPECT_TRUE(exposure.IsExposureRequested(""));
    EXPECT_EQ(1, exposure.GetStringExposureFlags(nullptr));
}

} // namespace
