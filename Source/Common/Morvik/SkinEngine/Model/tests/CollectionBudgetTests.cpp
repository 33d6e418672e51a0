// The collections of a model build together at most what their budget
// admits, however they nest or repeat their content; past it the load fails
// with the budget's error, and items that go give back what they took.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "testsupport/core/SAskCount.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// outer items, each with a collection of inner items holding one parameter.
std::string Nested(int outer, int inner)
{
    return "<COLLECTION id=\"a\" count=\"" + std::to_string(outer) + "\"><COLLECTION id=\"$item_id$.b\" count=\""
        + std::to_string(inner) + "\" item_name=\"slot\"><PARAM id=\"$slot$.p\" exposed=\"true\"/></COLLECTION>"
        + "</COLLECTION>";
}

// The parameters the items made.
int CountParams(SLoadedModel& loaded)
{
    int count = 0;
    ForEachModelEntry(loaded.model.GetObjects(), [&count](const char* id, Runtime::IDynamicObject&) {
        const size_t length = std::strlen(id);
        count += length > 2 && std::strcmp(id + length - 2, ".p") == 0 ? 1 : 0;
    });
    return count;
}

bool HasError(const SLoadedModel& loaded, const std::string& error)
{
    for (int i = 0; i < loaded.log.GetMessageCount(); ++i) {
        const auto& message = loaded.log.GetMessage(i);
        if (message.severity == Core::IMessageLog::kError && error == message.text.GetString())
            return true;
    }
    return false;
}

const std::string kItemsError = "The skin's collections make more than " + std::to_string(CCollectionBudget::kMaxItems)
    + " items (nested collections counted): the rest of their items are left out.";
const std::string kElementsError = "The skin's collections produce more than "
    + std::to_string(CCollectionBudget::kMaxElements)
    + " elements (their items' content counted): the rest of their items are left out.";
const std::string kIterationsError = "The skin's collections run more than "
    + std::to_string(CCollectionBudget::kMaxIterations)
    + " iterations (their items' content counted): the rest of their items are left out.";

const struct
{
    const char* what;
    std::string model;
    std::string error;
} kHostileCollections[] = {
    {"two levels of 1024 items", Nested(1024, 1024), kItemsError},
    {"three levels of 16 items",
        "<COLLECTION id=\"a\" count=\"16\"><COLLECTION id=\"$item_id$.b\" count=\"16\" item_name=\"s\">"
        "<COLLECTION id=\"$s$.c\" count=\"16\" item_name=\"t\"><PARAM id=\"$t$.p\" exposed=\"true\"/>"
        "</COLLECTION></COLLECTION></COLLECTION>",
        kItemsError},
    {"1024 items repeating 49 000 parameters",
        "<COLLECTION id=\"a\" count=\"1024\"><REPEAT count=\"49000\"><PARAM id=\"$item_id$.p$index$\"/></REPEAT>"
        "</COLLECTION>",
        kElementsError},
    {"1024 items of 900 parameters",
        "<COLLECTION id=\"a\" count=\"1024\"><REPEAT count=\"900\"><PARAM id=\"$item_id$.p$index$\"/></REPEAT>"
        "</COLLECTION>",
        kElementsError},
    {"1024 items of nested empty repeats",
        "<COLLECTION id=\"a\" count=\"1024\"><REPEAT count=\"900\"><REPEAT count=\"900\"/></REPEAT></COLLECTION>",
        kIterationsError},
};

TEST(CollectionBudget, HostileCollectionsEndWithTheBudgetsError)
{
    for (const auto& hostile : kHostileCollections) {
        SLoadedModel loaded(hostile.model);
        EXPECT_FALSE(loaded.loaded) << hostile.what;
        EXPECT_TRUE(HasError(loaded, hostile.error)) << hostile.what;
        EXPECT_LE(CountParams(loaded), CCollectionBudget::kMaxItems) << hostile.what;
    }
}

