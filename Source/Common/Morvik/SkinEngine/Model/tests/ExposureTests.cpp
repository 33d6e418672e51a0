#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CExposurePatterns.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/foundation/core/StringFunctions.h"

using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// What asking each pattern in turn answers.
bool PlainScan(const std::vector<std::string>& patterns, const char* name)
{
    for (const std::string& pattern : patterns) {
        if (Morvik::Core::MatchWildcard(name, pattern.c_str(), true, '\0'))
            return true;
    }
    return false;
}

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

// An object's properties are looked up only under an id some request can be a name under: one that starts with the
// id and a dot, or any once a pattern is asked for.
TEST(ModelExposureTest, NamesUnderAnIdMayBeRequestedOnlyWhenARequestStartsWithIt)
{
    const struct
    {
        const char* request;
        std::vector<std::string> under;
        std::vector<std::string> notUnder;
    } cases[] = {
        {"knob.x", {"knob"}, {"kno", "knob.x", "knob.", "x", ""}},
        {"a.b.c", {"a", "a.b"}, {"a.b.c", "b", "a.c"}},
        {"gain", {}, {"gain", ""}},
        {".x", {""}, {"x"}},
        {"*.value", {"knob", "", "anything"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        CSkinModelExposure exposure;
        exposure.RequestExposure(c.request);
        for (const std::string& id : c.under)
            EXPECT_TRUE(exposure.MayRequestUnder(id.c_str())) << id;
        for (const std::string& id : c.notUnder)
            EXPECT_FALSE(exposure.MayRequestUnder(id.c_str())) << id;
        exposure.Clear();
        for (const std::string& id : c.under)
            EXPECT_FALSE(exposure.MayRequestUnder(id.c_str())) << id << " after clearing";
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

// Patterns share the tree where their texts agree: each name must still meet every
// pattern that matches it, whichever other patterns share or overlap its text, and
// none else.
TEST(ModelExposureTest, PatternsOfEveryShapeMatchAmongOthers)
{
    const std::vector<std::string> patterns
        = {"a*", "*z", "m*n*o", "*mid*", "x*x", "v[*].p1", "v[*].p12", "v[*].d[*].q", "c[*].p1.c[*]", "c[*].p12.c[*]",
            "c[*].p2.d[*]", "c[*].p3.c[*].p3.c[*]", "k**k", "k*k*", "*aab*a*"};
    const struct
    {
        const char* name;
        const char* matchedBy; // a pattern that matches it, or null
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
        // Both ends shared, the middles apart, one a start of another.
        {"c[0].p1.c[0]", "c[*].p1.c[*]"},
        {"c[1].p12.c[1]", "c[*].p12.c[*]"},
        {"c[1].p123.c[1]", nullptr},
        {"c[1].p2.c[1]", nullptr},
        {"c[1].p2.d[1]", "c[*].p2.d[*]"},
        {"c[1].p1.c[", nullptr},
        {"c[0].p3.c[0].p3.c[0]", "c[*].p3.c[*].p3.c[*]"},
        {"c[0].p3.c[0]", nullptr},
        // A middle found again further on, and the name as its own pattern.
        {"c[0].p12.c[0].p1.c[0]", "c[*].p1.c[*]"},
        {"c[*].p1.c[*]", "c[*].p1.c[*]"},
        {"kk", "k**k"},
        {"k*k", "k**k"},
        {"k", nullptr},
        // A star that has to give back what it took more than once.
        {"baaabaabb", "*aab*a*"},
        {"aabab", "a*"},
    };
    for (const auto& c : cases) {
        CSkinModelExposure each;
        for (const std::string& pattern : patterns)
            each.RequestExposure(pattern.c_str());
        EXPECT_EQ(c.matchedBy != nullptr, each.IsExposureRequested(c.name)) << c.name;
        EXPECT_EQ(PlainScan(patterns, c.name), each.IsExposureRequested(c.name)) << c.name;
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

// Sets of short patterns over a few characters, stars and dots among them, cover
// what the shapes above cannot list: shared runs, runs of stars, stars in names.
TEST(ModelExposureTest, GeneratedPatternSetsAnswerAsThePlainScan)
{
    std::mt19937 random(7);
    const auto text = [&random](const char* alphabet, int longest) {
        std::string result(std::uniform_int_distribution<int>(0, longest)(random), ' ');
        for (char& c : result)
            c = alphabet[std::uniform_int_distribution<int>(0, 3)(random)];
        return result;
    };
    for (int set = 0; set < 400; ++set) {
        std::vector<std::string> patterns;
        CSkinModelExposure exposure;
        const int count = std::uniform_int_distribution<int>(1, 12)(random);
        while (static_cast<int>(patterns.size()) < count) {
            const std::string pattern = text("ab.*", 8);
            if (!Morvik::Core::HasWildcard(pattern.c_str()))
                continue;
            patterns.push_back(pattern);
            exposure.RequestExposure(pattern.c_str());
        }
        for (int n = 0; n < 60; ++n) {
            const std::string name = text(n % 4 == 0 ? "ab.*" : "aab.", 12);
            ASSERT_EQ(PlainScan(patterns, name.c_str()), exposure.IsExposureRequested(name.c_str()))
                << "name \"" << name << "\" among " << ::testing::PrintToString(patterns);
        }
    }
}

// A collection's item patterns name the item once, or at both ends of each name.
TEST(ModelExposureTest, ThousandsOfItemPatternsEachMatchTheirOwnNames)
{
    for (const bool bothEnds : {false, true}) {
        const auto name = [bothEnds](const std::string& item, const std::string& rest) {
            const std::string once = "items[" + item + "]";
            return once + "." + rest + (bothEnds ? "." + once : "");
        };
        CSkinModelExposure exposure;
        for (int i = 0; i < 5000; ++i)
            exposure.RequestExposure(name("*", "p" + std::to_string(i)).c_str());
        EXPECT_TRUE(exposure.IsExposureRequested(name("0", "p0").c_str())) << bothEnds;
        EXPECT_TRUE(exposure.IsExposureRequested(name("7", "p4999").c_str())) << bothEnds;
        EXPECT_TRUE(exposure.IsExposureRequested(name("12", "p250").c_str())) << bothEnds;
        EXPECT_FALSE(exposure.IsExposureRequested(name("7", "p5000").c_str())) << bothEnds;
        EXPECT_FALSE(exposure.IsExposureRequested(name("7", "q1").c_str())) << bothEnds;
        EXPECT_EQ(ExposureFlags::kObject, exposure.GetParamExposureFlags(name("1", "p42").c_str())) << bothEnds;
    }
}

// count patterns "c[*].pN.c[*]Q*]" and a name holding the middle of each, which
// keeps a star of each live to its end, where it matches them.
struct SNameHoldingEveryMiddle
{
    explicit SNameHoldingEveryMiddle(int count) : name("c[")
    {
        for (int i = 0; i < count; ++i) {
            patterns.push_back("c[*].p" + std::to_string(i) + ".c[*]Q*]");
            name += "0].p" + std::to_string(i) + ".c[";
        }
        name += "]Q]";
    }
    template <class Exposure>
    void RequestInto(Exposure& exposure) const
    {
        for (const std::string& pattern : patterns)
            exposure.RequestExposure(pattern.c_str());
    }

    std::vector<std::string> patterns;
    std::string name;
};

// Each name takes work up to an allowance free; past it the work is charged,
// and the names that fit the budget answer as before; the next one runs out,
// after which no name matches a pattern.
TEST(ModelExposureTest, NamesMatchUntilTheirWorkPastTheAllowanceRunsOut)
{
    const SNameHoldingEveryMiddle hostile(300);
    ASSERT_TRUE(PlainScan(hostile.patterns, hostile.name.c_str()));
    CExposurePatterns single;
    for (const std::string& pattern : hostile.patterns)
        single.Add(pattern.c_str());
    ASSERT_TRUE(single.Matches(hostile.name.c_str()));
    const long long each = single.GetChargedWork();
    ASSERT_GT(each, 0);
    const long long fit = CExposurePatterns::kMaxWork / each;
    const struct
    {
        const char* what;
        long long names;
        bool lastMatches;
    } cases[] = {
        {"at the limit", fit, true},
        {"one over", fit + 1, false},
    };
    for (const auto& c : cases) {
        CExposurePatterns patterns;
        for (const std::string& pattern : hostile.patterns)
            patterns.Add(pattern.c_str());
        for (long long i = 1; i < c.names; ++i)
            ASSERT_TRUE(patterns.Matches(hostile.name.c_str())) << c.what << ": name " << i;
        EXPECT_EQ(c.lastMatches, patterns.Matches(hostile.name.c_str())) << c.what;
        EXPECT_EQ(!c.lastMatches, patterns.IsExhausted()) << c.what;
        EXPECT_EQ(c.lastMatches, patterns.Matches("c[0].p7.c[0]Q]")) << c.what << ": an ordinary name after";
    }
}

// However often ordinary names are matched (a collection's items built again
// and again), they stay within their allowance: nothing is charged.
TEST(ModelExposureTest, OrdinaryNamesAreNeverCharged)
{
    CExposurePatterns patterns;
    for (int i = 0; i < 5000; ++i)
        patterns.Add(("items[*].p" + std::to_string(i) + ".items[*]").c_str());
    patterns.Add("*.info");
    for (int i = 0; i < 100000; ++i) {
        const std::string item = "items[" + std::to_string(i % 1024) + "]";
        const std::string name = item + ".p" + std::to_string(i % 5000) + "." + item;
        ASSERT_TRUE(patterns.Matches(name.c_str())) << name;
        ASSERT_TRUE(patterns.Matches((name + ".info").c_str())) << name;
        ASSERT_FALSE(patterns.Matches((name + ".min").c_str())) << name;
    }
    EXPECT_EQ(0, patterns.GetChargedWork());
}

// A model whose names run the patterns' work out is refused with one error
// naming the exposure patterns; one that stays within loads them.
TEST(ModelExposureTest, ModelRunningThePatternsWorkOutIsRefused)
{
    const std::string error = "The skin's exposure patterns (ids holding \"*\") take more than "
        + std::to_string(CExposurePatterns::kMaxWork)
        + " steps to match the names of its model (each name past its first "
        + std::to_string(CExposurePatterns::kFreeWorkPerName) + " counted): no more names match them.";
    const SNameHoldingEveryMiddle hostile(2000);
    CExposurePatterns single;
    for (const std::string& pattern : hostile.patterns)
        single.Add(pattern.c_str());
    ASSERT_TRUE(single.Matches(hostile.name.c_str()));
    const long long fit = CExposurePatterns::kMaxWork / single.GetChargedWork();
    ASSERT_GT(fit, 2);
    std::string requests;
    for (const std::string& pattern : hostile.patterns)
        requests += "<STRING id=\"" + pattern + "\" exposed=\"true\"/>";
    const struct
    {
        const char* what;
        long long names;
        bool loads;
    } cases[] = {
        {"within", fit / 2, true},
        {"past", fit * 2, false},
    };
    const std::string start = hostile.name.substr(0, hostile.name.size() - 3);
    // Each name its own: the last star takes the "x"s.
    const auto name = [&start](long long i) { return start + std::string(i, 'x') + "]Q]"; };
    for (const auto& c : cases) {
        std::string body = requests;
        for (long long i = 0; i < c.names; ++i)
            body += "<PARAM id=\"" + name(i) + "\"/>";
        SLoadedModel loaded(body);
        EXPECT_EQ(c.loads, loaded.loaded) << c.what;
        int named = 0;
        for (int i = 0; i < loaded.log.GetMessageCount(); ++i)
            named += error == loaded.log.GetMessage(i).text.GetString() ? 1 : 0;
        EXPECT_EQ(c.loads ? 0 : 1, named) << c.what;
        if (c.loads) {
            EXPECT_EQ(0, loaded.log.CountMessages(Morvik::Core::IMessageLog::kError)) << c.what;
        }
        EXPECT_EQ(c.loads, loaded.model.GetObjects().Find(name(c.names - 1).c_str()) != nullptr) << c.what;
    }
}

// A model cleared for the next skin forgets the requests of the last and the
// work they took: a refused skin does not refuse the one loaded after it.
TEST(ModelExposureTest, ClearedModelStartsAFreshExposure)
{
    CManualTimer timer;
    Morvik::CoreUtilities::CMemMessageLog log;
    CSkinModel model(&timer, nullptr, &log);
    ISkinModelExposure& exposure = model.GetExposure();
    const SNameHoldingEveryMiddle hostile(2000);
    hostile.RequestInto(exposure);
    exposure.OpenReport(&log);
    while (exposure.IsExposureRequested(hostile.name.c_str())) {
    }
    EXPECT_FALSE(exposure.CloseReport());
    EXPECT_FALSE(exposure.IsExposureRequested("c[0].p7.c[0]Q]"));
    model.Clear();
    EXPECT_FALSE(exposure.IsExposureRequested("c[0].p7.c[0]Q]")) << "the last skin's requests are gone";
    exposure.RequestExposure("gain*");
    exposure.OpenReport(&log);
    EXPECT_TRUE(exposure.IsExposureRequested("gain2"));
    EXPECT_TRUE(exposure.CloseReport());
}

TEST(ModelExposureTest, NullIdIsTheEmptyName)
{
    CSkinModelExposure exposure;
    exposure.RequestExposure(nullptr);
    EXPECT_TRUE(exposure.IsExposureRequested(""));
    EXPECT_EQ(1, exposure.GetStringExposureFlags(nullptr));
}

} // namespace
