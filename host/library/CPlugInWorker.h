#pragma once
// The worker of the plug-in graph: the processing callback and the ports and data it works on.
#include <cstdint>

#include "host/library/CObjectList.h"
#include "host/library/PlugInProcessing.h"

class CPlugIn;

class CPlugInWorker
{
public:
    // Joins the plug-in's workers and registers with the host (kind 7).
    CPlugInWorker(CPlugIn* owner, PlugInProcessCallback callback, const char* name);
    // Leaves the plug-in's workers and unregisters.
    virtual ~CPlugInWorker();
    CPlugInWorker(const CPlugInWorker&) = delete;
    CPlugInWorker& operator=(const CPlugInWorker&) = delete;

    // Sends [6, callback, 4, data, inputs, outputs, fourth list (each with its count), name, flag].
    virtual void Describe();

    CObjectList& GetDataList() { return m_data; }
    CObjectList& GetInputList() { return m_inputs; }
    CObjectList& GetOutputList() { return m_outputs; }
    PlugInProcessCallback GetCallback() const { return m_callback; }
    void SetCallback(PlugInProcessCallback callback) { m_callback = callback; }

private:
    CObjectList m_data;
    CObjectList m_inputs;
    CObjectList m_outputs;
    CObjectList m_fourth;
    CPlugIn* m_owner;
    PlugInProcessCallback m_callback;
    const char* m_name;
    int32_t m_flag;
};
