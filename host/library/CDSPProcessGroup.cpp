/*
 * Keeps the DSP bookkeeping that a group shares with its process types. Initialize creates three
 * lists and lends them as plain pointers to its CDSPProcessType objects, which search and edit
 * them; the group stays the owner and clears the lent pointers when it frees the lists.
 * CreateDSPObject puts a DSP object on the shared list, ReleaseProcess deletes it once its client
 * count is zero, and ReleaseDSPResources moves what is left to a retired list that lasts as long
 * as the group. The types ask back here for cycles, usage and stream limits when they choose a
 * DSP.
 */
#include "host/library/CDSPProcessGroup.h"

#include <algorithm>
#include <new>

#include "host/library/CDAEError.h"
#include "host/library/HelperTemplates.h"
#include "host/library/CDSP.h"
#include "host/library/DSPChipFactory.h"
#include "host/library/CDSPProcess.h"
#include "host/library/CDSPProcessType.h"
#include "host/library/DSPCardAccess.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/IDSPManager.h"
#include "host/library/PlugInEntryPoints.h"

namespace {

const DOA::InterfaceID kIID_ProcessGroup
    = {{0xA0, 0xF6, 0x1F, 0xE0, 0x65, 0x38, 0xD2, 0x11, 0xB4, 0xBE, 0xB8, 0x7E, 0x91, 0x8E, 0x1B, 0x5A}};

using HostLibrary::Erase;
using HostLibrary::Put;

} // namespace

CDSPProcessGroup::CDSPProcessGroup() : m_unused(0)
{
}

CDSPProcessGroup::~CDSPProcessGroup()
{
    // Has to run while the types still exist, because FreeDSPLists visits them to clear their list
    // pointers. Called from a destructor, it runs this class's version even if a derived class
    // overrides it.
    ReleaseDSPResources();
    // The processes still reach their DSP objects while they shut down: the objects go after them.
    DeleteTypes();
    m_retiredDSPObjects.clear();
}

// Frees the vectors only, not the CDSP objects their pointers name; ReleaseDSPResources moves
// those to the retired list beforehand. Lists that were never created do no harm, so a failing
// Initialize can call this at any point.
void CDSPProcessGroup::FreeDSPLists()
{
    m_dspObjects.reset();
    m_loadedDSPs.reset();
    m_allocatedDSPs.reset();
    // The types must not keep pointers to freed lists.
    for (int32_t t = 0; t < GetNumTypes(); ++t) {
        if (auto* type = dynamic_cast<CDSPProcessType*>(GetTypeAt(t))) {
            type->SetLoadedDSPList(nullptr);
            type->SetAllocatedDSPList(nullptr);
            type->SetDSPObjectList(nullptr);
        }
    }
}

int32_t CDSPProcessGroup::Initialize()
{
    try {
        m_dspObjects.reset(ThrowDAEErrorIfNull(new (std::nothrow) std::vector<CDSP*>()));
        m_loadedDSPs.reset(ThrowDAEErrorIfNull(new (std::nothrow) std::vector<uintptr_t>()));
        m_allocatedDSPs.reset(ThrowDAEErrorIfNull(new (std::nothrow) std::vector<uintptr_t>()));
        ThrowDAEErrorIfCode(InitDSILibrary());
        int32_t result = CProcessGroup::Initialize();
        // The lists are lent only to types that exist once the base initialisation is done. A
        // nonzero result still gets this far and is returned as it is; only an exception frees the
        // lists again.
        for (int32_t t = 0; t < GetNumTypes(); ++t) {
            if (auto* type = dynamic_cast<CDSPProcessType*>(GetTypeAt(t))) {
                type->SetLoadedDSPList(m_loadedDSPs.get());
                type->SetAllocatedDSPList(m_allocatedDSPs.get());
                type->SetDSPObjectList(m_dspObjects.get());
                type->SetDSPGroup(this);
            }
        }
        return result;
    } catch (...) {
        FreeDSPLists();
        throw;
    }
}

int32_t CDSPProcessGroup::ReleaseProcess(uint32_t typeID, int32_t processIndex)
{
    int32_t result = CProcessGroup::ReleaseProcess(typeID, processIndex);
    if (result != 0 || !m_dspObjects)
        return result;
    // Gathered first and deleted afterwards, since erasing from the list while walking it would
    // invalidate the loop's iterator. A negative count also stops the call before any object is
    // deleted.
    std::vector<CDSP*> unused;
    for (CDSP* object : *m_dspObjects) {
        if (object->GetClientCount() < 0)
            return HostError::kDSPClientCount;
        if (object->GetClientCount() == 0)
            unused.push_back(object);
    }
    result = 0;
    for (CDSP* listed : unused) {
        Erase(m_dspObjects.get(), listed);
        std::unique_ptr<CDSP> object(listed); // the list gave it up
        int32_t detached = 0;
        try {
            object->DetachFromDSP();
        } catch (const CDAEError& error) {
            detached = error.Code(); // the object is released all the same
        }
        // The hook sees the object after the detach attempt but still alive; the unique_ptr
        // deletes it at the end of this pass. The hook's error takes precedence, and the detach
        // error shows only when the hook answers 0.
        result = OnDSPObjectReleased(object.get());
        if (result == 0)
            result = detached;
    }
    return result;
}

