/*
 * Loads a built plug-in from disk and drives it through its exported symbols and the routines it
 * hands out by selector. The fixture opens the image, gives the entry point a bundle and, after
 * each test, closes the plug-in and checks that the fixture alone still holds the bundle. Routines
 * for an instance take a type code and an index; indexes start at 1, and a non-zero result is an
 * error code that the tests pin by value. The plug-in keeps its instances between calls, so the
 * order of create, set, release and close matters.
 */
#include <gtest/gtest.h>

#include "platform/hostsdk/FicPlugIn.h"

#include <cstring>
#include <dlfcn.h>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kType = 0x74676E31; // 'tgn1'
constexpr uint32_t kChunk = 0x74677374; // 'tgst'

// Loads the test plug-in the way a host does and drives it through its routines.
class TestPlugIn : public ::testing::Test
{
protected:
    // An ASSERT that fails here returns at once and the test body is skipped, yet TearDown still
    // runs. The members it looks at therefore start out null.
    void SetUp() override
    {
        handle = dlopen(MORVIK_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        newPlugIn = reinterpret_cast<FicNewMachOPlugInProc>(dlsym(handle, "NewMachOPlugIn"));
        closePlugIn = reinterpret_cast<FicCloseMachOPlugInProc>(dlsym(handle, "CloseMachOPlugIn"));
        // This symbol is a variable that holds the lookup function, so dlsym gives the variable's
        // address. The function pointer is read through it once it is known not to be null.
        auto* lookup = static_cast<FicRoutineLookup*>(dlsym(handle, "_PI_GetRoutineDescriptor"));
        ASSERT_NE(newPlugIn, nullptr);
        ASSERT_NE(closePlugIn, nullptr);
        ASSERT_NE(lookup, nullptr);
        routines = *lookup;
        CFStringRef path = CFStringCreateWithCString(kCFAllocatorDefault, MORVIK_TEST_PLUGIN, kCFStringEncodingUTF8);
        CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, path, kCFURLPOSIXPathStyle, false);
        bundle = CFBundleCreate(kCFAllocatorDefault, url);
        CFRelease(url);
        CFRelease(path);
        ASSERT_EQ(newPlugIn(bundle), 0);
    }
    void TearDown() override
    {
        if (closePlugIn)
            closePlugIn();
        if (bundle) {
            // With the plug-in closed, the one reference left is the fixture's own from
            // CFBundleCreate. A higher count means that a load kept the bundle.
            EXPECT_EQ(CFGetRetainCount(bundle), 1);
            CFRelease(bundle);
        }
        // Unloading comes last because closePlugIn points into this image.
        if (handle)
            dlclose(handle);
    }

    // Asks the plug-in for a selector's routine and casts it to the caller's signature. Nothing
    // checks the cast, so TProc must match the arguments that the selector's routine takes.
    template <typename TProc>
    TProc Routine(uint32_t selector)
    {
        FicRoutine routine = nullptr;
        EXPECT_EQ(routines(selector, &routine), 0);
        return reinterpret_cast<TProc>(routine);
    }

    int32_t Create()
    {
        int32_t index = 0;
        EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t*)>(kFicSelCreateProcess)(kType, &index), 0);
        return index;
    }

    // Hands the result code back instead of expecting 0, so that a test can also release an index
    // that is already gone.
    int32_t Release(int32_t index)
    {
        return Routine<int32_t (*)(uint32_t, int32_t)>(kFicSelReleaseProcess)(kType, index);
    }

    int32_t GetValue(int32_t index)
    {
        int32_t value = 0;
        EXPECT_EQ(
            Routine<int32_t (*)(uint32_t, int32_t, int32_t, int32_t*)>(kFicSelGetControlValue)(kType, index, 1, &value),
            0);
        return value;
    }

    void* handle = nullptr;
    FicNewMachOPlugInProc newPlugIn = nullptr;
    FicCloseMachOPlugInProc closePlugIn = nullptr;
    FicRoutineLookup routines = nullptr;
    CFBundleRef bundle = nullptr;
};

} // namespace

