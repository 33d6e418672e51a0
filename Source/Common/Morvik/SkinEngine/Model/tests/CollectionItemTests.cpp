#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParser.h"
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelFactory.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelDynamicObjects.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// Three voices with a gain each, a FOREACH over them whose items follow their
// voice's gain, and a parameter of the main model fed by the last voice.
const char kVoices[] = "<COLLECTION id=\"v\" count=\"3\"><PARAM id=\"$item_id$.gain\" max=\"10\"/></COLLECTION>"
                       "<FOREACH id=\"f\" collection_id=\"v\"><PARAM id=\"$item_id$.x\" max=\"10\"/>"
                       "<PARAM_LINK from=\"$v_item_id$.gain\" to=\"$item_id$.x\"/></FOREACH>"
                       "<PARAM id=\"copy\" max=\"10\" exposed=\"true\"/>"
                       "<PARAM_LINK from=\"v[2].gain\" to=\"copy\"/>";

DataModel::ICollection* Collection(SLoadedModel& loaded, const char* id)
{
    return FindCollection(loaded.model.GetObjects(), id, true);
}

} // namespace

TEST(CollectionItemTest, ADisconnectedItemHasLeftItsParentModel)
{
    SLoadedModel loaded(kVoices);
    ASSERT_TRUE(loaded.loaded);
    ASSERT_NE(nullptr, Param(loaded, "v[2].gain"));
    ASSERT_NE(nullptr, Param(loaded, "f[2].x"));
    DataModel::IConstCollection* each = FindConstCollection(loaded.model.GetObjects(), "f", true);
    ASSERT_NE(nullptr, each);
    each->Disconnect();
    Collection(loaded, "v")->Disconnect();
    for (const char* id : {"v[0].gain", "v[2].gain", "f[0].x", "f[2].x"})
        EXPECT_EQ(nullptr, loaded.model.GetObjects().Find(id)) << id;
    // The items stay in place, only their objects are gone.
    EXPECT_EQ(3, Collection(loaded, "v")->GetCount());
    Param(loaded, "copy")->SetValue(4.0f);
    EXPECT_EQ(4.0f, Param(loaded, "copy")->GetValue());
}

TEST(CollectionItemTest, AForEachFollowsItsCollectionDownAndUp)
{
    SLoadedModel loaded(kVoices);
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "v[2].gain")->SetValue(2.0f);
    EXPECT_EQ(2.0f, Param(loaded, "f[2].x")->GetValue());
    Collection(loaded, "v")->SetCount(1);
    for (const char* id : {"v[1].gain", "v[2].gain", "f[1].x", "f[2].x"})
        EXPECT_EQ(nullptr, loaded.model.GetObjects().Find(id)) << id;
    Param(loaded, "v[0].gain")->SetValue(3.0f);
    EXPECT_EQ(3.0f, Param(loaded, "f[0].x")->GetValue());
    Collection(loaded, "v")->SetCount(3);
    ASSERT_NE(nullptr, Param(loaded, "f[2].x"));
    Param(loaded, "v[2].gain")->SetValue(6.0f);
    EXPECT_EQ(6.0f, Param(loaded, "f[2].x")->GetValue());
}

TEST(CollectionItemTest, TearingDownAfterTheItemsWereDisconnectedIsClean)
{
    auto loaded = std::make_unique<SLoadedModel>(kVoices);
    ASSERT_TRUE(loaded->loaded);
    Collection(*loaded, "v")->Disconnect();
    loaded->model.Disconnect();
    loaded.reset();
}

// An item's content that has a MODEL section of its own is linked at that section's end and again at the item's
// end: what the item declares joins the parent once, with no message; a name the parent holds itself is still
// refused.
TEST(CollectionItemTest, AnItemsModelLinkedAgainAtItsEndJoinsTheParentOnce)
{
    const struct
    {
        const char* what;
        bool parentHasOwn;
        int errors;
    } kCases[] = {
        {"declared by the item alone", false, 0},
        {"held by the parent too", true, 1},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        CManualTimer timer;
        CoreUtilities::CMemMessageLog log;
        CSkinModel parent(&timer, nullptr, &log);
        parent.GetExposure().RequestExposure("*");
        if (c.parentHasOwn)
            parent.RegisterParam("lane[0].lvl", new DataModel::Objects::CCaptureParam(), 1, true);
        CSkinModel item(&timer, nullptr, nullptr);
        CSkinParser parser(nullptr);
        const std::string path
            = WriteModelFile("item.model", "<MODEL><PARAM id=\"lane[0].lvl\" persistent=\"true\"/></MODEL>");
        {
            CSkinModelFactory factory(nullptr, &parser, &item, &parent);
            EXPECT_EQ(!c.parentHasOwn, factory.Parse(path.c_str(), false));
            factory.LinkObjects();
        }
        EXPECT_EQ(c.errors, log.CountMessages(Core::IMessageLog::kError));
        if (!c.parentHasOwn) {
            EXPECT_EQ(item.GetObjects().Find("lane[0].lvl"), parent.GetObjects().Find("lane[0].lvl"));
            CSkinModel::CState state;
            parent.GetState(state);
            EXPECT_EQ(1u, state.GetParams().size());
        }
        RemoveModelObjects(&parent, &item);
    }
}

