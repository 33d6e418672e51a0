#include "host/library/PlugInEntryPoints.h"

#include "host/library/CDAEError.h"
#include "host/library/CProcessGroup.h"
#include "host/library/GroupCallDispatch.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/LibraryGroupState.h"
#include "platform/carbon/ResourceManager.h"

#include <mutex>

namespace {
CFBundleRef gPlugInBundle = nullptr;
// Hosts open and close instances on several threads; the use count and the map go together.
std::mutex gResourceMapLock;
int16_t gResourceMapUseCount = 0;
int16_t gResourceMapRef = 0;

// Deletes the group singleton, if any, and clears it.
void DeleteGroupSingleton()
{
    CProcessGroup* group = GetProcessGroupSingleton();
    SetProcessGroupSingleton(nullptr, nullptr);
    delete group;
}
} // namespace

FicRoutineLookup _PI_GetRoutineDescriptor = &RoutineForSelector;

int32_t NewMachOPlugIn(CFBundleRef bundle)
{
    // A second call keeps the group of the first.
    if (GetProcessGroupSingleton())
        return 0;
    CFRetain(bundle);
    // A bundle kept by an earlier failed load is given back.
    if (CFBundleRef earlier = GetPlugInBundle())
        CFRelease(earlier);
    SetPlugInBundle(bundle);
    ResourceContextWord() = 0;
    try {
        CProcessGroup* group = CProcessGroup::CreateProcessGroup();
        SetProcessGroupSingleton(group, group);
        if (!group)
            return HostError::kNoGroup;
        group->Initialize();
        return 0;
    } catch (const CDAEError& error) {
        // A group that failed to initialise is not left half-built.
        DeleteGroupSingleton();
        return int16_t(error.Code());
    } catch (...) {
        DeleteGroupSingleton();
        return HostError::kUnexpected;
    }
}

void CloseMachOPlugIn()
{
    try {
        // The reference is forgotten with its release, so a second close cannot release it again.
        if (CFBundleRef bundle = GetPlugInBundle()) {
            SetPlugInBundle(nullptr);
            CFRelease(bundle);
        }
        ResourceContextGuard guard(ResourceContextWord());
        DeleteGroupSingleton();
    } catch (...) {
        SetProcessGroupSingleton(nullptr, nullptr);
    }
}

CFBundleRef CProcessGroupGetBundleRef()
{
    return GetPlugInBundle();
}

// The C exports let no exception reach the host: without the bundle's map the
// current resource file simply stays current.
int16_t CProcessGroupUseResourceFile()
{
    const int16_t current = CurResFile();
    try {
        return UsePlugInResFile();
    } catch (...) {
        return current;
    }
}

void CProcessGroupRestoreResourceFile(int16_t previous)
{
    try {
        RestorePlugInResFile(previous);
    } catch (...) {
        UseResFile(previous);
    }
}

int16_t UsePlugInResFile()
{
    std::lock_guard<std::mutex> guard(gResourceMapLock);
    const int16_t previous = CurResFile();
    if (gResourceMapUseCount != 0) {
        if (previous != gResourceMapRef)
            UseResFile(gResourceMapRef);
        ++gResourceMapUseCount;
        return previous;
    }
    ThrowDAEErrorUnless(GetPlugInBundle() != nullptr);
    const int16_t reference = CFBundleOpenBundleResourceMap(GetPlugInBundle());
    ThrowDAEErrorUnless(reference > 0);
    gResourceMapRef = reference;
    UseResFile(reference);
    ++gResourceMapUseCount;
    return previous;
}

void RestorePlugInResFile(int16_t previous)
{
    std::lock_guard<std::mutex> guard(gResourceMapLock);
    --gResourceMapUseCount;
    if (gResourceMapUseCount <= 0) {
        gResourceMapUseCount = 0;
        ThrowDAEErrorUnless(GetPlugInBundle() != nullptr);
        CFBundleCloseBundleResourceMap(GetPlugInBundle(), gResourceMapRef);
    }
    UseResFile(previous);
}

CFBundleRef GetPlugInBundle()
{
    return gPlugInBundle;
}

void SetPlugInBundle(CFBundleRef bundle)
{
    gPlugInBundle = bundle;
}

CFBundleRef GetPlugInBundleInto(CFBundleRef* out)
{
    if (out)
        *out = gPlugInBundle;
    return gPlugInBundle;
}

int16_t PlugInResFileUseCount()
{
    std::lock_guard<std::mutex> guard(gResourceMapLock);
    return gResourceMapUseCount;
}

int32_t CallGroupGetDSPInfo(void* dsp, int16_t selector, void* out)
{
    CProcessGroupInterface* group = GroupSingleton();
    return group ? group->GetDSPInfo(dsp, selector, out) : HostError::kNoGroupSingleton;
}
