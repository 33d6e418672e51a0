#include "platform/host/CPlugInModule.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/HostCallback.h"
#include "platform/host/PlugInFileCheck.h"

#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace PlugHost {

CPlugInModule::~CPlugInModule()
{
    Close();
}

void CPlugInModule::Open(const std::string& path)
{
    if (IsOpen())
        throw CPlugHostError("a plug-in is already open: " + m_path);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0 || access(path.c_str(), R_OK) != 0)
        throw CPlugHostError("cannot read plug-in file: " + path + ": " + std::strerror(path.empty() ? ENOENT : errno));
    if (!S_ISREG(st.st_mode))
        throw CPlugHostError("cannot read plug-in file: " + path + ": not a regular file");
    CheckPlugInFile(path);

    // Local symbols: two plug-ins built from the same library must not share anything.
    // The image stays mapped until the process exits: the libraries it pulls in
    // (pixman under cairo) keep process-wide state that a leak checker can only
    // trace while they are mapped, and a plug-in whose threads registered
    // thread_local destructors is unloaded late, at exit, from inside its own
    // exit-time destructors, which then return into unmapped code.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* reason = dlerror();
        throw CPlugHostError("not a plug-in: " + path + (reason ? std::string(" (") + reason + ")" : std::string()));
    }
    auto newProc = reinterpret_cast<FicNewMachOPlugInProc>(dlsym(handle, "NewMachOPlugIn"));
    auto closeProc = reinterpret_cast<FicCloseMachOPlugInProc>(dlsym(handle, "CloseMachOPlugIn"));
    auto descriptor = static_cast<FicRoutineLookup*>(dlsym(handle, "_PI_GetRoutineDescriptor"));
    if (!newProc || !closeProc || !descriptor || !*descriptor) {
        dlclose(handle);
        throw CPlugHostError("not a plug-in: " + path + " lacks the plug-in entry points");
    }

    CFStringRef pathString = CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, pathString, kCFURLPOSIXPathStyle, false);
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    CFRelease(pathString);

    const int32_t code = newProc(bundle);
    if (code != 0) {
        // The plug-in keeps no group after a failed start; release what it retained.
        closeProc();
        CFRelease(bundle);
        dlclose(handle);
        throw CPlugHostError("the plug-in did not start: " + path + " (code " + std::to_string(code) + ")");
    }
    m_path = path;
    m_handle = handle;
    m_bundle = bundle;
    m_lookup = *descriptor;
    m_closeProc = closeProc;

    const int32_t callbackCode = Call(kFicSelSetHostCallback, &PlugHostCallback);
    if (callbackCode != 0) {
        Close();
        throw CPlugHostError("the plug-in refused the host callback (code " + std::to_string(callbackCode) + ")");
    }
}

void CPlugInModule::Close()
{
    if (!m_handle)
        return;
    m_closeProc();
    // The bundle may hold objects the plug-in made: release it while the code is still mapped.
    CFRelease(m_bundle);
    dlclose(m_handle);
    m_handle = nullptr;
    m_bundle = nullptr;
    m_lookup = nullptr;
    m_closeProc = nullptr;
}

FicRoutine CPlugInModule::GetRoutine(uint32_t selector) const
{
    if (!m_lookup)
        return nullptr;
    FicRoutine routine = nullptr;
    if (m_lookup(selector, &routine) != 0)
        return nullptr;
    return routine;
}

} // namespace PlugHost
