/*
 * Drives the plug-in's exported entry points as a host does: load with a bundle, fetch routines by
 * selector, call them, close. The group, its factory, the bundle and the resource map are
 * process-wide, so the fixture puts them back after every test. Results are judged by returned
 * codes, by the bundle's retain count and by the use count of the resource map. The later tests
 * work on the resource map directly, nested, from several threads and without a bundle.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"
#include "host/library/LibraryGroupState.h"
#include "host/library/PlugInEntryPoints.h"
#include "host/library/tests/GroupTestFixtures.h"
#include "platform/carbon/ResourceManager.h"
#include "platform/codemodule/CodeModule.h"

#include <new>
#include <string>
#include <thread>
#include <vector>

namespace {

// Makes a bundle object from the path of the running executable. The caller owns the single
// reference, and the retain counts in the tests start from it.
CFBundleRef MakeTestBundle()
{
    uint32_t size = 0;
    // With no buffer this call only reports the size, and the second call fills a buffer of that
    // size.
    Platform::GetExecutablePath(nullptr, &size);
    std::string path(size + 1, '\0');
    uint32_t capacity = size + 1;
    Platform::GetExecutablePath(&path[0], &capacity);
    path.resize(size);
    // c_str() is read up to the first null, so spare zero bytes at the end of path do not get into
    // the CFString.
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    CFRelease(text);
    return bundle;
}

// TProc must be the exact signature behind the selector, because the cast checks nothing. The
// lookup's own result code is dropped.
template <typename TProc>
TProc RoutineOf(uint32_t selector)
{
    FicRoutine routine = nullptr;
    RoutineForSelector(selector, &routine);
    return reinterpret_cast<TProc>(routine);
}

class EntryPoints : public ::testing::Test
{
protected:
    void SetUp() override { bundle = MakeTestBundle(); }
    // The order matters: the group is closed while the bundle still exists, then the factory is
    // cleared because it may refer to a test's locals, and the fixture's own reference goes last.
    // The final count shows a group that was never deleted.
    void TearDown() override
    {
        CloseMachOPlugIn();
        gTestGroupFactory = nullptr;
        SetPlugInBundle(nullptr);
        CFRelease(bundle);
        EXPECT_EQ(gLiveTestGroups, 0);
    }
    CFBundleRef bundle = nullptr;
};

} // namespace

TEST_F(EntryPoints, LoadAnswerAndClose)
{
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(NewMachOPlugIn(bundle), 0);
    ASSERT_NE(GetProcessGroupSingleton(), nullptr);
    EXPECT_EQ(CProcessGroupGetBundleRef(), bundle);
    // One reference from MakeTestBundle and one kept by the load.
    EXPECT_EQ(CFGetRetainCount(bundle), 2);
    EXPECT_EQ(HostCallLockLevel, 99);

    char name[64] = {};
    EXPECT_EQ(RoutineOf<int32_t (*)(int32_t, char*)>(12)(31, name), 0);
    // Selector 12 writes a length byte before the text, so "Other" is 5 followed by five
    // characters. Selector 5 below writes a null-terminated string instead.
    EXPECT_EQ(std::string(name + 1, size_t(name[0])), "Other");
    EXPECT_EQ(RoutineOf<int32_t (*)(uint32_t, int32_t, char*)>(5)(0x3F3F3F3F, 64, name), 0);
    EXPECT_STREQ(name, "Test Group");
    // Starts at a value other than the expected 0, so the check below proves that it was written.
    int16_t count = 9;
    EXPECT_EQ(RoutineOf<int32_t (*)(uint32_t, int32_t, int16_t*)>(40)(1, 1, &count), -7125); // no types
    EXPECT_EQ(RoutineOf<int32_t (*)(int16_t*)>(22)(&count), 0);
    EXPECT_EQ(count, 0);

    CloseMachOPlugIn();
    EXPECT_EQ(GetProcessGroupSingleton(), nullptr);
    EXPECT_EQ(CFGetRetainCount(bundle), 1);
    // A routine can still be called after the close. It now answers -7026 for the missing group,
    // where the loaded group answered -7125.
    EXPECT_EQ(RoutineOf<int32_t (*)(uint32_t, int32_t, int16_t*)>(40)(1, 1, &count), -7026);
    CloseMachOPlugIn(); // a second close does nothing harmful
    // A second release would take the fixture's own reference, and TearDown would then release a
    // dead object.
    EXPECT_EQ(CFGetRetainCount(bundle), 1);
    EXPECT_EQ(CProcessGroupGetBundleRef(), nullptr);
}

// Nothing is loaded here, yet the selector lookup works and each routine called answers -7026
// without needing its arguments.
TEST_F(EntryPoints, CallsBeforeLoadingAnswerAnErrorCode)
{
    EXPECT_EQ(_PI_GetRoutineDescriptor, &RoutineForSelector);
    EXPECT_EQ(CallGroupGetDSPInfo(nullptr, 0, nullptr), -7026);
    int32_t index = 0;
    EXPECT_EQ(RoutineOf<int32_t (*)(uint32_t, int32_t*)>(19)(0, &index), -7026);
    EXPECT_EQ(RoutineOf<int32_t (*)(int32_t)>(7)(48000), -7026);
}

TEST_F(EntryPoints, FailedLoadsLeaveNoGroup)
{
    gTestGroupFactory = []() -> CProcessGroup* { return nullptr; };
    EXPECT_EQ(NewMachOPlugIn(bundle), -7003);
    EXPECT_EQ(GetProcessGroupSingleton(), nullptr);
    EXPECT_EQ(NewMachOPlugIn(bundle), -7003); // a retry keeps one reference only
    // Failed loads keep the bundle too, but two of them add one reference, not two. The close
    // gives it back even though no group was made.
    EXPECT_EQ(CFGetRetainCount(bundle), 2);
    CloseMachOPlugIn();
    EXPECT_EQ(CFGetRetainCount(bundle), 1);

    // A factory that throws: its code, or -7401 for anything else (out of memory too).
    gTestGroupFactory = []() -> CProcessGroup* { throw CDAEError(-7053); };
    EXPECT_EQ(NewMachOPlugIn(bundle), -7053);
    gTestGroupFactory = []() -> CProcessGroup* { throw std::bad_alloc(); };
    EXPECT_EQ(NewMachOPlugIn(bundle), -7401);
    EXPECT_EQ(GetProcessGroupSingleton(), nullptr);
    CloseMachOPlugIn();

    // The code comes back narrowed to 16 bits: -7060 fits and is unchanged, while -70000 becomes
    // -70000 + 65536 = -4464.
    struct
    {
        int32_t code;
        bool other;
        int32_t expected;
    } cases[] = {{-7060, false, -7060}, {-70000, false, int16_t(-70000)}, {0, true, -7401}};
    for (const auto& c : cases) {
        // The lambda holds a reference to the loop's element, so the load has to run within the
        // same pass.
        gTestGroupFactory = [&c]() -> CProcessGroup* {
            auto* group = new CTestGroup({new CTestType(5, 1)});
            group->initializeCode = c.code;
            group->throwOther = c.other;
            return group;
        };
        EXPECT_EQ(NewMachOPlugIn(bundle), c.expected);
        EXPECT_EQ(GetProcessGroupSingleton(), nullptr);
        // The factory did deliver a group here, so the failing load itself must delete it, before
        // any close.
        EXPECT_EQ(gLiveTestGroups, 0);
        CloseMachOPlugIn();
    }
}

// An error returned by CreateLock does not stop the load, unlike the failures above: the host gets
// 0 and the group stays in place until the close.
TEST_F(EntryPoints, InitializeResultIsNotExamined)
{
    struct CNoLock : CTestGroup
    {
        int32_t CreateLock() override { return -7075; }
    };
    gTestGroupFactory = []() -> CProcessGroup* { return new CNoLock(); };
    EXPECT_EQ(NewMachOPlugIn(bundle), 0);
    EXPECT_NE(GetProcessGroupSingleton(), nullptr);
}

// Each use returns the file that was current before it, and the matching restore needs that value.
// The first use returns the host's file, the nested one returns the map itself, so the restores
// run in reverse order.
TEST_F(EntryPoints, ResourceMapIsOpenedOnceAndClosedWithTheLastRestore)
{
    CFRetain(bundle); // as NewMachOPlugIn keeps it
    SetPlugInBundle(bundle);
    const int16_t before = CurResFile();
    const int16_t first = CProcessGroupUseResourceFile();
    EXPECT_EQ(first, before);
    const int16_t map = CurResFile();
    EXPECT_GT(map, 0);
    const int16_t second = UsePlugInResFile();
    EXPECT_EQ(second, map);
    EXPECT_EQ(CurResFile(), map);
    EXPECT_EQ(PlugInResFileUseCount(), 2);

    RestorePlugInResFile(second);
    EXPECT_EQ(CurResFile(), map); // still open
    EXPECT_EQ(PlugInResFileUseCount(), 1);
    // The count goes from 1 to 0 here, which closes the map and makes the host's file current
    // again.
    CProcessGroupRestoreResourceFile(first);
    EXPECT_EQ(CurResFile(), before);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    UseResFile(map);
    EXPECT_EQ(ResError(), resFNotFound); // the map is closed
}

// Instances opened and closed on several threads at once share one count: it ends at 0.
class ResourceMapThreads : public EntryPoints
{
};

// Makes 8 x 2000 = 16000 pairs of use and restore. One lost update of the count would leave it off
// 0 at the end.
TEST_F(ResourceMapThreads, OpensAndClosesAtOnce)
{
    CFRetain(bundle); // as NewMachOPlugIn keeps it
    SetPlugInBundle(bundle);
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kRounds; ++i)
                RestorePlugInResFile(UsePlugInResFile());
        });
    // All threads must be done before the count is read and before TearDown takes the bundle away.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(PlugInResFileUseCount(), 0);
}

// The internal function throws when there is no bundle, while the exported one leaves the current
// file as it is and returns it. Neither may raise the use count.
TEST_F(EntryPoints, ResourceMapNeedsABundle)
{
    SetPlugInBundle(nullptr);
    try {
        UsePlugInResFile();
        FAIL() << "no exception";
    } catch (const CDAEError& e) {
        EXPECT_EQ(e.Code(), -7400);
    }
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    const int16_t current = CurResFile();
    EXPECT_EQ(CProcessGroupUseResourceFile(), current); // the export throws nothing at the host
    EXPECT_EQ(CurResFile(), current);
    // The host pairs a restore with every use, even one that opened nothing, so the count must
    // stay at 0 and not drop to -1.
    CProcessGroupRestoreResourceFile(current);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
}

// Loading without a bundle succeeds. The lack shows only when selector 19 needs the resource map,
// with the same -7400 that UsePlugInResFile throws.
TEST_F(EntryPoints, WithoutABundleInstancesCannotOpenTheResourceMap)
{
    gTestGroupFactory = []() -> CProcessGroup* { return new CTestGroup({new CTestType(5, 1)}); };
    EXPECT_EQ(NewMachOPlugIn(nullptr), 0);
    int32_t index = 0;
    EXPECT_EQ(RoutineOf<int32_t (*)(uint32_t, int32_t*)>(19)(5, &index), -7400);
    EXPECT_EQ(PlugInResFileUseCount(), 0);
    EXPECT_EQ(HostTokenServer(), 0u);
}