// The boundary: 64 outer items and 64 x 63 inner ones are the budget; one more inner item each is past it.
TEST(CollectionBudget, ItemsUpToTheBudgetAreBuiltAndOneMoreFails)
{
    ASSERT_EQ(64 + 64 * 63, CCollectionBudget::kMaxItems);
    SLoadedModel atLimit(Nested(64, 63));
    EXPECT_TRUE(atLimit.loaded);
    EXPECT_EQ(atLimit.log.CountMessages(Core::IMessageLog::kError), 0);
    EXPECT_EQ(CountParams(atLimit), 64 * 63);
    EXPECT_NE(nullptr, atLimit.model.GetObjects().Find("a[63].b[62].p"));

    SLoadedModel past(Nested(64, 64));
    EXPECT_FALSE(past.loaded);
    EXPECT_TRUE(HasError(past, kItemsError));
    EXPECT_EQ(CountParams(past), CCollectionBudget::kMaxItems - 64);
}

// items, each of count parameters written out: one element each. The last one is exposed, so it is built.
std::string ItemsOfParams(int items, int count)
{
    std::string content;
    for (int i = 0; i < count; ++i)
        content += "<PARAM id=\"$item_id$.p" + std::to_string(i) + (i + 1 == count ? "\" exposed=\"true\"/>" : "\"/>");
    return "<COLLECTION id=\"a\" count=\"" + std::to_string(items) + "\">" + content + "</COLLECTION>";
}

// The elements the items' content produces together: up to the budget they are built, one more fails.
TEST(CollectionBudget, ElementsUpToTheBudgetAreBuiltAndOneMoreFails)
{
    const int items = 500;
    const int count = static_cast<int>(CCollectionBudget::kMaxElements / items);
    ASSERT_EQ(items * count, CCollectionBudget::kMaxElements);
    SLoadedModel atLimit(ItemsOfParams(items, count));
    EXPECT_TRUE(atLimit.loaded);
    EXPECT_EQ(atLimit.log.CountMessages(Core::IMessageLog::kError), 0);
    EXPECT_NE(nullptr, atLimit.model.GetObjects().Find(("a[499].p" + std::to_string(count - 1)).c_str()));

    SLoadedModel past(
        ItemsOfParams(items, count) + "<COLLECTION id=\"b\" count=\"1\"><PARAM id=\"b.p\"/></COLLECTION>");
    EXPECT_FALSE(past.loaded);
    EXPECT_TRUE(HasError(past, kElementsError));
    EXPECT_EQ(nullptr, past.model.GetObjects().Find("b.p"));
}

// Items that go give back their share: the collection that was refused grows again.
TEST(CollectionBudget, ItemsThatGoGiveBackWhatTheyTook)
{
    SLoadedModel loaded(Nested(1024, 1024));
    ASSERT_FALSE(loaded.loaded);
    DataModel::ICollection* outer = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, outer);
    outer->SetCount(0);
    EXPECT_EQ(CountParams(loaded), 0);
    outer->SetCount(3);
    EXPECT_EQ(CountParams(loaded), 3 * 1024);
    EXPECT_NE(nullptr, loaded.model.GetObjects().Find("a[2].b[1023].p"));
}

// The iterations too: items whose content ran the budget out go, and as many items as fit are built again.
// Once loaded, each item built takes its steps from the change that builds it: items that come and go inside one
// change (counts moving each other) stop where its budget is spent, and the next change builds again. Outside a
// change, and within a load, which bounds items itself, nothing is taken.
TEST(CollectionBudget, ItemsBuiltOnceLoadedTakeTheirStepsFromTheChange)
{
    const long long kItems = Core::CWorkBudget::kMaxChangeSteps / CCollectionBudget::kItemChangeSteps;
    ASSERT_GE(kItems, 2LL * CCollectionBudget::kMaxItems);
    CCollectionBudget budget;
    const CCollectionBudget::SCharge none;
    auto admitted = [&budget, &none](long long most) {
        long long count = 0;
        while (count < most && budget.AdmitItem()) {
            budget.Release(none);
            ++count;
        }
        return count;
    };
    ::testing::internal::CaptureStderr();
    {
        const Core::CWorkBudget change;
        EXPECT_EQ(kItems, admitted(2 * kItems));
    }
    {
        const Core::CWorkBudget change;
        EXPECT_EQ(1, admitted(1));
    }
    EXPECT_EQ(2 * kItems, admitted(2 * kItems));
    ::testing::internal::GetCapturedStderr();
}

