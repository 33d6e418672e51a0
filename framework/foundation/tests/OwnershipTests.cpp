/*
 * Tests for the small ownership and value classes of the core library: pointer holders that may
 * own their object, copies that borrow or clone, embedded parts, values with change events, and a
 * singleton shared through handles. Most tests read their result from a side record rather than
 * from the class under test: a live-object counter, a hit counter or a log string that
 * constructors, destructors and listeners write to. The singleton tests share static counters, so
 * each one resets them before it makes a handle. The last test repeats the sharing across threads
 * that move in step through a barrier.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/core/CDirty.h"
#include "framework/foundation/core/CEnable.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TConnectablePointer.h"
#include "framework/foundation/core/THolder.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/core/TOwnershipWithClone.h"
#include "framework/foundation/core/TRefHolder.h"
#include "framework/foundation/core/TSingletonInstance.h"
#include "framework/foundation/core/TValue.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using namespace Morvik::Core;
using Morvik::System::CCriticalSection;

namespace {

// Counts live objects of the test types.
class CTracked
{
public:
    // The counter belongs to the test and must outlive the object, because the destructor writes
    // through this pointer.
    explicit CTracked(int* live) : live(live) { ++*live; }
    virtual ~CTracked() { --*live; }
    // Goes through the counting constructor; the implicit copy constructor would skip the
    // increment, and the count would end one too low.
    virtual CTracked* Clone() const { return new CTracked(live); }
    int* live;
};

// Counts its runs, to observe events.
class CCount
{
public:
    void Hit() { ++hits; }
    int hits = 0;
};

} // namespace

TEST(Ownership, DeletesOnlyWhenOwnedFlagIsOne)
{
    struct SCase
    {
        int32_t owned;
        bool hasObject;
        int liveAfter;
    };
    // Flags 2 and -1 leave the object alive just as 0 does, so any nonzero value is not enough;
    // the null object with flag 1 must simply pass through.
    const SCase cases[] = {{0, true, 1}, {1, true, 0}, {2, true, 1}, {-1, true, 1}, {1, false, 0}};
    for (const SCase& c : cases) {
        int live = 0;
        CTracked* object = c.hasObject ? new CTracked(&live) : nullptr;
        {
            TOwnership<CTracked> holder(object, c.owned);
            EXPECT_EQ(holder.Get(), object);
            EXPECT_EQ(holder.GetVoid(), static_cast<void*>(object));
        }
        EXPECT_EQ(live, c.liveAfter) << "owned " << c.owned;
        // Whether the object survived is read from the counter, not from the flag, so the test
        // frees it without a double delete even when an expectation failed.
        if (live)
            delete object;
    }
}

TEST(Ownership, HolderDeletedThroughIDestroyDeletesOwnedObject)
{
    int live = 0;
    IDestroy* holder = new TOwnership<CTracked>(new CTracked(&live), 1);
    EXPECT_EQ(live, 1);
    delete holder;
    EXPECT_EQ(live, 0);
}

TEST(Ownership, SetReplacesAndDeletesAnOwnedPrevious)
{
    int live = 0;
    TOwnership<CTracked> holder(new CTracked(&live), 1);
    // This one lives on the stack, so it is handed over with flag 0; an owning holder would call
    // delete on it.
    CTracked borrowed(&live);
    holder.Set(&borrowed, 0);
    EXPECT_EQ(live, 1); // the owned one is gone
    holder.Set(holder.Get(), 0); // the same object again: kept
    EXPECT_EQ(holder.Get(), &borrowed);
    CTracked* own = new CTracked(&live);
    holder.Set(own, 1);
    holder.Set(own, 1); // re-setting the held object must not delete it
    EXPECT_EQ(holder.Get(), own);
    // The two are borrowed and own; the holder still owns the latter and deletes it at the end of
    // the test.
    EXPECT_EQ(live, 2);
}

TEST(Ownership, CopyBorrowsSoTheObjectIsDeletedOnce)
{
    int live = 0;
    {
        TOwnership<CTracked> owner(new CTracked(&live), 1);
        {
            TOwnership<CTracked> copy(owner);
            EXPECT_EQ(copy.Get(), owner.Get());
            EXPECT_FALSE(copy.IsOwned());
        }
        EXPECT_EQ(live, 1);
        // Declared after owner and so destroyed before it, which keeps the borrowed pointer from
        // outliving its object.
        TOwnership<CTracked> assigned;
        assigned = owner;
        EXPECT_EQ(assigned.Get(), owner.Get());
    }
    EXPECT_EQ(live, 0);
}

TEST(Ownership, CopyWithCloneOwnsAClone)
{
    int live = 0;
    CTracked shared(&live);
    {
        TOwnershipWithClone<const CTracked> borrowed(&shared, 0);
        TOwnershipWithClone<const CTracked> copy(borrowed);
        EXPECT_NE(copy.Get(), &shared);
        EXPECT_TRUE(copy.IsOwned());
        // The shared object plus its clone.
        EXPECT_EQ(live, 2);

        TOwnershipWithClone<const CTracked> empty;
        copy = empty; // the clone goes, null stays null
        EXPECT_EQ(copy.Get(), nullptr);
        EXPECT_EQ(live, 1);
        // Assignment clones as the copy constructor does, raising the count from 1 to 2; at the
        // end of the block that clone goes and only shared is left.
        copy = borrowed;
        EXPECT_EQ(live, 2);
    }
    EXPECT_EQ(live, 1);
}

namespace {

// Records construction and destruction order of holder-based classes.
struct SPart
{
    // The string is held by reference and must outlive the part, since the destructor appends to
    // it too.
    SPart(std::string& log, const char* name) : log(log), name(name) { log += std::string("+") + name; }
    ~SPart() { log += std::string("-") + name; }
    std::string& log;
    const char* name;
};

// Bases are built in the order listed and destroyed in reverse, so the held part exists before the
// SPart base and outlasts it. Swapping the two bases would turn the log into
// "+base+held-held-base".
class COwnerOfPart : public TRefHolder<SPart, 0>, public SPart
{
public:
    explicit COwnerOfPart(std::string& log) : TRefHolder<SPart, 0>(log, "held"), SPart(log, "base") { }
};

} // namespace

TEST(Holder, EmbedsItsObjectAndRefHolderBuildsItFirst)
{
    std::string log;
    {
        THolder<SPart, 0> holder(log, "a");
        EXPECT_STREQ(holder.Get().name, "a");
    }
    EXPECT_EQ(log, "+a-a");
    log.clear();
    {
        COwnerOfPart owner(log);
        EXPECT_STREQ(owner.Get().name, "held");
    }
    EXPECT_EQ(log, "+held+base-base-held");
}

TEST(Values, SetValueFiresOnlyOnChange)
{
    TValue<int> value(3);
    CCount count;
    TCommand<CCount> hit(&count, &CCount::Hit);
    TIValue<int>& face = value;
    face.GetValueChangedEvents().AddListener(&hit);
    face.SetValue(3);
    EXPECT_EQ(count.hits, 0);
    face.SetValue(4);
    EXPECT_EQ(count.hits, 1);
    EXPECT_EQ(face.GetValue(), 4);

    // Pointers compare by identity, not by what they point at.
    char first[] = "x", second[] = "x";
    // Two arrays have distinct addresses, while two equal string literals may share one, and then
    // the second SetValue would see no change.
    TValue<const char*> text(first);
    text.GetValueChangedEvents().AddListener(&hit);
    text.SetValue(first);
    // The counter carries on from the int part above, so 1 means no new event.
    EXPECT_EQ(count.hits, 1);
    text.SetValue(second);
    EXPECT_EQ(count.hits, 2);
}

TEST(Values, EnableFiresOnceAndDirtyFiresNothing)
{
    CEnable enable(false);
    CCount count;
    TCommand<CCount> hit(&count, &CCount::Hit);
    enable.EnabledChangedEvent().AddListener(&hit);
    enable.Enable(true);
    enable.Enable(true);
    EXPECT_TRUE(enable.IsEnabled());
    EXPECT_EQ(count.hits, 1);
    enable.Enable(false);
    EXPECT_EQ(count.hits, 2);

    CDirty dirty;
    EXPECT_FALSE(dirty.IsDirty());
    dirty.SetDirty();
    EXPECT_TRUE(dirty.IsDirty());
    dirty.ClearDirty();
    EXPECT_FALSE(dirty.IsDirty());
    EXPECT_TRUE(CDirty(true).IsDirty());
}

TEST(Values, ConnectFiresBothEventsAlsoForTheSameOrANullSource)
{
    int a = 1, b = 2;
    TConnectablePointer<int> pointer(&a);
    std::string log;
    // Upper case stands for a pointer that is non-null when the event arrives, lower case for
    // null, so the log also shows on which side of the switch each event fires.
    struct SLogger
    {
        std::string& log;
        TConnectablePointer<int>& pointer;
        void Begins() { log += pointer.Get() ? "B" : "b"; }
        void Changed() { log += pointer.Get() ? "C" : "c"; }
    } logger{log, pointer};
    TCommand<SLogger> begins(&logger, &SLogger::Begins), changed(&logger, &SLogger::Changed);
    pointer.GetChangeBeginsEvent().AddListener(&begins);
    pointer.GetChangedEvent().AddListener(&changed);

    pointer.Connect(&b);
    pointer.Connect(&b);
    pointer.Connect(nullptr);
    EXPECT_EQ(pointer.Get(), nullptr);
    // Connecting b twice gives "BC" each time; connecting null gives "B", as b is still in place,
    // then "c", as the pointer is already null.
    EXPECT_EQ(log, "BCBCBc");
}

namespace {

// The shared object of the singleton tests; counts its lives.
class CShared
{
public:
    CShared() { ++created; }
    ~CShared() { ++deleted; }
    // Atomic because the threaded test may construct and destroy the object on any worker.
    static std::atomic<int> created;
    static std::atomic<int> deleted;
};
std::atomic<int> CShared::created{0};
std::atomic<int> CShared::deleted{0};

typedef TSingletonInstance<CShared, CCriticalSection> CSharedHandle;

using ThreadTest::CBarrier;

} // namespace

TEST(SingletonInstance, SharedByHandlesAndDeletedWithTheLast)
{
    CShared::created = 0;
    CShared::deleted = 0;
    {
        CSharedHandle idle; // never acquires: changes nothing
        EXPECT_EQ(idle.Get(), nullptr);
    }
    EXPECT_EQ(CShared::created.load(), 0);

    // Heap handles let the test choose the moment of each release.
    CSharedHandle* first = new CSharedHandle;
    CSharedHandle* second = new CSharedHandle;
    CShared* object = first->Acquire();
    // If a repeated Acquire counted as a second hold, the object would survive both deletions
    // below and deleted would stay 0.
    EXPECT_EQ(first->Acquire(), object); // once per handle
    EXPECT_EQ(second->Acquire(), object);
    EXPECT_EQ(CShared::created.load(), 1);
    delete first;
    EXPECT_EQ(CShared::deleted.load(), 0);
    EXPECT_EQ(second->Get(), object);
    delete second;
    EXPECT_EQ(CShared::deleted.load(), 1);
}

TEST(SingletonInstance, ThreadsAcquiringAndReleasingAtOnceShareOneObject)
{
    const int threads = 8;
    const int rounds = 200;
    CShared::created = 0;
    CShared::deleted = 0;
    CBarrier barrier(threads);
    // One slot per thread and round, so workers write different elements and need no lock: thread
    // 3 in round 2 uses slot 2 * 8 + 3 = 19.
    std::vector<CShared*> seen(threads * rounds);
    std::atomic<int> mismatches{0};

    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The index is captured by value because the loop goes on changing it; the rest is
        // captured by reference and outlives the workers, which are joined below.
        workers.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                CSharedHandle* handle = new CSharedHandle;
                barrier.ArriveAndWait(); // all acquire together
                seen[r * threads + t] = handle->Acquire();
                barrier.ArriveAndWait(); // all hold it now
                // Compares with thread 0's slot of the same round, which the wait above guarantees
                // is already written.
                if (seen[r * threads + t] != seen[r * threads])
                    ++mismatches;
                barrier.ArriveAndWait(); // all have compared
                delete handle; // all release together
                // Every handle must be gone before the next round acquires; a late release could
                // carry the old object over, and created would fall short of 200.
                barrier.ArriveAndWait();
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();

    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(CShared::created.load(), rounds); // one per round
    EXPECT_EQ(CShared::deleted.load(), rounds);
}
