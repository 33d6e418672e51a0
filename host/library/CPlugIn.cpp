/*
 * Keeps a plug-in's numbered inputs, outputs and workers and reports them to the host's plug-in
 * manager. The constructor registers the object; the count setters add or delete ports at the end
 * of a list and then call Publish, which describes the parts and sends the plug-in's own record.
 * Ports enter the lists in their constructors and leave them in their destructors, and creation
 * and deletion here rely on that. Lookups that find nothing fall back to places inside an owner
 * block, so SetOwner has to come first. The AnswerSlot methods give fixed replies that subclasses
 * can override.
 */
#include "host/library/CPlugIn.h"

#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>
#include <new>
#include <vector>

#include "host/library/CDAEError.h"
#include "host/library/CPlugInData.h"
#include "host/library/CPlugInInput.h"
#include "host/library/CPlugInOutput.h"
#include "host/library/CPlugInWorker.h"
#include "host/library/PlugInManagerService.h"

namespace {

// Shared by the three text getters. A null text or a negative length leaves the buffer untouched;
// otherwise the caller gets an empty C string.
void EmptyText(char* text, int32_t length)
{
    if (text && length >= 0)
        text[0] = 0;
}

} // namespace

// The owner starts as null, so a lookup that misses throws until SetOwner has been called.
CPlugIn::CPlugIn(const SPlugInIdentity& identity) : m_identity(identity), m_owner(nullptr), m_cachedObject(nullptr)
{
    RegisterWithPlugInManager(this, kPlugInObjectKind);
}

// Deleting a port runs its destructor, which removes it from the list; without that the loops
// would fetch the same port again. They end when At gives null for position 0 of the emptied list.
// The lists are still alive here because members are destroyed after this body.
CPlugIn::~CPlugIn()
{
    // Ports still listed belong to the plug-in.
    while (void* port = m_inputs.At(m_inputs.GetCount()))
        delete static_cast<CPlugInPort*>(port);
    while (void* port = m_outputs.At(m_outputs.GetCount()))
        delete static_cast<CPlugInPort*>(port);
    // Comes last, after the ports have unregistered themselves.
    UnregisterWithPlugInManager(this);
}

SPlugInIdentity CPlugIn::GetIdentity()
{
    return m_identity;
}
int32_t CPlugIn::GetNumInputs()
{
    return m_inputs.GetCount();
}
int32_t CPlugIn::GetNumOutputs()
{
    return m_outputs.GetCount();
}
int32_t CPlugIn::GetNumOthers()
{
    return m_others.GetCount();
}

CPlugInPort* CPlugIn::GetInput(int32_t position)
{
    // A miss does not come back as null: GetDefaultPort supplies the owner's port or throws
    // CDAEError.
    if (void* port = m_inputs.At(position))
        return static_cast<CPlugInPort*>(port);
    return GetDefaultPort();
}

CPlugInPort* CPlugIn::GetOutput(int32_t position)
{
    if (void* port = m_outputs.At(position))
        return static_cast<CPlugInPort*>(port);
    return GetDefaultPort();
}

void* CPlugIn::GetOther(int32_t position)
{
    if (void* other = m_others.At(position))
        return other;
    return GetDefaultOther();
}

void* CPlugIn::GetCachedObject()
{
    return m_cachedObject ? m_cachedObject : GetDefaultCached();
}

// Serves both directions, with the flag choosing the list, the permission check, the factory and
// the error code. With 2 ports, a count of 4 creates numbers 3 and 4, while a count of 1 deletes
// the second port.
int16_t CPlugIn::SetPortCount(bool inputs, int32_t count)
{
    // A negative count changes nothing, publishes nothing and still returns 0.
    if (count < 0)
        return 0;
    CObjectList& list = inputs ? m_inputs : m_outputs;
    int32_t current = list.GetCount();
    // Permission is needed only for a real change, so asking for the current count goes straight
    // on to Publish. The base class refuses a differing count, since both CanChange methods return
    // false.
    if (count != current && !(inputs ? CanChangeInputs() : CanChangeOutputs()))
        return inputs ? HostError::kInputCountRefused : HostError::kOutputCountRefused;
    for (int32_t number = current + 1; number <= count; ++number) {
        // The port adds itself to the list in its constructor, so the pointer is just tested for
        // null here. A failure returns before Publish, with the ports made so far still listed.
        if (!(inputs ? NewInput(number) : NewOutput(number)))
            return HostError::kNullOut;
    }
    while (list.GetCount() > count) {
        // Taking ports from the end keeps the numbers of the remaining ones equal to their
        // positions.
        CPlugInPort* last = static_cast<CPlugInPort*>(list.At(list.GetCount()));
        if (!last)
            return HostError::kNullOut;
        list.Remove(last);
        delete last;
    }
    Publish();
    return 0;
}

int16_t CPlugIn::SetNumInputs(int32_t count)
{
    return SetPortCount(true, count);
}

int16_t CPlugIn::SetNumOutputs(int32_t count)
{
    return SetPortCount(false, count);
}

// Fixed answers of the host table's other slots.
int16_t CPlugIn::AnswerSlot13()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot14()
{
    return 0;
}

void CPlugIn::AnswerSlot16(int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
}

int16_t CPlugIn::AnswerSlot17()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot18()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot19()
{
    return 0;
}