TEST_F(TestPlugIn, ExportsOnlyTheEntryPoints)
{
    for (const char* name :
        {"CProcessGroupGetBundleRef", "CProcessGroupUseResourceFile", "CProcessGroupRestoreResourceFile", "Dispatcher",
            "CDSPDoHostCommand", "CDSPGetLoLong", "CDSPSendLoLong", "_ZN13CProcessGroup18CreateProcessGroupEv"})
        EXPECT_NE(dlsym(handle, name), nullptr) << name;
    // dlsym on a handle also searches the libraries that the image depends on, so a null for
    // CFRetain speaks for those too.
    for (const char* name : {"_Z18RoutineForSelectorjPPFvvE", "HostCallLockLevel",
             "_Z15DispatchGroupCallR15SGenFuncRetLongbb", "CFRetain", "_Z8NewHandlei"})
        EXPECT_EQ(dlsym(handle, name), nullptr) << name;
    auto getBundle = reinterpret_cast<CFBundleRef (*)()>(dlsym(handle, "CProcessGroupGetBundleRef"));
    EXPECT_EQ(getBundle(), bundle);
}

TEST_F(TestPlugIn, DescribesItsTypeAndControl)
{
    char name[64] = {};
    EXPECT_EQ(Routine<int32_t (*)(int32_t, char*)>(kFicSelGetName)(31, name), 0);
    // Names come back as Pascal strings: the first byte is the length, read as unsigned, and the
    // text starts at name + 1.
    EXPECT_EQ(std::string(name + 1, size_t(uint8_t(name[0]))), "Test Gain");
    EXPECT_EQ(Routine<int32_t (*)(int32_t, char*)>(kFicSelGetName)(5, name), 0);
    EXPECT_EQ(std::string(name + 1, size_t(uint8_t(name[0]))), "Gain");
    int16_t count = 0;
    EXPECT_EQ(Routine<int32_t (*)(int16_t*)>(kFicSelGetNumEnabledTypes)(&count), 0);
    EXPECT_EQ(count, 1);
    uint32_t manufacturer = 0, product = 0, type = 0;
    EXPECT_EQ(Routine<int32_t (*)(int32_t, uint32_t*, uint32_t*, uint32_t*)>(kFicSelGetTypeIDs)(
                  1, &manufacturer, &product, &type),
        0);
    EXPECT_EQ(manufacturer, FicFourCC("Mrvk"));
    EXPECT_EQ(type, kType);
    // Type indexes count from 1, so with one enabled type the index 2 is already past the end.
    EXPECT_EQ(Routine<int32_t (*)(int32_t, uint32_t*, uint32_t*, uint32_t*)>(kFicSelGetTypeIDs)(
                  2, &manufacturer, &product, &type),
        -7125);
    SFicPlugInStemFormats formats{};
    EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t, SFicPlugInStemFormats*)>(kFicSelGetPlugInSpecRecord)(
                  kType, -1, &formats),
        0);
    EXPECT_EQ(formats.fInputFormat, 0);

    const int32_t index = Create();
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t, int16_t*)>(kFicSelGetNumControls)(kType, index, &count), 0);
    EXPECT_EQ(count, 1);
    char controlName[256] = {};
    EXPECT_EQ(
        Routine<int32_t (*)(uint32_t, int32_t, int32_t, char*)>(kFicSelGetControlName)(kType, index, 1, controlName),
        0);
    int32_t value = 0;
    EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t, int32_t, int32_t*)>(kFicSelGetControlDefaultValue)(
                  kType, index, 1, &value),
        0);
    EXPECT_EQ(value, 0); // gain 1 is the middle of 0..2
    EXPECT_EQ(
        Routine<int32_t (*)(uint32_t, int32_t, int32_t, int32_t*)>(kFicSelGetControlValue)(kType, 9, 1, &value), -7126);
    EXPECT_EQ(Release(index), 0);
}

