#pragma once
// A plug-in object of the host's plug-in graph: numbered input and output
// ports and the workers that process them.
#include <cstdint>

#include "host/library/CObjectList.h"

class CPlugInPort;

/** Five words that identify the plug-in to the host. */
struct SPlugInIdentity
{
    uint32_t words[5];
};

class CPlugIn
{
public:
    /** Copies the identity and registers with the host (kind 3). */
    explicit CPlugIn(const SPlugInIdentity& identity);
    /** Unregisters. */
    virtual ~CPlugIn();
    CPlugIn(const CPlugIn&) = delete;
    CPlugIn& operator=(const CPlugIn&) = delete;

    virtual SPlugInIdentity GetIdentity();
    virtual int32_t GetNumInputs();
    /** Grows or shrinks the inputs when allowed, then publishes. */
    virtual int16_t SetNumInputs(int32_t count);
    /** The input at a 1-based position, else the owner's default port. */
    virtual CPlugInPort* GetInput(int32_t position);
    virtual int32_t GetNumOutputs();
    virtual int16_t SetNumOutputs(int32_t count);
    virtual CPlugInPort* GetOutput(int32_t position);
    virtual int32_t GetNumOthers();
    virtual void* GetOther(int32_t position);
    virtual void* GetCachedObject();
    /** Empty texts into a {text, length} buffer record. */
    virtual void GetTextA(int32_t ignored, char* text, int32_t length);
    virtual void GetTextB(int32_t ignored, char* text, int32_t length);
    virtual void GetTextC(int32_t ignored, char* text, int32_t length);
    /** '    '. */
    virtual uint32_t GetTypeCode();
    /** Describes ports, workers and data to the host, then the plug-in itself. */
    virtual void Publish();
    /** Sends [2] (busy) or [3] (done). */
    virtual void SetBusy(bool busy);
    /** Clears bytes 32 to 51 of the record. */
    virtual int16_t GetInfo(unsigned char* record);
    /** out 0; -7026. */
    virtual int16_t GetStatus(int32_t* out);
    /** Fixed parts of the owner; a 16-bit exception -9060 without one. */
    virtual CPlugInPort* GetDefaultPort();
    virtual void* GetDefaultOther();
    virtual void* GetDefaultCached();
    /** Whether ports may be added or removed; false here. */
    virtual bool CanChangeInputs();
    virtual CPlugInPort* NewInput(int32_t number);
    virtual bool CanChangeOutputs();
    virtual CPlugInPort* NewOutput(int32_t number);

    CObjectList& GetInputList() { return mInputs; }
    CObjectList& GetOutputList() { return mOutputs; }
    CObjectList& GetWorkerList() { return mWorkers; }
    void SetOwner(unsigned char* owner) { mOwner = owner; }

private:
    int16_t SetPortCount(bool inputs, int32_t count);

    SPlugInIdentity mIdentity;
    unsigned char* mOwner;
    CObjectList mInputs;
    CObjectList mOutputs;
    CObjectList mOthers;
    void* mCachedObject;
    CObjectList mWorkers;
};
