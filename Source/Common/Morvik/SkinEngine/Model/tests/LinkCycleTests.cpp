#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CLoadBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/Limits.h"
#include "framework/math/CConstantFunction.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using Morvik::Core::CWorkBudget;

namespace {

// count elements made by element(i), one after another.
std::string Many(int count, const std::function<std::string(int)>& element)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += element(i);
    return text;
}

std::string Id(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

// Two links on every edge from p<i> to p<next(i)>, each writing a value of its own, so that every write
// changes the target and each level doubles what one change sets off.
std::string ParallelLinks(int count, int (*next)(int, int))
{
    return Many(count, [](int i) { return "<PARAM id=\"" + Id("p", i) + "\" max=\"10\"/>"; })
        + Many(count, [count, next](int i) {
              if (next(i, count) < 0)
                  return std::string();
              const std::string edge = "from=\"" + Id("p", i) + "\" to=\"" + Id("p", next(i, count)) + "\"";
              return "<PARAM_LINK " + edge + " formula=\"x*0.5+1\"/><PARAM_LINK " + edge + " formula=\"x*0.5+2\"/>";
          });
}

int AroundTheRing(int i, int count)
{
    return (i + 1) % count;
}

int DownTheLadder(int i, int count)
{
    return i + 1 < count ? i + 1 : -1;
}

// formula with x standing for the parameter id.
std::string Over(std::string formula, const std::string& id)
{
    for (size_t at = formula.find('x'); at != std::string::npos; at = formula.find('x', at + id.size()))
        formula.replace(at, 1, id);
    return formula;
}

// x*0.5 and forty terms of a few operations each, which add almost nothing.
std::string FortyTerms()
{
    std::string terms = "sin(x)*cos(x)";
    for (int i = 1; i < 40; ++i)
        terms += "+sin(x)*cos(x)";
    return "x*0.5+(" + terms + ")*0.00001";
}

// Makes a read-only parameter id whose value is formula computed over the parameter over on every read.
typedef std::string (*Reader)(const std::string& id, const std::string& formula, const std::string& over);

std::string FormulaParam(const std::string& id, const std::string& formula, const std::string& over)
{
    return "<FORMULA_PARAM id=\"" + id + "\" formula=\"" + Over(formula, over) + "\"/>";
}

// The same through a curve of the formula read at the parameter.
std::string CurveValue(const std::string& id, const std::string& formula, const std::string& over)
{
    return "<FORMULA_CURVE id=\"" + id + "_curve\" formula=\"" + formula + "\"/><CURVE_VALUE_PARAM id=\"" + id
        + "\" curve_id=\"" + id + "_curve\" x_param_id=\"" + over + "\"/>";
}

// Parameters p<i> of count, and on every edge from p<i> to p<next(i)> as many links (element link) as formulas,
// each reading a parameter of its own that reader computes over p<i> (formula + its number, so that each writes
// a value of its own).
std::string ReadingLinks(
    const char* link, int count, int (*next)(int, int), const std::vector<std::string>& formulas, Reader reader)
{
    return Many(count, [](int i) { return "<PARAM id=\"" + Id("p", i) + "\" min=\"-1e9\" max=\"1e9\"/>"; })
        + Many(count, [&](int i) {
              std::string edge;
              for (size_t k = 0; next(i, count) >= 0 && k < formulas.size(); ++k) {
                  const std::string read = Id("f", i) + "_" + std::to_string(k);
                  edge += reader(read, formulas[k] + "+" + std::to_string(k + 1), Id("p", i)) + "<" + link + " from=\""
                      + read + "\" to=\"" + Id("p", next(i, count)) + "\"/>";
              }
              return edge;
          });
}

std::string MultiLinks(int count, int (*next)(int, int), const std::vector<std::string>& formulas)
{
    return ReadingLinks("PARAM_MULTI_LINK", count, next, formulas, FormulaParam);
}

// Beside each skin, a plain link that must go on working once a storm of work was dropped.
const char* const kBystander = "<PARAM id=\"in\" max=\"10\"/><PARAM id=\"out\" max=\"10\"/>"
                               "<PARAM_LINK from=\"in\" to=\"out\"/>";

void SetFirstParam(SLoadedModel& loaded)
{
    FindParam(loaded.model.GetObjects(), "p0", false)->SetValue(9.0f);
}

// Wirings where one change sets off exponentially much work through links.
const struct
{
    const char* name;
    std::string body;
    // Whether making the links already sets off the storm (the last link closing a ring does).
    bool stormAtLoad;
    void (*change)(SLoadedModel& loaded);
} kStorms[] = {
    {"two parameter links on each edge of a ring of fifty", ParallelLinks(50, AroundTheRing), true, SetFirstParam},
    {"two parameter links on each step of a ladder of fifty", ParallelLinks(50, DownTheLadder), false, SetFirstParam},
    // Curve links have no bound of their own: the work budget of every event is what stops them.
    {"two curve links on each edge of a ring of forty",
        Many(40, [](int i) { return "<CURVE id=\"" + Id("c", i) + "\"/>"; })
            + Many(40,
                [](int i) {
                    const std::string edge
                        = "<CURVE_LINK from=\"" + Id("c", i) + "\" to=\"" + Id("c", (i + 1) % 40) + "\"/>";
                    return edge + edge;
                }),
        true,
        [](SLoadedModel& loaded) {
            FindCurve(loaded.model.GetObjects(), "c0", false)->SetValue(Math::CConstantFunction(1.0f));
        }},
};

TEST(LinkCycleTest, AStormOfLinkWorkEndsAtTheBudgetAndTheModelGoesOnWorking)
{
    for (const auto& storm : kStorms) {
        SCOPED_TRACE(storm.name);
        const int64_t before = CWorkBudget::GetDroppedWork();
        SLoadedModel loaded(storm.body + kBystander);
        ASSERT_TRUE(loaded.loaded);
        EXPECT_EQ(storm.stormAtLoad, CWorkBudget::GetDroppedWork() > before) << "the load's links were not bounded";
        const int64_t loadedDropped = CWorkBudget::GetDroppedWork();
        storm.change(loaded);
        EXPECT_GT(CWorkBudget::GetDroppedWork(), loadedDropped) << "a change was not bounded";
        auto param = [&loaded](const char* id) { return FindParam(loaded.model.GetObjects(), id, false); };
        param("in")->SetValue(3.0f);
        EXPECT_EQ(3.0f, param("out")->GetValue());
    }
}

// A chain of count parameters (of attributes beside their range), each fed by the one before through a link with a
// formula; reversed, the links are written from the end of the chain, so each one made at load runs down all the rest.
std::string Chain(int count, bool reversed, const std::string& attributes = "")
{
    return Many(count, [&attributes](int i) {
        return "<PARAM id=\"" + Id("p", i) + "\" min=\"-1e9\" max=\"1e9\" " + attributes + "/>";
    }) + Many(count - 1, [count, reversed](int k) {
        const int i = reversed ? count - 2 - k : k;
        return "<PARAM_LINK from=\"" + Id("p", i) + "\" to=\"" + Id("p", i + 1) + "\" formula=\"x+1\"/>";
    });
}

TEST(LinkCycleTest, LongChainsAndWideFanOutsAuthorsWriteRunWhole)
{
    const struct
    {
        const char* name;
        std::string body;
        const char* changed;
        const char* last;
        float expected;
    } cases[] = {
        {"a chain of 1,500 links", Chain(1500, false), "p0", "p1499", 1499.0f + 5.0f},
        {"a chain of 1,500 links written from its end", Chain(1500, true), "p0", "p1499", 1499.0f + 5.0f},
        {"one parameter driving 20,000",
            "<PARAM id=\"src\" max=\"10\"/>"
                + Many(20000,
                    [](int i) {
                        return "<PARAM id=\"" + Id("t", i) + "\" max=\"10\"/><PARAM_LINK from=\"src\" to=\""
                            + Id("t", i) + "\" formula=\"x*0.5\"/>";
                    }),
            "src", "t19999", 2.5f},
        {"a chain of 1,000 multi-links, each reading a formula", MultiLinks(1000, DownTheLadder, {"x"}), "p0", "p999",
            999.0f + 5.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int64_t before = CWorkBudget::GetDroppedWork();
        SLoadedModel loaded(c.body);
        ASSERT_TRUE(loaded.loaded);
        FindParam(loaded.model.GetObjects(), c.changed, false)->SetValue(5.0f);
        EXPECT_EQ(c.expected, FindParam(loaded.model.GetObjects(), c.last, false)->GetValue());
        EXPECT_EQ(before, CWorkBudget::GetDroppedWork());
    }
}

// A ladder of sixteen steps with two links on each, each link writing formula + k: one change sets off 131,070
// transfers, which only the work of their formulas may take past a change's budget.
std::string Ladder(const std::string& formula)
{
    return Many(17, [](int i) { return "<PARAM id=\"" + Id("p", i) + "\" max=\"10\"/>"; })
        + Many(16, [&formula](int i) {
              const std::string edge = "from=\"" + Id("p", i) + "\" to=\"" + Id("p", i + 1) + "\"";
              return "<PARAM_LINK " + edge + " formula=\"" + formula + "+1\"/><PARAM_LINK " + edge + " formula=\""
                  + formula + "+2\"/>";
          });
}

// A link's transfer costs a change what its formula evaluates and what the parameters it reads evaluate (a
// formula parameter, a curve read at a parameter): a formula of a few hundred operations on every link of the
// ladder takes the change past its budget, a short one does not. The ladders of links reading parameters have
// fifteen steps: one change sets off 65,534 transfers.
TEST(LinkCycleTest, ALinkTransferCostsWhatItsFormulaEvaluates)
{
    const struct
    {
        const char* name;
        std::string body;
        bool dropped;
    } cases[] = {
        {"a short formula", Ladder("x*0.5"), false},
        {"a formula of forty terms", Ladder(FortyTerms()), true},
        {"multi-links reading short formulas", MultiLinks(16, DownTheLadder, {"x*0.5", "x*0.5"}), false},
        {"multi-links reading formulas of forty terms", MultiLinks(16, DownTheLadder, {FortyTerms(), FortyTerms()}),
            true},
        {"parameter links reading short formulas",
            ReadingLinks("PARAM_LINK", 16, DownTheLadder, {"x*0.5", "x*0.5"}, FormulaParam), false},
        {"parameter links reading formulas of forty terms",
            ReadingLinks("PARAM_LINK", 16, DownTheLadder, {FortyTerms(), FortyTerms()}, FormulaParam), true},
        {"multi-links reading short curves",
            ReadingLinks("PARAM_MULTI_LINK", 16, DownTheLadder, {"x*0.5", "x*0.5"}, CurveValue), false},
        {"multi-links reading curves of forty terms",
            ReadingLinks("PARAM_MULTI_LINK", 16, DownTheLadder, {FortyTerms(), FortyTerms()}, CurveValue), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SLoadedModel loaded(c.body);
        ASSERT_TRUE(loaded.loaded);
        const int64_t before = CWorkBudget::GetDroppedWork();
        SetFirstParam(loaded);
        EXPECT_EQ(c.dropped, CWorkBudget::GetDroppedWork() > before);
    }
}

// A state applied as part of a load resumes the links within what the load has left of their steps: a chain of 1,500
// persistent parameters written from its end, given a state that sets its first, resumes as it was made, each link
// running down those resumed before it. A load with room for it takes it whole and is charged each step; one with a
// step less or half drops the rest, said once, is charged what it had left, and is not refused: the links go on
// working.
TEST(LinkCycleTest, LinksResumingInALoadTakeWhatItHasLeftAndAreChargedForIt)
{
    SLoadedModel loaded(Chain(1500, true, "persistent=\"true\""));
    ASSERT_TRUE(loaded.loaded);
    constexpr long long kStep = Limits::kModelWiringStepNanoseconds;
    // Applies a state setting the first parameter from the chain a state setting it to 1 leaves, in a load of left
    // steps of the links' transfers; answers the steps charged.
    const auto setFirst = [&loaded](float value, long long left) {
        CSkinModel::CState state;
        state.GetParams().emplace_back("p0", 1.0f);
        loaded.model.SetState(state);
        EXPECT_EQ(1.0f + 1499.0f, Param(loaded, "p1499")->GetValue());
        state.GetParams().front().SetValue(value);
        CoreUtilities::CMemMessageLog log;
        CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
        EXPECT_TRUE(
            load.AdmitBuild(CLoadBudget::EBuild::kWiringStep, "skin.xml", CLoadBudget::kMaxCost / kStep - left));
        EXPECT_EQ(left, load.BuildsLeft(CLoadBudget::EBuild::kWiringStep));
        const long long before = load.GetCost();
        loaded.model.SetStateInLoad(state, load);
        EXPECT_FALSE(load.WasBuildRefused());
        EXPECT_EQ(0, (load.GetCost() - before) % kStep);
        return (load.GetCost() - before) / kStep;
    };
    const long long resumed = setFirst(5.0f, CWorkBudget::kMaxBatchSteps);
    ASSERT_EQ(5.0f + 1499.0f, Param(loaded, "p1499")->GetValue());
    ASSERT_GT(resumed, 1000000);
    ASSERT_LT(resumed, CWorkBudget::kMaxBatchSteps);
    const struct
    {
        const char* name;
        long long left;
    } cases[] = {
        {"a load with room for the resume", resumed},
        {"a load a step short", resumed - 1},
        {"a load with room for half of it", resumed / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool whole = c.left >= resumed;
        const int64_t dropped = CWorkBudget::GetDroppedWork();
        const Core::CLoadRound::CScope round(Core::CLoadRound::Begin());
        testing::internal::CaptureStderr();
        EXPECT_EQ(std::min(c.left, resumed), setFirst(5.0f, c.left));
        const std::string told = testing::internal::GetCapturedStderr();
        // A step short drops the last listener's run, after the chain's last transfer.
        if (whole || 2 * c.left <= resumed) {
            EXPECT_EQ(whole, Param(loaded, "p1499")->GetValue() == 5.0f + 1499.0f);
        }
        EXPECT_EQ(whole, CWorkBudget::GetDroppedWork() == dropped);
        const std::string spent = "the rest of it is dropped";
        const size_t at = told.find(spent);
        EXPECT_EQ(whole, at == std::string::npos) << told;
        EXPECT_EQ(std::string::npos, at == std::string::npos ? at : told.find(spent, at + 1)) << told;
        Param(loaded, "p0")->SetValue(7.0f);
        EXPECT_EQ(7.0f + 1499.0f, Param(loaded, "p1499")->GetValue()) << "the links stopped working";
    }
}

} // namespace