void CPlugIn::AnswerSlot20()
{
}

void CPlugIn::AnswerSlot21()
{
}

void CPlugIn::AnswerSlot22()
{
}

void CPlugIn::AnswerSlot23()
{
}

void CPlugIn::AnswerSlot24()
{
}

void CPlugIn::AnswerSlot25()
{
}

int16_t CPlugIn::AnswerSlot26()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot27()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot28()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot29()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot30()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot31()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot32()
{
    return HostError::kNoRoutine;
}

int32_t CPlugIn::AnswerSlot33(int32_t, int32_t value)
{
    return value;
}

int16_t CPlugIn::AnswerSlot34()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot35()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot36()
{
    return HostError::kNoRoutine;
}

int16_t CPlugIn::AnswerSlot38()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot39()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot40()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot41()
{
    return 0;
}

void CPlugIn::AnswerSlot42()
{
}

int16_t CPlugIn::AnswerSlot43()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot46()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot47()
{
    return HostError::kNoSuchChunk;
}

int16_t CPlugIn::AnswerSlot48()
{
    return HostError::kNoSuchChunk;
}

int16_t CPlugIn::AnswerSlot49()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot50()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot51()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot52()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot53()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot54()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot55()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot56()
{
    return 0;
}

int16_t CPlugIn::AnswerSlot59(int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int16_t CPlugIn::AnswerSlot60(int32_t, int32_t, int32_t* out)
{
    if (out)
        *out = 0;
    return 0;
}

int16_t CPlugIn::AnswerSlot61()
{
    return 0;
}

void CPlugIn::GetTextA(int32_t, char* text, int32_t length)
{
    EmptyText(text, length);
}
void CPlugIn::GetTextB(int32_t, char* text, int32_t length)
{
    EmptyText(text, length);
}
void CPlugIn::GetTextC(int32_t, char* text, int32_t length)
{
    EmptyText(text, length);
}

uint32_t CPlugIn::GetTypeCode()
{
    return 0x20202020;
}

// Sends everything between a busy and a done signal. Ports, workers and data blocks are described
// before the plug-in's own message, which refers to the ports and workers by address.
void CPlugIn::Publish()
{
    CObjectList data;
    for (void* worker : m_workers.GetObjects()) {
        for (void* item : static_cast<CPlugInWorker*>(worker)->GetDataList().GetObjects())
            data.Add(item);
    }
    SetBusy(true);
    for (void* port : m_inputs.GetObjects())
        static_cast<CPlugInPort*>(port)->Describe();
    for (void* port : m_outputs.GetObjects())
        static_cast<CPlugInPort*>(port)->Describe();
    for (void* worker : m_workers.GetObjects())
        static_cast<CPlugInWorker*>(worker)->Describe();
    for (void* item : data.GetObjects())
        static_cast<CPlugInData*>(item)->Describe();

    // The message holds 1, the five identity words, then a count and the object addresses for
    // inputs, outputs and workers in that order. Two inputs, one output and no workers give 1 + 5
    // + 3 + 2 + 1 = 12 words.
    std::vector<uintptr_t> words = {1};
    for (uint32_t word : m_identity.words)
        words.push_back(word);
    for (const CObjectList* list : {&m_inputs, &m_outputs, &m_workers}) {
        words.push_back(uintptr_t(list->GetCount()));
        for (void* object : list->GetObjects())
            words.push_back(reinterpret_cast<uintptr_t>(object));
    }
    SendToPlugInManager(this, words.data(), int32_t(words.size()));
    SetBusy(false);
}

void CPlugIn::SetBusy(bool busy)
{
    const uintptr_t word = busy ? 2 : 3;
    SendToPlugInManager(this, &word, 1);
}

// A non-null record needs at least 52 bytes; the first 32 keep their contents.
int16_t CPlugIn::GetInfo(unsigned char* record)
{
    if (record)
        std::memset(record + 32, 0, 20);
    return 0;
}

int16_t CPlugIn::GetStatus(int32_t* out)
{
    if (out)
        *out = 0;
    return HostError::kNoGroupSingleton;
}

// The result is an address inside the owner block, not a listed port, so callers must not delete
// it. The offset 152 has to match the owner's layout, as do 168 and 192 in the next two methods.
CPlugInPort* CPlugIn::GetDefaultPort()
{
    if (!m_owner)
        throw CDAEError(HostError::kNoOwner);
    return reinterpret_cast<CPlugInPort*>(m_owner + 152);
}

void* CPlugIn::GetDefaultOther()
{
    if (!m_owner)
        throw CDAEError(HostError::kNoOwner);
    return m_owner + 168;
}

void* CPlugIn::GetDefaultCached()
{
    if (!m_owner)
        throw CDAEError(HostError::kNoOwner);
    return m_owner + 192;
}

bool CPlugIn::CanChangeInputs()
{
    return false;
}
bool CPlugIn::CanChangeOutputs()
{
    return false;
}

CPlugInPort* CPlugIn::NewInput(int32_t number)
{
    // With std::nothrow a failed allocation gives null, which SetPortCount turns into kNullOut.
    return new (std::nothrow) CPlugInInput(this, number);
}

CPlugInPort* CPlugIn::NewOutput(int32_t number)
{
    return new (std::nothrow) CPlugInOutput(this, number);
}