// An item removed while GUI handlers run (an edit of its own value may be what removed it) leaves the model at
// once, but its objects go only once the outermost handler returned; with none running, at once. Its recorder's
// sampling, taken off the timer as the recorder goes, tells when.
TEST(CollectionItemTest, AnItemsObjectsGoOnlyOnceTheOutermostHandlerReturned)
{
    for (int handlers = 0; handlers <= 2; ++handlers) {
        SCOPED_TRACE(handlers);
        SLoadedModel loaded(
            "<COLLECTION id=\"a\" count=\"2\"><PARAM id=\"$item_id$.p\"/>"
            "<CURVE_FROM_PARAM_OVER_TIME id=\"$item_id$.rec\" param_id=\"$item_id$.p\" exposed=\"true\"/>"
            "</COLLECTION>");
        ASSERT_TRUE(loaded.loaded);
        const int timers = loaded.timer.Count();
        ASSERT_GE(timers, 2);
        std::vector<std::unique_ptr<Core::CRunningHandlers::CScope>> running;
        for (int i = 0; i < handlers; ++i)
            running.push_back(std::make_unique<Core::CRunningHandlers::CScope>());
        Collection(loaded, "a")->SetCount(1);
        EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("a[1].rec"));
        while (!running.empty()) {
            EXPECT_EQ(timers, loaded.timer.Count()) << "freed under " << running.size() << " running handlers";
            running.pop_back();
        }
        EXPECT_EQ(timers - 1, loaded.timer.Count());
        EXPECT_NE(nullptr, loaded.model.GetObjects().Find("a[0].rec"));
    }
}

// Each voice's kept value is linked to the count and defaults to 2: the third voice built for a count of 4 sets the
// count back to 2 while it is still being built. The count ends at 2 with exactly two voices, the others' values
// gone from the model, whether the 4 came from a session, an edit of the count or the collection itself.
TEST(CollectionItemTest, ACountLoweredWhileItsItemsAreBuiltEndsWithItsItems)
{
    const struct
    {
        const char* name;
        void (*raise)(SLoadedModel& loaded);
    } kCases[] = {
        {"session",
            [](SLoadedModel& loaded) {
                CSkinModel::CState state;
                state.GetCounts().emplace_back("voices.count", 4);
                loaded.model.SetState(state);
            }},
        {"count edit", [](SLoadedModel& loaded) { Param(loaded, "voices.count")->SetValue(4.0f); }},
        {"collection", [](SLoadedModel& loaded) { Collection(loaded, "voices")->SetCount(4); }},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SLoadedModel loaded(
            "<COLLECTION id=\"voices\" count=\"2\" min_count=\"1\" max_count=\"6\" persistent=\"true\">"
            "<PARAM id=\"$item_id$.target\" type=\"integer\" min=\"1\" max=\"6\" default=\"2\" persistent=\"true\"/>"
            "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"6\" default=\"2\" persistent=\"true\"/>"
            "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\"/>"
            "<PARAM_ANIMATED_LINK from=\"$item_id$.target\" to=\"$item_id$.keep\" duration_ms=\"20\"/>"
            "</COLLECTION>");
        ASSERT_TRUE(loaded.loaded);
        ASSERT_EQ(2, Collection(loaded, "voices")->GetCount());
        c.raise(loaded);
        EXPECT_EQ(2, Collection(loaded, "voices")->GetCount());
        auto* voices = dynamic_cast<CSkinCollectionBase*>(Collection(loaded, "voices"));
        ASSERT_NE(nullptr, voices);
        EXPECT_EQ(2, voices->GetItemFactory()->GetCount());
        EXPECT_NE(nullptr, Param(loaded, "voices[1].keep"));
        for (const char* id : {"voices[2].keep", "voices[2].target", "voices[3].keep", "voices[3].target"})
            EXPECT_EQ(nullptr, loaded.model.GetObjects().Find(id)) << id;
        loaded.timer.Tick();
        EXPECT_EQ(2, Collection(loaded, "voices")->GetCount());
    }
}

namespace {

// The names of the model's dictionary that begin with prefix.
std::vector<std::string> NamesBeginningWith(SLoadedModel& loaded, const std::string& prefix)
{
    std::vector<std::string> names;
    ForEachModelEntry(loaded.model.GetObjects(), [&](const char* id, Runtime::IDynamicObject&) {
        if (std::string(id).compare(0, prefix.size(), prefix) == 0)
            names.push_back(id);
    });
    return names;
}

} // namespace

