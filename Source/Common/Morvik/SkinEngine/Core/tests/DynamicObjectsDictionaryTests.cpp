/*
 * Checks how a dictionary of objects keyed by string identifiers handles ownership, lookup, events
 * and iteration. Each test gets a fresh dictionary wired to an in-memory log and a deletion
 * counter. Probe objects bump that counter from their destructor, so a test can tell who deleted
 * an object and when. Listeners wrap lambdas that query the dictionary while it is notifying,
 * which pins down the state an entry is in at that moment. Objects added with true are heap
 * allocated and left to the dictionary, while those added with false live on the test's stack.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CDynamicObjectsDictionary.h"

#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/TIArgCommand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

// An object that counts its deletions.
class CProbeObject : public Runtime::IDynamicObject
{
public:
    // A null counter leaves deletions uncounted, for tests that look only at identity or messages.
    explicit CProbeObject(int* deletions = nullptr) : m_deletions(deletions) { }
    ~CProbeObject() override
    {
        if (m_deletions)
            ++*m_deletions;
    }
    // Type information and members are null because the tests compare objects by address alone.
    const Runtime::IRTTypeInfo* GetTypeInfo() const override { return nullptr; }
    const void* GetMember(const char*) const override { return nullptr; }
    void* GetMember(const char*) override { return nullptr; }

private:
    int* m_deletions;
};

// A listener running a function.
class CListener : public Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
{
public:
    explicit CListener(std::function<void(ISkinDynamicObjectsDictionary::Entry&)> f) : m_f(std::move(f)) { }
    void Execute(ISkinDynamicObjectsDictionary::Entry& entry) override { m_f(entry); }

private:
    std::function<void(ISkinDynamicObjectsDictionary::Entry&)> m_f;
};

class DynamicObjectsDictionary : public ::testing::Test
{
protected:
    // Declared before the dictionary, which holds its address, so that it is destroyed after it.
    CoreUtilities::CMemMessageLog log;
    CDynamicObjectsDictionary dictionary{&log};
    int deletions = 0;
};

TEST_F(DynamicObjectsDictionary, DuplicateIdIsRefusedAndOwnedObjectDeleted)
{
    auto* first = new CProbeObject(&deletions);
    EXPECT_TRUE(dictionary.Add("a", first, true));
    // The refused object is deleted inside Add, so a caller passing true must not touch the
    // pointer after a failure. The count of 1 is this second probe; the first stays registered.
    EXPECT_FALSE(dictionary.Add("a", new CProbeObject(&deletions), true));
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(dictionary.Find("a"), first);
    ASSERT_EQ(log.GetMessageCount(), 1);
    EXPECT_STREQ(
        log.GetMessage(0).text.GetString(), "'a' : this object identifier already exists, use another identifier.");
    // Refused as well, but added with false: it is a stack object, so the count has to stay at 1.
    CProbeObject notOwned(&deletions);
    EXPECT_FALSE(dictionary.Add("a", &notOwned, false));
    EXPECT_EQ(deletions, 1);
}

TEST_F(DynamicObjectsDictionary, NullIdOrObjectIsRefused)
{
    // Ownership passes even when the identifier is null: the probe is deleted, not leaked.
    EXPECT_FALSE(dictionary.Add(nullptr, new CProbeObject(&deletions), true));
    EXPECT_EQ(deletions, 1);
    EXPECT_FALSE(dictionary.Add("n", nullptr, true));
    EXPECT_EQ(dictionary.Find("n"), nullptr);
    EXPECT_EQ(dictionary.Find(nullptr), nullptr);
    dictionary.Remove(nullptr);
    // The 7 is an arbitrary marker showing that a failed Detach leaves the output argument
    // unwritten.
    int owned = 7;
    EXPECT_EQ(dictionary.Detach(nullptr, owned), nullptr);
    EXPECT_EQ(owned, 7);
}

TEST_F(DynamicObjectsDictionary, ListenersSeeTheEntryInPlace)
{
    bool foundOnAdd = false;
    bool foundOnRemove = false;
    CListener added(
        [&](ISkinDynamicObjectsDictionary::Entry& entry) { foundOnAdd = dictionary.Find(entry.id) == entry.object; });
    // Find must still return the object here, so listeners run before the entry is erased and its
    // object deleted.
    CListener removed([&](ISkinDynamicObjectsDictionary::Entry& entry) {
        foundOnRemove = dictionary.Find(entry.id) == entry.object;
    });
    dictionary.GetObjectAddedEventProvider()->AddListener(&added);
    dictionary.GetObjectRemovedEventProvider()->AddListener(&removed);
    EXPECT_TRUE(dictionary.Add("x", new CProbeObject(&deletions), true));
    dictionary.Remove("x");
    EXPECT_TRUE(foundOnAdd);
    EXPECT_TRUE(foundOnRemove);
    EXPECT_EQ(deletions, 1);
    // Removing an absent identifier only has to return quietly.
    dictionary.Remove("x");
}

// The events of one identifier tell of it alone (Add, Remove and Detach), after the events of every
// identifier: what waits for a few objects is not called for each of thousands of others.
TEST_F(DynamicObjectsDictionary, TheEventsOfAnIdentifierTellOfItAlone)
{
    std::vector<std::string> told;
    CListener any([&](ISkinDynamicObjectsDictionary::Entry& entry) { told.push_back(std::string("any ") + entry.id); });
    CListener one([&](ISkinDynamicObjectsDictionary::Entry& entry) {
        told.push_back(std::string("one ") + entry.id);
        EXPECT_EQ(dictionary.Find(entry.id), entry.object);
    });
    dictionary.GetObjectAddedEventProvider()->AddListener(&any);
    dictionary.GetObjectRemovedEventProvider()->AddListener(&any);
    // Taken before any "b" exists; the same subscription must survive the later removal and second
    // Add of "b".
    dictionary.GetIdAddedEventProvider("b")->AddListener(&one);
    dictionary.GetIdRemovedEventProvider("b")->AddListener(&one);
    EXPECT_EQ(dictionary.GetIdAddedEventProvider(nullptr), nullptr);
    for (const char* id : {"a", "b", "c"})
        dictionary.Add(id, new CProbeObject(&deletions), true);
    dictionary.Remove("a");
    dictionary.Remove("b");
    dictionary.Add("b", new CProbeObject(&deletions), true);
    int owned = 0;
    std::unique_ptr<Runtime::IDynamicObject> detached(dictionary.Detach("b", owned));
    // Subscribing and unsubscribing at once leaves "c" without a listener of its own, so its
    // removal adds just "any c".
    dictionary.GetIdRemovedEventProvider("c")->AddListener(&one);
    dictionary.GetIdRemovedEventProvider("c")->RemoveListener(&one);
    dictionary.Remove("c");
    // The three first Adds give four lines, removing "a" one, then removing, adding and detaching
    // "b" two each, and removing "c" one: twelve in all.
    EXPECT_EQ(told,
        (std::vector<std::string>{"any a", "any b", "one b", "any c", "any a", "any b", "one b", "any b", "one b",
            "any b", "one b", "any c"}));
}

TEST_F(DynamicObjectsDictionary, DetachHandsBackTheObject)
{
    auto* object = new CProbeObject(&deletions);
    dictionary.Add("d", object, true);
    int owned = 0;
    std::unique_ptr<Runtime::IDynamicObject> detached(dictionary.Detach("d", owned));
    EXPECT_EQ(detached.get(), object);
    // Reports the flag given to Add: 1 means the caller now has to delete the object, done here by
    // the unique_ptr.
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(deletions, 0);
    // Must find nothing: deleting the object here would make the unique_ptr delete it a second
    // time.
    dictionary.Remove("d");
    EXPECT_EQ(dictionary.Find("d"), nullptr);
}

TEST_F(DynamicObjectsDictionary, ClearDeletesOwnedOnlyAndTellsNobody)
{
    int notifications = 0;
    CListener removed([&](ISkinDynamicObjectsDictionary::Entry&) { ++notifications; });
    dictionary.GetObjectRemovedEventProvider()->AddListener(&removed);
    CProbeObject kept(&deletions);
    dictionary.Add("owned", new CProbeObject(&deletions), true);
    dictionary.Add("kept", &kept, false);
    dictionary.Clear();
    // Only the owned probe counts; the stack one adds its own deletion when the test body ends,
    // after this check.
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(dictionary.GetCount(), 0);
}

TEST_F(DynamicObjectsDictionary, IdsAreCaseSensitiveAndIteratorsWalkInStep)
{
    CProbeObject upper;
    CProbeObject lower;
    dictionary.Add("Gain", &upper, false);
    dictionary.Add("gain", &lower, false);
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> ids(dictionary.GetIdsIterator());
    std::unique_ptr<Containers::TIIterator<Runtime::IDynamicObject>> objects(dictionary.GetObjectsIterator());
    std::set<std::string> seen;
    // The loop tests only the identifiers for the end, so the objects are asserted not to be at
    // theirs before Get is called.
    for (ids->First(), objects->First(); !ids->IsAtEnd(); ids->Next(), objects->Next()) {
        ASSERT_FALSE(objects->IsAtEnd());
        EXPECT_EQ(&objects->Get(), dictionary.Find(ids->Get()));
        seen.insert(ids->Get());
    }
    EXPECT_TRUE(objects->IsAtEnd());
    // Compared as a set, so the test does not depend on the order of the walk.
    EXPECT_EQ(seen, (std::set<std::string>{"Gain", "gain"}));
    std::unique_ptr<Containers::TIConstIterator<Runtime::IDynamicObject>> constObjects(
        dictionary.GetConstObjectsIterator());
    int count = 0;
    for (constObjects->First(); !constObjects->IsAtEnd(); constObjects->Next())
        ++count;
    EXPECT_EQ(count, 2);
}

TEST_F(DynamicObjectsDictionary, SetMessageLogReturnsThePrevious)
{
    EXPECT_EQ(dictionary.SetMessageLog(nullptr), &log);
    EXPECT_EQ(dictionary.GetMessageLog(), nullptr);
    dictionary.Add("a", new CProbeObject, true);
    // With no log set, a duplicate is still refused, and the former log receives nothing.
    EXPECT_FALSE(dictionary.Add("a", new CProbeObject, true));
    EXPECT_EQ(log.GetMessageCount(), 0);
}

} // namespace