// One edit raising two banks to their most items builds every one of them within its change.
TEST(CollectionBudget, OneChangeBuildsTwoBanksAtTheirMost)
{
    const int kMost = CBoundedSkinCollection::kMaxItems;
    const std::string most = std::to_string(kMost);
    SLoadedModel loaded("<PARAM id=\"size\" min=\"1\" max=\"" + most + "\"/>"
        + "<COLLECTION id=\"a\" count=\"1\" max_count=\"" + most
        + "\"><PARAM id=\"$item_id$.p\" exposed=\"true\"/></COLLECTION>"
        + "<COLLECTION id=\"b\" count=\"1\" max_count=\"" + most
        + "\"><PARAM id=\"$item_id$.p\" exposed=\"true\"/></COLLECTION>"
        + "<PARAM_LINK from=\"size\" to=\"a.count\"/><PARAM_LINK from=\"size\" to=\"b.count\"/>");
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "size")->SetValue(float(kMost));
    for (const char* id : {"a", "b"}) {
        DataModel::ICollection* bank = FindCollection(loaded.model.GetObjects(), id, true);
        ASSERT_NE(nullptr, bank) << id;
        EXPECT_EQ(kMost, bank->GetCount()) << id;
    }
    EXPECT_EQ(2 * kMost, CountParams(loaded));
}

TEST(CollectionBudget, ItemsThatGoGiveBackTheIterationsTheirContentRan)
{
    SLoadedModel loaded("<COLLECTION id=\"a\" count=\"4\"><REPEAT count=\"600\"><REPEAT count=\"500\"/></REPEAT><PARAM "
                        "id=\"$item_id$.p\" "
                        "exposed=\"true\"/></COLLECTION>");
    ASSERT_FALSE(loaded.loaded);
    EXPECT_TRUE(HasError(loaded, kIterationsError));
    DataModel::ICollection* outer = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, outer);
    outer->SetCount(0);
    EXPECT_EQ(CountParams(loaded), 0);
    outer->SetCount(3);
    EXPECT_EQ(CountParams(loaded), 3);
    EXPECT_NE(nullptr, loaded.model.GetObjects().Find("a[2].p"));
}

// The elements too: items whose content took every element the budget has go, and as many are built again.
TEST(CollectionBudget, ItemsThatGoGiveBackTheElementsTheirContentProduced)
{
    const int items = 500;
    const int count = static_cast<int>(CCollectionBudget::kMaxElements / items);
    SLoadedModel loaded(ItemsOfParams(items, count));
    ASSERT_TRUE(loaded.loaded);
    DataModel::ICollection* outer = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, outer);
    const std::string last = "a[499].p" + std::to_string(count - 1);
    outer->SetCount(0);
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find(last.c_str()));
    outer->SetCount(items);
    EXPECT_NE(nullptr, loaded.model.GetObjects().Find(last.c_str()));
}

// The formulas too: items whose formulas took more than half the budget go, and as many are built again, however
// often.
TEST(CollectionBudget, ItemsThatGoGiveBackTheFormulasTheyCompiled)
{
    const std::string formula = "1." + std::string(4000, '0');
    const long long each = CParseBudget::FormulaCost(formula.c_str());
    const int items = static_cast<int>(CCollectionBudget::kMaxFormulaCost / each);
    ASSERT_GT(2 * items * each, CCollectionBudget::kMaxFormulaCost);
    SLoadedModel loaded("<COLLECTION id=\"a\" count=\"" + std::to_string(items)
        + "\"><FORMULA_PARAM id=\"$item_id$.p\" formula=\"" + formula + "\" exposed=\"true\"/></COLLECTION>");
    ASSERT_TRUE(loaded.loaded);
    ASSERT_EQ(CountParams(loaded), items);
    DataModel::ICollection* outer = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, outer);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        outer->SetCount(0);
        EXPECT_EQ(CountParams(loaded), 0);
        outer->SetCount(items);
        EXPECT_EQ(CountParams(loaded), items);
    }
}

