#pragma once
// One plug-in shared object loaded the way the host loads it: dlopen with
// local symbols, NewMachOPlugIn with the bundle, the routine lookup behind
// _PI_GetRoutineDescriptor, and the reverse on Close (the image itself stays
// mapped until the process exits).
#include "platform/hostsdk/FicPlugIn.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <string>

namespace PlugHost {

// The size of the text buffers the host hands a plug-in's calls to fill.
constexpr int32_t kPlugInTextSize = 256;

class CPlugInModule
{
public:
    CPlugInModule() = default;
    // Closes the plug-in when it is still open.
    ~CPlugInModule();
    CPlugInModule(const CPlugInModule&) = delete;
    CPlugInModule& operator=(const CPlugInModule&) = delete;

    // Loads the shared object at path and starts it; throws CPlugHostError with a one-line reason.
    void Open(const std::string& path);
    // CloseMachOPlugIn, dlclose and the bundle's release; nothing when not open.
    void Close();
    // True between Open and Close.
    bool IsOpen() const { return m_handle != nullptr; }
    // The path given to Open.
    const std::string& GetPath() const { return m_path; }

    // The routine of a selector, or null when the plug-in has none.
    FicRoutine GetRoutine(uint32_t selector) const;

    // Calls the routine of a selector with exactly these argument types; -9007 when absent.
    template <typename... Args>
    int32_t Call(uint32_t selector, Args... args) const
    {
        FicRoutine routine = GetRoutine(selector);
        if (!routine)
            return HostError::kNoRoutine;
        return reinterpret_cast<int32_t (*)(Args...)>(routine)(args...);
    }

private:
    std::string m_path;
    void* m_handle = nullptr;
    CFBundleRef m_bundle = nullptr;
    FicRoutineLookup m_lookup = nullptr;
    FicCloseMachOPlugInProc m_closeProc = nullptr;
};

} // namespace PlugHost
