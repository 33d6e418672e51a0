/*
 * Checks the routines the host calls by selector number, from the lookup that finds a routine to
 * the code it returns. A dispatching routine gets no group as an argument: it uses the one set by
 * SetProcessGroupSingleton, enters the group's lock if HostCallLockLevel asks for it, calls the
 * operation, leaves the lock and turns exceptions into codes. The group pointer and the level are
 * global, so the fixture sets them before each of its tests and resets them after. The last test
 * drives the guarded call directly, without a routine.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"
#include "host/library/COnyxChipDSP.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessGroupInterface.h"
#include "host/library/GroupCallDispatch.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/tests/GroupTestFixtures.h"

#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <vector>

namespace {

// The interface with its defaults, counting lock calls and throwing on request from selector 40.
class CTableGroup : public CProcessGroupInterface
{
public:
    enum EMode
    {
        kAnswer,
        kDAEError,
        kBadAlloc,
        kInteger,
        kPositive
    };

    int32_t GetTypeIDs(int32_t, uint32_t*, uint32_t*, uint32_t*) override { return 0; }
    // Answers 1 or more, so a routine that returned the lock's result instead of the operation's
    // would fail the checks for code 0.
    int32_t EnterLock() override { return ++entered; }
    int32_t LeaveLock() override { return ++left; }
    int32_t GetNumControls(uint32_t typeID, int32_t processIndex, int16_t* count) override
    {
        lastType = typeID;
        lastIndex = processIndex;
        switch (mode) {
        case kDAEError: throw CDAEError(-7126);
        case kBadAlloc: throw std::bad_alloc();
        case kInteger: throw 42;
        case kPositive: return 5;
        default: return CProcessGroupInterface::GetNumControls(typeID, processIndex, count);
        }
    }
    // A number unlike the default answers, so selector 0 can be recognised in the results.
    int32_t UpdateView(uint32_t, int32_t, Rect*) override { return 77; }

    EMode mode = kAnswer;
    int32_t entered = 0;
    int32_t left = 0;
    uint32_t lastType = 0;
    int32_t lastIndex = 0;
};

// One signature for calling routines with different parameter lists in a loop. It passes six
// pointer-sized values, each of which may be an address or a plain number to the routine.
typedef int32_t (*GenericRoutine)(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);

FicRoutine Routine(uint32_t selector)
{
    FicRoutine routine = nullptr;
    EXPECT_EQ(RoutineForSelector(selector, &routine), 0) << selector;
    return routine;
}

class RoutineTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HostCallLockLevel = 99;
        SetProcessGroupSingleton(nullptr, &group);
    }
    void TearDown() override
    {
        // The group is a member of the fixture and is destroyed after this, so the global pointer
        // must not keep its address.
        SetProcessGroupSingleton(nullptr, nullptr);
        group.SetHostCallback(nullptr);
        HostCallLockLevel = 99;
    }
    CTableGroup group;
};

// Gaps inside 0 to 173: the lookup refuses these numbers like those past the end.
const std::set<uint32_t> kAbsent = {11, 13, 21, 26, 34, 60, 61, 106, 107};
// These have a routine, but it answers 0 without going to the group.
const std::set<uint32_t> kStubs = {43, 56, 57, 58, 76, 77, 78, 83, 84, 98, 112, 113, 114, 115, 116, 117, 118, 119};

} // namespace

TEST(RoutineLookup, AbsentAndOutOfRangeSelectors)
{
    // 174 is the first number past the end; the last two would be negative if the selector were
    // taken as signed.
    for (uint32_t selector : {174u, 175u, 1000u, 0x80000000u, 0xFFFFFFFFu}) {
        // A function address serves as a non-null start; it is only compared, not called.
        FicRoutine routine = reinterpret_cast<FicRoutine>(&RoutineForSelector);
        EXPECT_EQ(RoutineForSelector(selector, &routine), -9007);
        EXPECT_EQ(routine, nullptr);
    }
    for (uint32_t selector = 0; selector <= 173; ++selector) {
        FicRoutine routine = reinterpret_cast<FicRoutine>(&RoutineForSelector);
        const int32_t result = RoutineForSelector(selector, &routine);
        if (kAbsent.count(selector)) {
            EXPECT_EQ(result, -9007) << selector;
            EXPECT_EQ(routine, nullptr) << selector;
        } else {
            EXPECT_EQ(result, 0) << selector;
            EXPECT_NE(routine, nullptr) << selector;
        }
    }
    EXPECT_EQ(RoutineForSelector(0, nullptr), 0);
}

TEST_F(RoutineTable, StubsAnswerZeroAndOnlySelector98ClearsItsByte)
{
    for (uint32_t selector : kStubs) {
        uint8_t bytes[4] = {9, 9, 9, 9};
        auto routine = reinterpret_cast<GenericRoutine>(Routine(selector));
        EXPECT_EQ(
            routine(uintptr_t(&bytes[0]), uintptr_t(&bytes[1]), uintptr_t(&bytes[2]), uintptr_t(&bytes[3]), 0, 0), 0);
        // Selector 98 clears the byte its fourth argument points to; for the others the 9 must
        // survive.
        EXPECT_EQ(bytes[3], selector == 98 ? 0 : 9) << selector;
        EXPECT_EQ(bytes[0], 9);
    }
    EXPECT_EQ(reinterpret_cast<GenericRoutine>(Routine(98))(0, 0, 0, 0, 0, 0), 0); // null byte pointer
    EXPECT_EQ(group.entered, 0); // stubs never dispatch
}

// Every routine reaches the interface and answers its default code.
TEST_F(RoutineTable, EverySelectorAnswersTheInterfaceDefault)
{
    // Selectors not listed here must answer 0.
    const std::map<uint32_t, int32_t> nonZero = {{68, -7055}, {91, -7000}, {92, -7000}, {93, -7000}, {94, -7000},
        {95, -7000}, {96, -7000}, {97, -7000}, {101, -7000}, {102, -7000}, {103, -7000}, {104, -7000}, {105, -7000},
        {108, -7000}, {128, -9007}, {137, -7110}, {138, -7055}, {156, -7304}, {158, -7000}, {159, -7000}, {166, -7000},
        {167, -7000}, {168, -7000}, {169, -7000}, {170, -7000}, {173, -7000}, {0, 77}};
    std::vector<std::vector<unsigned char>> scratch(6, std::vector<unsigned char>(512, 0));
    for (uint32_t selector = 0; selector <= 173; ++selector) {
        if (kAbsent.count(selector))
            continue;
        // Each selector starts from zeroed buffers, or what one routine wrote would become the
        // input of the next. The addresses must be real, as a routine may write through them.
        for (auto& buffer : scratch)
            std::fill(buffer.begin(), buffer.end(), 0);
        auto routine = reinterpret_cast<GenericRoutine>(Routine(selector));
        const int32_t result
            = routine(uintptr_t(scratch[0].data()), uintptr_t(scratch[1].data()), uintptr_t(scratch[2].data()),
                uintptr_t(scratch[3].data()), uintptr_t(scratch[4].data()), uintptr_t(scratch[5].data()));
        const auto expected = nonZero.find(selector);
        EXPECT_EQ(result, expected == nonZero.end() ? 0 : expected->second) << "selector " << selector;
        group.SetHostCallback(nullptr); // selector 14 stored a scratch address
    }
    // Compared with each other and not with a fixed number, since selectors differ in whether they
    // lock at level 99.
    EXPECT_EQ(group.entered, group.left);
}

TEST_F(RoutineTable, ArgumentsReachTheOperation)
{
    typedef int32_t (*Selector40)(uint32_t, int32_t, int16_t*);
    auto routine = reinterpret_cast<Selector40>(Routine(40));
    int16_t count = 9;
    EXPECT_EQ(routine(0x54455354, 3, &count), 0);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(group.lastType, 0x54455354u);
    EXPECT_EQ(group.lastIndex, 3);

    typedef int32_t (*Selector7)(int32_t);
    EXPECT_EQ(reinterpret_cast<Selector7>(Routine(7))(96000), 0);
    EXPECT_EQ(group.GetSampleRate(), 96000);
}

TEST_F(RoutineTable, ExceptionsBecomeHostCodes)
{
    typedef int32_t (*Selector40)(uint32_t, int32_t, int16_t*);
    auto routine = reinterpret_cast<Selector40>(Routine(40));
    // The library's own exception keeps its code, lack of memory and a thrown int get fixed ones,
    // and the plain result 5 passes through unchanged.
    struct
    {
        CTableGroup::EMode mode;
        int32_t expected;
    } cases[] = {{CTableGroup::kDAEError, -7126}, {CTableGroup::kBadAlloc, -9006}, {CTableGroup::kInteger, -7401},
        {CTableGroup::kPositive, 5}};
    for (const auto& c : cases) {
        group.mode = c.mode;
        int16_t count = 0;
        EXPECT_EQ(routine(1, 1, &count), c.expected);
    }
    EXPECT_EQ(group.entered, 4); // the lock is left on every path
    EXPECT_EQ(group.left, 4);
}

TEST_F(RoutineTable, LockLevelDecidesWhichRoutinesLock)
{
    typedef int32_t (*NoArgs)();
    typedef int32_t (*Selector0)(uint32_t, int32_t, Rect*);
    auto update = reinterpret_cast<Selector0>(Routine(0));
    auto answerE = reinterpret_cast<NoArgs>(Routine(75));
    auto sampleRate = reinterpret_cast<int32_t (*)(int32_t)>(Routine(7));
    // At level 0 none of the three routines locks. At the other levels tried, selector 7 locks
    // each time, selector 0 at 99 and 100, and selector 75 only at 100.
    struct
    {
        int32_t level;
        int32_t updateLocks, answerLocks, alwaysLocks;
    } cases[] = {{99, 1, 0, 1}, {0, 0, 0, 0}, {100, 1, 1, 1}, {50, 0, 0, 1}, {98, 0, 0, 1}};
    for (const auto& c : cases) {
        HostCallLockLevel = c.level;
        group.entered = group.left = 0;
        update(0, 1, nullptr);
        EXPECT_EQ(group.entered, c.updateLocks) << c.level;
        group.entered = 0;
        answerE();
        EXPECT_EQ(group.entered, c.answerLocks) << c.level;
        group.entered = 0;
        sampleRate(44100);
        EXPECT_EQ(group.entered, c.alwaysLocks) << c.level;
    }
}

TEST_F(RoutineTable, CallsWithoutAGroupAnswerAnErrorCode)
{
    // Removes the group that SetUp installed; the routines must notice this before using it and
    // answer -7026. Stubs are left out below because they answer 0 without needing a group.
    SetProcessGroupSingleton(nullptr, nullptr);
    std::vector<unsigned char> scratch(512, 0);
    const uintptr_t p = uintptr_t(scratch.data());
    for (uint32_t selector = 0; selector <= 173; ++selector) {
        if (kAbsent.count(selector) || kStubs.count(selector))
            continue;
        auto routine = reinterpret_cast<GenericRoutine>(Routine(selector));
        EXPECT_EQ(routine(p, p, p, p, p, p), -7026) << selector;
    }
}

// Every exception reaches the host as a code: the library's own carry theirs (a type the plug-in did not make, a
// chip that never took a command), only what the library does not know is "unexpected".
TEST(GroupDispatch, GuardedCallMapsExceptions)
{
    // A code must stay 32 bits wide on its way out: cut to 16 bits, -70000 would become -4464.
    const struct
    {
        const char* what;
        std::function<void()> raise;
        int32_t code;
    } cases[] = {
        {"a library error wider than 16 bits", [] { throw CDAEError(-70000); }, -70000},
        {"out of memory", [] { throw std::bad_alloc(); }, -9006},
        {"a type that was not made", [] { throw CProcessGroup::AddProcessTypeEx(); }, -7053},
        {"a chip's command that timed out", [] { throw CTimedOutException(); }, -7218},
        {"anything else", [] { throw "text"; }, -7401},
    };
    for (const auto& c : cases) {
        SGuardedCall functor;
        functor.call = c.raise;
        EXPECT_EQ(CallGroupFunctorGuarded(functor), c.code) << c.what;
    }
    // The number 0 gives an inactive guard and 3 an active one. The temporary below lasts until
    // the end of its full expression, so it can still be asked.
    ResourceContextGuard guard(0);
    EXPECT_FALSE(guard.IsActive());
    EXPECT_TRUE(ResourceContextGuard(3).IsActive());
}