// Items built after the model loaded (a collection that grows later) meet the same budget: its refusal
// goes to stderr with the load's message, once until an item gives its share back, and the load's
// log is left alone.
TEST(CollectionBudget, RefusalsAfterTheLoadAreToldOnceOnStderr)
{
    SLoadedModel loaded(Nested(64, 63));
    ASSERT_TRUE(loaded.loaded);
    DataModel::ICollection* outer = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, outer);
    const int messages = loaded.log.GetMessageCount();
    const struct
    {
        int count;
        std::string told;
    } kSteps[] = {
        {66, kItemsError + "\n"}, // past the budget: told
        {70, ""}, // refused again, without an item given back: not told again
        {60, ""}, // shrinking refuses nothing
        {66, kItemsError + "\n"}, // items went: past it again is told again
    };
    for (const auto& step : kSteps) {
        testing::internal::CaptureStderr();
        outer->SetCount(step.count);
        EXPECT_EQ(step.told, testing::internal::GetCapturedStderr()) << step.count;
    }
    EXPECT_EQ(CountParams(loaded), CCollectionBudget::kMaxItems - 64);
    EXPECT_EQ(messages, loaded.log.GetMessageCount());
}

} // namespace

// The errors that come into the open report while an item is built are the item's, once however
// deep items nest; errors before, between or outside items, or outside a report, are not.
TEST(CollectionBudget, ErrorsInTheReportWhileAnItemIsBuiltAreTheItemsOnce)
{
    CoreUtilities::CMemMessageLog report;
    CoreUtilities::CMemMessageLog itemLog;
    itemLog.AddMessage(Core::IMessageLog::kError, "item content", 0);
    auto error = [&report] { report.AddMessage(Core::IMessageLog::kError, "met in the skin", 0); };
    CCollectionBudget budget;
    budget.BeginItem();
    error();
    budget.EndItem();
    EXPECT_EQ(0, budget.CountReportedItemErrors()) << "outside a report";
    budget.OpenReport(&report);
    error();
    budget.BeginItem();
    error();
    budget.BeginItem();
    error();
    budget.ReportItemErrors(itemLog);
    budget.EndItem();
    budget.EndItem();
    error();
    // Two met in the skin and the content's own, told into the report.
    EXPECT_EQ(3, budget.CountReportedItemErrors());
}

// An item's content is read with the load's stop, asked at each of its steps as the skin's own are: a stop raised
// inside an item ends its content at its next step, not only before the next item, and the load fails quietly. A
// stop during a long build leaves the rest of its items out without asking for each again.
TEST(CollectionBudget, AStopInsideAnItemsContentEndsItAtItsNextStep)
{
    const struct
    {
        const char* where;
        const char* collection;
        int leastAsks; // each item's steps ask it
        int stopEighths; // where the stop comes, in eighths of the asks
    } cases[] = {
        {"in the middle of the third item",
            "<COLLECTION id=\"a\" count=\"4\"><REPEAT count=\"500\"><PARAM id=\"$item_id$.p$index$\" "
            "exposed=\"true\"/></REPEAT></COLLECTION>",
            4 * 500, 5},
        {"early in a build of 1024 items",
            "<COLLECTION id=\"a\" count=\"1024\"><PARAM id=\"$item_id$.p\"/></COLLECTION>", 1024, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string path
            = WriteModelFile("stopped.model", std::string("<MODEL id=\"test\">") + c.collection + "</MODEL>");
        SAskCount never{INT_MAX};
        {
            CManualTimer timer;
            CoreUtilities::CMemMessageLog log;
            CSkinModel model(&timer, nullptr, &log);
            ASSERT_TRUE(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck(SAskCount::Asked, &never)));
            ASSERT_GE(never.asks, c.leastAsks);
        }
        SAskCount stop{never.asks * c.stopEighths / 8};
        CManualTimer timer;
        CoreUtilities::CMemMessageLog log;
        CSkinModel model(&timer, nullptr, &log);
        EXPECT_FALSE(LoadModelFile(path.c_str(), &model, &log, Core::CStopCheck(SAskCount::Asked, &stop)));
        // Besides the step that met it, only the next item's admission and the load's last look ask it again.
        EXPECT_LE(stop.asks, stop.stopAt + 3) << "the build read on after the stop";
        for (int i = 0; i < log.GetMessageCount(); ++i) {
            if (log.GetMessage(i).severity == Core::IMessageLog::kError)
                ADD_FAILURE() << log.GetMessage(i).text.GetString();
        }
    }
}

