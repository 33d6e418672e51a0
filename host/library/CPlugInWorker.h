#pragma once
// The worker of the plug-in graph: the processing callback and the ports and data it works on.
#include <cstdint>

#include "host/library/CObjectList.h"
#include "host/library/PlugInProcessing.h"

class CPlugIn;

class CPlugInWorker
{
public:
    /** Joins the plug-in's workers and registers with the host (kind 7). */
    CPlugInWorker(CPlugIn* owner, PlugInProcessCallback callback, const char* name);
    /** Leaves the plug-in's workers and unregisters. */
    virtual ~CPlugInWorker();
    CPlugInWorker(const CPlugInWorker&) = delete;
    CPlugInWorker& operator=(const CPlugInWorker&) = delete;

    /** Sends [6, callback, 4, data, inputs, outputs, fourth list (each with its count), name, flag]. */
    virtual void Describe();

    CObjectList& GetDataList() { return mData; }
    CObjectList& GetInputList() { return mInputs; }
    CObjectList& GetOutputList() { return mOutputs; }
    PlugInProcessCallback GetCallback() const { return mCallback; }
    void SetCallback(PlugInProcessCallback callback) { mCallback = callback; }

private:
    CObjectList mData;
    CObjectList mInputs;
    CObjectList mOutputs;
    CObjectList mFourth;
    CPlugIn* mOwner;
    PlugInProcessCallback mCallback;
    const char* mName;
    int32_t mFlag;
};
