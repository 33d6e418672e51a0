/*
 * Checks how a process group turns a filter's channel counts into types with stem formats, and how
 * a product name becomes three plug-in names. The first test runs its table through TypesFor,
 * which builds and initializes a group and reads back each type. The second calls the static name
 * builder directly, with no group.
 */
#include "host/adapter/CRTASProcessGroup.h"

#include "framework/audio/CProcessInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "host/library/CProcessType.h"

#include <gtest/gtest.h>

#include <memory>

using MorvikExt::RTASPlugin::CRTASProcessGroup;

namespace {

// Stem formats of the group's types for a filter with these channel counts.
std::vector<SFicPlugInStemFormats> TypesFor(int inputs, int outputs, bool offersMono)
{
    const Morvik::DataModel::Objects::CProductInfo product("Zandor's Chorus (Stereo)", "3.63", "", "");
    const Morvik::Audio::DSP::CProcessInfo channels(inputs, outputs);
    // The group gets the addresses of product and channels, so both are declared first and
    // destroyed after it.
    std::unique_ptr<CProcessGroup> group(
        MorvikExt::RTASPlugin::NewRTASProcessGroup(0x31733633, nullptr, &product, &channels, 1, offersMono));
    EXPECT_EQ(0, group->Initialize());
    std::vector<SFicPlugInStemFormats> formats;
    for (int place = 0; place < group->GetNumTypes(); ++place) {
        SFicPlugInStemFormats stems{};
        group->GetTypeAt(place)->GetPlugInSpecRecord(-1, &stems);
        // 99 differs from the small places used here, so a GetTypeID that writes nothing fails the
        // check.
        uint32_t id = 99;
        group->GetTypeAt(place)->GetTypeID(&id);
        EXPECT_EQ(uint32_t(place), id);
        formats.push_back(stems);
    }
    return formats;
}

TEST(RTASProcessGroup, StemFormatsFollowTheFilter)
{
    const struct
    {
        int inputs, outputs;
        bool mono;
        std::vector<std::pair<int, int>> expected;
    } cases[] = {
        {2, 2, false, {{1, 1}}},
        {1, 1, false, {{0, 0}}},
        {0, 0, false, {{1, 1}}}, // no channels: stereo
        {0, 1, false, {{0, 0}}}, // a missing count takes the other
        {2, 7, false, {{1, 8}}},
        {2, 9, false, {{1, -1}}},
        {2, 2, true, {{1, 1}, {0, 0}}}, // the extra mono type
        {1, 1, true, {{0, 0}}},
    };
    for (const auto& c : cases) {
        const std::vector<SFicPlugInStemFormats> formats = TypesFor(c.inputs, c.outputs, c.mono);
        // Stops the test on a count mismatch, since the loop below indexes expected by the size of
        // formats.
        ASSERT_EQ(c.expected.size(), formats.size()) << c.inputs << "/" << c.outputs;
        for (size_t i = 0; i < formats.size(); ++i) {
            EXPECT_EQ(c.expected[i].first, formats[i].fInputFormat) << c.inputs << "/" << c.outputs;
            EXPECT_EQ(c.expected[i].second, formats[i].fOutputFormat) << c.inputs << "/" << c.outputs;
        }
    }
}

TEST(RTASProcessGroup, NameVariants)
{
    // The names get shorter: "ZD Chorus (Mono)" is exactly 16 characters and keeps its spaces,
    // while "ZD Chorus (Stereo)" would be 18 and loses both.
    const struct
    {
        const char* product;
        const char* names;
    } cases[] = {
        {"Zandor's Chorus (Stereo)", "Zandor's Chorus S\nZDChorus(Stereo)\nZDC(Str)"},
        {"Zandor's Chorus (Mono)", "Zandor's Chorus M\nZD Chorus (Mono)\nZDCs(Mn)"},
        {"RTAS Thing(Mono)", "RTAS Thing M\n Thing(Mono)\nThng(Mn)"}, // "RTAS" goes, its space stays
    };
    for (const auto& c : cases) {
        const Morvik::DataModel::Objects::CProductInfo product(c.product, "1", "", "");
        EXPECT_STREQ(c.names, CRTASProcessGroup::BuildPlugInNames(product).GetString()) << c.product;
    }
}

} // namespace
