#pragma once
// The host DSP manager's interface, as the DSP group and types call it.
#include <cstdint>

#include "host/library/DOAIUnknown.h"

class IProcess2;
class IProcessGroup;

class IDSPManager : public DOA::IUnknown
{
public:
    // Registers a process (fourth operation).
    virtual int16_t RegisterProcess(IProcess2* process) = 0;
    // Unregisters a process (fifth).
    virtual int16_t UnregisterProcess(IProcess2* process) = 0;
    // Activates a process (sixth).
    virtual int16_t ActivateProcess(IProcess2* process) = 0;
    // Deactivates a process (seventh).
    virtual int16_t DeactivateProcess(IProcess2* process) = 0;
    // Requests a DSP for a group (eighth).
    virtual int16_t RequestDSP(IProcessGroup* group, uintptr_t* dsp) = 0;
    // Gives a DSP back (ninth).
    virtual int16_t ReleaseDSP(uintptr_t dsp) = 0;

protected:
    ~IDSPManager() = default;
};

// The manager's interface, queried once from the host's DSP manager object; null without one.
IDSPManager* GetDSPManagerInterface();
// Forgets the cached interface (tests, unload).
void ResetDSPManagerInterface();