int32_t CDSPProcessGroup::GetGroupValueA(int32_t* value, char** text)
{
    try {
        return CProcessGroup::GetGroupValueA(value, text);
    } catch (...) {
        return HostError::kUnexpected;
    }
}

int32_t CDSPProcessGroup::QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut)
{
    try {
        return CProcessGroup::QueryGroupFeature(key, out, count, secondOut);
    } catch (...) {
        return HostError::kUnexpected;
    }
}

int32_t CDSPProcessGroup::GetDSPInfo(void* dsp, int16_t selector, void* out)
{
    switch (selector) {
    case 1: GetName(16, static_cast<char*>(out)); return 0;
    case 4: Put(static_cast<int16_t*>(out), GetDSPUsagePercent(reinterpret_cast<uintptr_t>(dsp))); return 0;
    default: return -1;
    }
}

void CDSPProcessGroup::ReleaseDSPResources()
{
    if (m_dspObjects) {
        // Processes may still hold the objects: the group keeps them until it goes.
        m_retiredDSPObjects.reserve(m_retiredDSPObjects.size() + m_dspObjects->size());
        // Room is reserved above so that emplace_back need not reallocate here, and each object
        // has its new owner before DetachFromDSP may throw.
        for (CDSP* object : *m_dspObjects) {
            m_retiredDSPObjects.emplace_back(object);
            // Runs from the destructors: a DSP that cannot take its standard shell back is left as it is.
            try {
                object->DetachFromDSP();
            } catch (const CDAEError&) {
            }
        }
        m_dspObjects->clear();
    }
    FreeDSPLists();
}

int32_t CDSPProcessGroup::QueryInterface(const DOA::InterfaceID& id, void** out)
{
    return GetOuterUnknown()->NondelegatingQueryInterface(id, out);
}

int32_t CDSPProcessGroup::AddRef()
{
    return GetOuterUnknown()->NondelegatingAddRef();
}

int32_t CDSPProcessGroup::Release()
{
    return GetOuterUnknown()->NondelegatingRelease();
}

int32_t CDSPProcessGroup::NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out)
{
    if (out && id == kIID_ProcessGroup) {
        *out = static_cast<IProcessGroup*>(this);
        NondelegatingAddRef();
        return 0;
    }
    return DOA::CUnknown::NondelegatingQueryInterface(id, out);
}

int16_t CDSPProcessGroup::GetDSPCyclesPerSample(uintptr_t dsp)
{
    unsigned char record[78] = {0};
    GetDSPInfoRecord(reinterpret_cast<FicDSP>(dsp), record);
    uint32_t clock = 0;
    // Bytes 68 to 71 hold the clock, highest byte first. Half of it is divided by the sample rate:
    // 80,000,000 at 48,000 gives 40,000,000 / 48,000 = 833 cycles. A rate of 0 answers 0 instead
    // of dividing by zero.
    for (int i = 0; i < 4; ++i)
        clock = clock << 8 | record[68 + i];
    int32_t rate = GetSampleRate();
    return rate == 0 ? 0 : int16_t(int32_t(clock / 2) / rate);
}

void CDSPProcessGroup::GetDSPTypeUsage(int16_t* a, int16_t* b, uintptr_t dsp)
{
    int32_t sumA = 0, sumB = 0;
    for (int32_t t = 0; t < GetNumTypes(); ++t) {
        if (auto* type = dynamic_cast<CDSPProcessType*>(GetTypeAt(t))) {
            int16_t usageA = 0, usageB = 0;
            type->GetDSPUsage(&usageA, &usageB, dsp);
            sumA += usageA;
            sumB += usageB;
        }
    }
    Put(a, int16_t(sumA));
    Put(b, int16_t(sumB));
}

int16_t CDSPProcessGroup::GetShellIDForCard(int16_t)
{
    return 0;
}

int16_t CDSPProcessGroup::GetShellID(int32_t cardType, int32_t, uintptr_t)
{
    return GetShellIDForCard(int16_t(cardType));
}

CDSP* CDSPProcessGroup::CreateDSPObjectForCard(int32_t, int32_t, uintptr_t dsp)
{
    return GetNewCProcessDSP(reinterpret_cast<FicDSP>(dsp));
}

