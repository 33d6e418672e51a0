#pragma once
// A plug-in object of the host's plug-in graph: numbered input and output
// ports and the workers that process them.
#include <cstdint>

#include "host/library/CObjectList.h"

class CPlugInPort;

// Five words that identify the plug-in to the host.
struct SPlugInIdentity
{
    uint32_t words[5];
};

class CPlugIn
{
public:
    // Copies the identity and registers with the host (kind 3).
    explicit CPlugIn(const SPlugInIdentity& identity);
    // Unregisters.
    virtual ~CPlugIn();
    CPlugIn(const CPlugIn&) = delete;
    CPlugIn& operator=(const CPlugIn&) = delete;

    virtual SPlugInIdentity GetIdentity();
    virtual int32_t GetNumInputs();
    // Grows or shrinks the inputs when allowed, then publishes.
    virtual int16_t SetNumInputs(int32_t count);
    // The input at a 1-based position, else the owner's default port.
    virtual CPlugInPort* GetInput(int32_t position);
    virtual int32_t GetNumOutputs();
    virtual int16_t SetNumOutputs(int32_t count);
    virtual CPlugInPort* GetOutput(int32_t position);
    virtual int32_t GetNumOthers();
    virtual void* GetOther(int32_t position);
    virtual void* GetCachedObject();
    // Slots 13 to 61 of the host's table: text and type queries, the publication
    // and fixed answers for the rest (0, no effect, -9007 or -7157 as the host expects).
    virtual int16_t AnswerSlot13();
    virtual int16_t AnswerSlot14();
    // Empty texts into a {text, length} buffer record.
    virtual void GetTextA(int32_t ignored, char* text, int32_t length);
    // out 0.
    virtual void AnswerSlot16(int32_t ignored, uint8_t* out);
    virtual int16_t AnswerSlot17();
    virtual int16_t AnswerSlot18();
    virtual int16_t AnswerSlot19();
    virtual void AnswerSlot20();
    virtual void AnswerSlot21();
    virtual void AnswerSlot22();
    virtual void AnswerSlot23();
    virtual void AnswerSlot24();
    virtual void AnswerSlot25();
    virtual int16_t AnswerSlot26();
    virtual int16_t AnswerSlot27();
    virtual int16_t AnswerSlot28();
    virtual int16_t AnswerSlot29();
    virtual int16_t AnswerSlot30();
    virtual int16_t AnswerSlot31();
    virtual int16_t AnswerSlot32();
    // Its second argument.
    virtual int32_t AnswerSlot33(int32_t ignored, int32_t value);
    virtual int16_t AnswerSlot34();
    virtual int16_t AnswerSlot35();
    virtual int16_t AnswerSlot36();
    virtual void GetTextB(int32_t ignored, char* text, int32_t length);
    virtual int16_t AnswerSlot38();
    virtual int16_t AnswerSlot39();
    virtual int16_t AnswerSlot40();
    virtual int16_t AnswerSlot41();
    virtual void AnswerSlot42();
    virtual int16_t AnswerSlot43();
    // '    '.
    virtual uint32_t GetTypeCode();
    virtual void GetTextC(int32_t ignored, char* text, int32_t length);
    virtual int16_t AnswerSlot46();
    virtual int16_t AnswerSlot47();
    virtual int16_t AnswerSlot48();
    virtual int16_t AnswerSlot49();
    virtual int16_t AnswerSlot50();
    virtual int16_t AnswerSlot51();
    virtual int16_t AnswerSlot52();
    virtual int16_t AnswerSlot53();
    virtual int16_t AnswerSlot54();
    virtual int16_t AnswerSlot55();
    virtual int16_t AnswerSlot56();
    // Describes ports, workers and data to the host, then the plug-in itself.
    virtual void Publish();
    // Sends [2] (busy) or [3] (done).
    virtual void SetBusy(bool busy);
    // out 0; 0.
    virtual int16_t AnswerSlot59(int32_t ignoredA, int32_t ignoredB, int32_t* out);
    virtual int16_t AnswerSlot60(int32_t ignoredA, int32_t ignoredB, int32_t* out);
    virtual int16_t AnswerSlot61();
    // Clears bytes 32 to 51 of the record.
    virtual int16_t GetInfo(unsigned char* record);
    // out 0; -7026.
    virtual int16_t GetStatus(int32_t* out);
    // Fixed parts of the owner; CDAEError -9060 without one.
    virtual CPlugInPort* GetDefaultPort();
    virtual void* GetDefaultOther();
    virtual void* GetDefaultCached();
    // Whether ports may be added or removed; false here.
    virtual bool CanChangeInputs();
    virtual CPlugInPort* NewInput(int32_t number);
    virtual bool CanChangeOutputs();
    virtual CPlugInPort* NewOutput(int32_t number);

    CObjectList& GetInputList() { return m_inputs; }
    CObjectList& GetOutputList() { return m_outputs; }
    CObjectList& GetWorkerList() { return m_workers; }
    void SetOwner(unsigned char* owner) { m_owner = owner; }

private:
    int16_t SetPortCount(bool inputs, int32_t count);

    SPlugInIdentity m_identity;
    unsigned char* m_owner;
    CObjectList m_inputs;
    CObjectList m_outputs;
    CObjectList m_others;
    void* m_cachedObject;
    CObjectList m_workers;
};