TEST_F(TestPlugIn, ChunkRoundTripRestoresTheControl)
{
    const int32_t first = Create();
    const int32_t second = Create();
    EXPECT_EQ(second, 2);
    auto setValue = Routine<int32_t (*)(uint32_t, int32_t, int32_t, int32_t)>(kFicSelSetControlValue);
    EXPECT_EQ(setValue(kType, first, 1, 123456789), 0);
    EXPECT_EQ(GetValue(first), 123456789);
    EXPECT_EQ(GetValue(second), 0);

    int32_t count = 0;
    uint32_t id = 0;
    int32_t size = 0;
    EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t, int32_t*)>(kFicSelGetNumChunks)(kType, first, &count), 0);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(
        Routine<int32_t (*)(uint32_t, int32_t, int32_t, uint32_t*)>(kFicSelGetChunkIDByIndex)(kType, first, 1, &id), 0);
    EXPECT_EQ(id, kChunk);
    EXPECT_EQ(
        Routine<int32_t (*)(uint32_t, int32_t, uint32_t, int32_t*)>(kFicSelGetChunkSize)(kType, first, kChunk, &size),
        0);
    // A fatal check, because the buffer is allocated from this size and the chunk is then written
    // into it. The size covers the whole record, as fSize repeats the same 60.
    ASSERT_EQ(size, 60);
    std::vector<unsigned char> buffer(size_t(size), 0);
    auto* chunk = reinterpret_cast<SFicPlugInChunk*>(buffer.data());
    EXPECT_EQ(Routine<int32_t (*)(uint32_t, int32_t, uint32_t, SFicPlugInChunk*)>(kFicSelGetChunk)(
                  kType, first, kChunk, chunk),
        0);
    EXPECT_EQ(chunk->fSize, 60);

    // Starts as 1 so that the 0 expected below must have been written by the routine. The second
    // instance still has 0 where the chunk holds 123456789.
    uint8_t equal = 1;
    auto compare = Routine<int32_t (*)(uint32_t, int32_t, SFicPlugInChunk*, uint8_t*)>(kFicSelCompareChunk);
    EXPECT_EQ(compare(kType, second, chunk, &equal), 0);
    EXPECT_EQ(equal, 0);
    auto setChunk = Routine<int32_t (*)(uint32_t, int32_t, uint32_t, SFicPlugInChunk*)>(kFicSelSetChunk);
    EXPECT_EQ(setChunk(kType, second, kChunk, chunk), 0);
    EXPECT_EQ(GetValue(second), 123456789);
    EXPECT_EQ(compare(kType, second, chunk, &equal), 0);
    EXPECT_EQ(equal, 1);

    // A truncated or foreign chunk is refused and changes nothing.
    chunk->fSize = 57;
    EXPECT_EQ(setChunk(kType, first, kChunk, chunk), -7157);
    EXPECT_EQ(setChunk(kType, first, kChunk, nullptr), -7157);
    EXPECT_EQ(setChunk(kType, first, FicFourCC("xxxx"), chunk), -7157);
    EXPECT_EQ(GetValue(first), 123456789);

    EXPECT_EQ(Release(first), 0);
    // A released index is unknown again and gives the same code as one that was never created,
    // while index 2 stays valid.
    EXPECT_EQ(Release(first), -7126);
    EXPECT_EQ(Release(second), 0);
}

TEST_F(TestPlugIn, LoadsAgainAfterClosing)
{
    const int32_t index = Create();
    closePlugIn();
    int32_t value = 0;
    // The lookup still answers after the close; it is the routine itself that reports the closed
    // state.
    EXPECT_EQ(
        Routine<int32_t (*)(uint32_t, int32_t, int32_t, int32_t*)>(kFicSelGetControlValue)(kType, index, 1, &value),
        -7026);
    CFRetain(bundle);
    ASSERT_EQ(newPlugIn(bundle), 0); // the reference taken by the first load was released by the close
    CFRelease(bundle);
    // Numbering starts over at 1 although the instance from before the close was not released by
    // the test.
    EXPECT_EQ(Create(), 1);
}
