#pragma once
// The graph one native instance shows the host: its ports, one worker with
// the processing callback, and the custom data block that leads the callback
// to the instance and its connections.
#include <cstdint>

#include "host/library/CPlugIn.h"
#include "host/library/CPlugInWorker.h"
#include "host/library/S_RTASP_CustomDataAdmin.h"

class CProcess;
struct SConnectionRecord;

class CAdaptorPlugIn : public CPlugIn
{
public:
    // Builds the ports and the worker for process P (its type's name and support
    // keys decide the ports). A null callback takes a default one. Failed port
    // allocation throws CDAEError -9006.
    CAdaptorPlugIn(const SPlugInIdentity& identity, CProcess* process, SConnectionRecord** inputs,
        SConnectionRecord** outputs, PlugInProcessCallback callback);
    // Deletes the ports and publishes the empty graph.
    ~CAdaptorPlugIn() override;

    // Main inputs plus the side-chain port.
    int16_t GetInputPortCount() const { return m_inputPortCount; }
    int16_t GetOutputPortCount() const { return m_outputPortCount; }
    CPlugInWorker& GetWorker() { return m_worker; }
    S_RTASP_CustomDataAdmin& GetCustomData() { return m_customData; }
    const char* GetName() const { return m_name; }

private:
    int16_t m_inputPortCount;
    int16_t m_outputPortCount;
    char m_name[64];
    CPlugInWorker m_worker;
    S_RTASP_CustomDataAdmin m_customData;
};