// Reports failure by throwing; the only value it returns is 0. The unique_ptr owns the object
// until the last step while the list already holds its plain pointer, so the catch block has to
// take that pointer out before the object is deleted.
int16_t CDSPProcessGroup::CreateDSPObject(uintptr_t dsp, CDSP** out, uintptr_t a, uintptr_t b)
{
    Put(out, static_cast<CDSP*>(nullptr));
    int16_t cardType = 0;
    int32_t coreType = 0;
    GetCardTypeFromDSP(reinterpret_cast<FicDSP>(dsp), &cardType);
    GetDSPCoreType(reinterpret_cast<FicDSP>(dsp), &coreType);
    int16_t shellID = GetShellID(cardType, coreType, dsp);
    std::unique_ptr<CDSP> object(CreateDSPObjectForCard(cardType, coreType, dsp));
    ThrowDAEErrorIfNull(m_dspObjects.get());
    ThrowDAEErrorIfNull(object.get());
    bool attached = false;
    try {
        m_dspObjects->push_back(object.get());
        object->AttachToDSP(reinterpret_cast<FicDSP>(dsp));
        attached = true;
        object->SetHostValue(b);
        ThrowDAEErrorIfCode(NotifyHostDSPObject(a, b, object->GetHostCodeID()));
        object->LoadDSPCode(GetPlugInBundle(), shellID);
    } catch (...) {
        // Off the list first: the object goes even when its DSP refuses to let it go.
        Erase(m_dspObjects.get(), object.get());
        if (attached)
            object->DetachFromDSP();
        throw;
    }
    Put(out, object.release()); // from here the DSP-object list owns it
    return 0;
}

int16_t CDSPProcessGroup::NotifyHostDSPObject(uintptr_t a, uintptr_t b, int32_t code)
{
    FicHostCallbackProc callback = GetHostCallback();
    if (!callback)
        return int16_t(HostError::kNoHostCallback);
    // The host gets a pointer to a pointer to this local record, valid only during the call. The
    // code passes through uint32_t so that a negative one is not sign-extended where uintptr_t is
    // 64 bits wide: -1 becomes 0xFFFFFFFF.
    uintptr_t record[3] = {a, b, uintptr_t(uint32_t(code))};
    char* handle = reinterpret_cast<char*>(record);
    return callback(13, nullptr, &handle);
}

int16_t CDSPProcessGroup::GetDSPUsagePercent(uintptr_t dsp)
{
    double sum = 0.0;
    for (int32_t t = 0; t < GetNumTypes(); ++t) {
        CProcessType* type = GetTypeAt(t);
        if (!type)
            continue;
        for (CProcess* process : type->GetProcesses()) {
            auto* dspProcess = dynamic_cast<CDSPProcess*>(process);
            if (dspProcess && dspProcess->GetDSPID() == dsp)
                sum += dspProcess->GetUsagePercentAsDouble();
        }
    }
    // The cap comes before the rounding: 40.3 + 30.4 = 70.7 gives 71, while 60 + 55 = 115 is cut
    // to 100 and the added 0.5 is truncated away.
    return int16_t(std::min(sum, 100.0) + 0.5);
}

int16_t CDSPProcessGroup::AcquireDSPFromManager(uintptr_t* dsp)
{
    Put(dsp, uintptr_t(0));
    IDSPManager* manager = GetDSPManagerInterface();
    // Without a manager this answers 0 and leaves the handle at 0, so a caller has to test the
    // handle as well, as CDSPProcessType::AcquireDSP does.
    return manager ? manager->RequestDSP(this, dsp) : 0;
}

int16_t CDSPProcessGroup::ReleaseDSPToManager(uintptr_t dsp)
{
    IDSPManager* manager = GetDSPManagerInterface();
    return manager ? manager->ReleaseDSP(dsp) : 0;
}

bool CDSPProcessGroup::IsDSPInUse(uintptr_t dsp)
{
    for (int32_t t = 0; t < GetNumTypes(); ++t) {
        CProcessType* type = GetTypeAt(t);
        if (!type)
            continue;
        for (CProcess* process : type->GetProcesses()) {
            auto* dspProcess = dynamic_cast<CDSPProcess*>(process);
            if (dspProcess && dspProcess->GetDSPHandle() == dsp)
                return true;
        }
    }
    return false;
}

// Hook for derived groups. ReleaseProcess calls it after trying to detach the object,
// CDSPProcessType::ReleaseDSPObject before, so an override cannot count on either state.
int32_t CDSPProcessGroup::OnDSPObjectReleased(CDSP*)
{
    return 0;
}

int32_t CDSPProcessGroup::GetMaxStreamsPerDSP(uintptr_t)
{
    return 1;
}