namespace {

// A model whose collections' budget the test holds, loaded from a MODEL body.
struct SBudgetedModel
{
    explicit SBudgetedModel(const std::string& body) : model(&timer, nullptr, &log), parser(&log)
    {
        const std::string path = WriteModelFile("budgeted.model", "<MODEL id=\"test\">" + body + "</MODEL>");
        CSkinModelFactory factory(&log, &parser, &model, nullptr);
        items = factory.GetCollectionBudget();
        loaded = factory.Parse(path.c_str(), true);
    }

    CManualTimer timer;
    CoreUtilities::CMemMessageLog log;
    CSkinModel model;
    CSkinParser parser;
    std::shared_ptr<CCollectionBudget> items;
    bool loaded = false;
};

// The phases a stop check's watcher was told, as "+name" when they begin and "-name" when they end.
struct SToldPhases
{
    static void Tell(void* context, Core::EStopPhase phase, bool begins)
    {
        static_cast<SToldPhases*>(context)->told.push_back(
            (begins ? "+" : "-") + std::string(Core::kStopPhaseNames[static_cast<int>(phase)]));
    }
    Core::CStopCheck Check() { return Core::CStopCheck(nullptr, this, &SToldPhases::Tell); }
    std::vector<std::string> told;
};

} // namespace

// Items built once the skin is loaded are charged to the session's next load, each its item and its elements, and
// give that back when they go: the next load is charged what it would build again, neither less nor more.
TEST(CollectionBudget, ItemsBuiltOnceLoadedAreChargedToTheNextLoadAndGiveItBackWhenTheyGo)
{
    SBudgetedModel loaded("<COLLECTION id=\"a\" count=\"0\"><PARAM id=\"$item_id$.p\"/><PARAM id=\"$item_id$.q\"/>"
                          "</COLLECTION>");
    ASSERT_TRUE(loaded.loaded);
    DataModel::ICollection* collection = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, collection);
    const long long spent = 1000;
    loaded.items->SetNextLoad(spent, &loaded.model);
    collection->SetCount(1);
    const long long one = loaded.items->GetNextLoadSpent() - spent;
    EXPECT_GE(one, Limits::kCollectionItemNanoseconds + 2 * Limits::kCollectionElementNanoseconds);
    collection->SetCount(3);
    EXPECT_EQ(spent + 3 * one, loaded.items->GetNextLoadSpent());
    collection->SetCount(1);
    EXPECT_EQ(spent + one, loaded.items->GetNextLoadSpent());
    collection->SetCount(0);
    EXPECT_EQ(spent, loaded.items->GetNextLoadSpent());
    collection->SetCount(2);
    EXPECT_EQ(spent + 2 * one, loaded.items->GetNextLoadSpent());
    loaded.items->ClearNextLoad();
}

// A collection growing builds items, a phase its stop check's watcher is told of; one shrinking builds none and is
// not told, nor is a count set to what it is.
TEST(CollectionBudget, OnlyACollectionGrowingIsToldAsABuild)
{
    SBudgetedModel loaded("<COLLECTION id=\"a\" count=\"0\"><PARAM id=\"$item_id$.p\"/></COLLECTION>");
    ASSERT_TRUE(loaded.loaded);
    DataModel::ICollection* collection = FindCollection(loaded.model.GetObjects(), "a", true);
    ASSERT_NE(nullptr, collection);
    SToldPhases phases;
    loaded.items->SetStopCheck(phases.Check());
    const std::vector<std::string> build = {"+collection-build", "-collection-build"};
    const struct
    {
        int count;
        std::vector<std::string> told;
    } steps[] = {{3, build}, {3, {}}, {1, {}}, {2, build}, {0, {}}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.count);
        phases.told.clear();
        collection->SetCount(step.count);
        EXPECT_EQ(step.count, collection->GetCount());
        EXPECT_EQ(step.told, phases.told);
    }
    loaded.items->SetStopCheck(Core::CStopCheck());
}
