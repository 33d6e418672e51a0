#pragma once
// Reaches the switches of the stand-in host frameworks from a test. The
// framework stays loaded while the object lives, so its state outlasts the
// library's own bind and unbind.
#include "platform/hostframeworks/StandInControls.h"

#include <dlfcn.h>
#include <string>

class CStandInFramework
{
public:
    // Loads the framework "<name>.framework/<name>" of the build.
    explicit CStandInFramework(const char* name)
        : m_handle(dlopen((std::string(MORVIK_HOST_FRAMEWORKS_DIR) + "/" + name + ".framework/" + name).c_str(),
            RTLD_NOW | RTLD_LOCAL))
    {
    }
    ~CStandInFramework()
    {
        if (m_handle)
            dlclose(m_handle);
    }
    CStandInFramework(const CStandInFramework&) = delete;
    CStandInFramework& operator=(const CStandInFramework&) = delete;

    // True when the framework was found.
    bool IsLoaded() const { return m_handle != nullptr; }

    // A switch of the framework by name, or null.
    template <typename TProc>
    TProc Get(const char* name) const
    {
        return m_handle ? reinterpret_cast<TProc>(dlsym(m_handle, name)) : nullptr;
    }

private:
    void* m_handle;
};