// A nested item whose link lowers the outer count when its collection grows: giving the second item's nested
// collection two items removes that item while its second nested item is built. The nested collection builds no
// more, and no name of the removed item, those of its nested items included, stays in the model: within the same
// edit the item comes back, its nested collection grows again, and its new nested items take the names freely.
TEST(CollectionItemTest, AnItemRemovedWhileItsNestedItemIsBuiltLeavesNoNameBehind)
{
    const std::string body
        = "<COLLECTION id=\"A\" count=\"2\" min_count=\"1\" max_count=\"3\" persistent=\"true\">"
          "<COLLECTION id=\"$item_id$.inner\" count=\"1\" min_count=\"1\" max_count=\"3\" persistent=\"true\" "
          "item_name=\"slot\">"
          "<PARAM id=\"$slot$.keep\" max=\"3\" persistent=\"true\"/>"
          "<PARAM_LINK from=\"$item_id$.inner.count\" to=\"A.count\" formula=\"3-x\"/>"
          "</COLLECTION></COLLECTION>";
    SLoadedModel loaded(body);
    ASSERT_TRUE(loaded.loaded);
    ASSERT_EQ(2, Collection(loaded, "A")->GetCount());
    const int errors = loaded.log.CountMessages(Core::IMessageLog::kError);
    {
        // As a widget's event: what goes, goes once the edit returned.
        const Core::CRunningHandlers::CScope edit;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            Collection(loaded, "A")->SetCount(2);
            ParamObject* nested = Param(loaded, "A[1].inner.count");
            ASSERT_NE(nullptr, nested);
            nested->SetValue(2.0f);
            EXPECT_EQ(1, Collection(loaded, "A")->GetCount());
            EXPECT_EQ(std::vector<std::string>{}, NamesBeginningWith(loaded, "A[1]"));
        }
    }
    EXPECT_EQ(errors, loaded.log.CountMessages(Core::IMessageLog::kError));
    EXPECT_EQ(std::vector<std::string>{}, NamesBeginningWith(loaded, "A[1]"));
}

// Items whose own formula and links move their collection's count: the count a new item's link raises to the most
// makes every item's formula lower it again, and the item past it goes while its own link still runs. Each goes once
// the load's link pass, or the session's apply, is over, and the model ends with as many items as its count, whether
// or not a session was given; what it writes, a fresh load of the skin takes.
TEST(CollectionItemTest, ItemsMovingTheirOwnCountAreNotFreedUnderTheirLinks)
{
    const std::string body
        = "<PARAM id=\"spread\" max=\"1\" default=\"0.5\" persistent=\"true\"/>"
          "<COLLECTION id=\"voices\" count=\"1\" min_count=\"1\" max_count=\"3\" persistent=\"true\">"
          "<PARAM id=\"$item_id$.keep\" type=\"integer\" min=\"1\" max=\"3\" default=\"3\" persistent=\"true\"/>"
          "<FORMULA_PARAM id=\"$item_id$.wide\" formula=\"voices.count-spread*2\"/>"
          "<PARAM_LINK from=\"$item_id$.wide\" to=\"voices.count\"/>"
          "<PARAM_LINK from=\"$item_id$.keep\" to=\"voices.count\" formula=\"4+x-x\"/>"
          "</COLLECTION>";
    const struct
    {
        const char* name;
        int count;
        float spread;
    } kSessions[]
        = {{"no session", 0, 0.0f}, {"one voice", 1, 0.5f}, {"three voices", 3, 0.25f}, {"the most", 3, 1.0f}};
    for (const auto& session : kSessions) {
        SCOPED_TRACE(session.name);
        SLoadedModel loaded(body);
        ASSERT_TRUE(loaded.loaded);
        if (session.count > 0) {
            CSkinModel::CState state;
            state.GetCounts().emplace_back("voices.count", session.count);
            state.GetParams().emplace_back("spread", session.spread);
            for (int i = 0; i < session.count; ++i)
                state.GetParams().emplace_back(("voices[" + std::to_string(i) + "].keep").c_str(), 3.0f);
            loaded.model.SetState(state);
        }
        auto* voices = dynamic_cast<CSkinCollectionBase*>(Collection(loaded, "voices"));
        ASSERT_NE(nullptr, voices);
        EXPECT_GE(voices->GetCount(), 1);
        EXPECT_LE(voices->GetCount(), 3);
        EXPECT_EQ(voices->GetCount(), voices->GetItemFactory()->GetCount());
        CSkinModel::CState written;
        loaded.model.GetState(written);
        SLoadedModel again(body);
        ASSERT_TRUE(again.loaded);
        again.model.SetState(written);
        auto* reread = dynamic_cast<CSkinCollectionBase*>(Collection(again, "voices"));
        ASSERT_NE(nullptr, reread);
        EXPECT_EQ(reread->GetCount(), reread->GetItemFactory()->GetCount());
    }
}
