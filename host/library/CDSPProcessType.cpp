/*
 * Chooses and gives back DSPs for one process type and carries its processes through creation and
 * deletion. LoadTypeTablesAndPrepare registers and activates a new process with the host's DSP
 * manager; DeleteProcess undoes this and then frees the DSP object if it has no clients left.
 * FindDSP reuses a DSP from the allocated list when streams and cycles allow it, else asks the
 * manager through the group. The group and the three lists are borrowed from CDSPProcessGroup, and
 * the lists are null until its Initialize lends them and again after it frees them.
 */
#include "host/library/CDSPProcessType.h"

#include <algorithm>
#include <memory>

#include "host/library/CDAEError.h"
#include "host/library/HelperTemplates.h"
#include "host/library/CDSP.h"
#include "host/library/CDSPProcess.h"
#include "host/library/CDSPProcessGroup.h"
#include "host/library/DSPCardAccess.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFrameworkCalls.h"
#include "host/library/IDSPManager.h"

namespace {

const DOA::InterfaceID kIID_ProcessType2A
    = {{0x62, 0x57, 0x7F, 0x29, 0x66, 0x23, 0xD2, 0x11, 0x81, 0x7A, 0x00, 0x60, 0x08, 0x9A, 0x89, 0x16}};
const DOA::InterfaceID kIID_ProcessType2B
    = {{0x94, 0x1C, 0x81, 0x51, 0xD1, 0x80, 0xD3, 0x11, 0xA4, 0xB0, 0x00, 0x60, 0x94, 0xEB, 0x6D, 0x0A}};

using HostLibrary::Erase;
using HostLibrary::Put;

} // namespace

CDSPProcessType::CDSPProcessType()
    : m_loadedDSPs(nullptr), m_allocatedDSPs(nullptr), m_dspObjects(nullptr), m_group(nullptr)
{
}

CDSPProcessType::~CDSPProcessType() = default;

int32_t CDSPProcessType::QueryInterface(const DOA::InterfaceID& id, void** out)
{
    return GetOuterUnknown()->NondelegatingQueryInterface(id, out);
}

int32_t CDSPProcessType::AddRef()
{
    return GetOuterUnknown()->NondelegatingAddRef();
}

int32_t CDSPProcessType::Release()
{
    return GetOuterUnknown()->NondelegatingRelease();
}

int32_t CDSPProcessType::NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out)
{
    // Both ids lead to the same interface. The cast selects the IProcessType2 base, since with
    // several bases a plain this could give the caller the wrong vtable; the reference added is
    // the caller's to release.
    if (out && (id == kIID_ProcessType2A || id == kIID_ProcessType2B)) {
        *out = static_cast<IProcessType2*>(this);
        NondelegatingAddRef();
        return 0;
    }
    return DOA::CUnknown::NondelegatingQueryInterface(id, out);
}

int16_t CDSPProcessType::ReleaseDSPObject(CDSP* object)
{
    try {
        if (!object || object->GetClientCount() != 0)
            return 0;
        // Read now because the DSP is still needed once the object is gone: its client value and
        // its entry in the loaded list are cleared last, through this handle.
        uintptr_t handle = reinterpret_cast<uintptr_t>(object->GetDSPInstance());
        int16_t result = m_group ? int16_t(m_group->OnDSPObjectReleased(object)) : 0;
        // The list owns its objects; one the group has already retired stays the group's.
        std::unique_ptr<CDSP> owned(Erase(m_dspObjects, object) ? object : nullptr);
        try {
            object->DetachFromDSP();
        } catch (const CDAEError& error) {
            result = int16_t(error.Code()); // released all the same: the DSP must not keep a freed client
        }
        owned.reset();
        SetDSPClientVal(reinterpret_cast<FicDSP>(handle), nullptr);
        Erase(m_loadedDSPs, handle);
        return result;
    } catch (const CDAEError& error) {
        return int16_t(error.Code());
    } catch (...) {
        return int16_t(HostError::kUnexpected);
    }
}

int16_t CDSPProcessType::ObtainDSPObject(CDSP** object)
{
    try {
        Put(object, static_cast<CDSP*>(nullptr));
        if (m_dspObjects) {
            for (CDSP* candidate : *m_dspObjects) {
                uintptr_t dsp = reinterpret_cast<uintptr_t>(candidate->GetDSPInstance());
                // The sharing test comes first and refuses every DSP unless a derived type
                // overrides AcceptsSharedDSP, so by default this search finds nothing and the call
                // ends in AllocateDSPObject.
                if (AcceptsSharedDSP(dsp) && HasCyclesOnDSP(dsp)) {
                    Put(object, candidate);
                    return 0;
                }
            }
        }
        uintptr_t dsp = 0;
        int32_t allocation = 0;
        return AllocateDSPObject(&dsp, object, &allocation);
    } catch (const CDAEError& error) {
        return int16_t(error.Code());
    } catch (...) {
        return int16_t(HostError::kUnexpected);
    }
}

int32_t CDSPProcessType::GetTypeName(int32_t length, char* name)
{
    return CProcessType::GetTypeName(length, name);
}

int16_t CDSPProcessType::ReleaseDSPIfUnused(uintptr_t dsp)
{
    try {
        // A DSP is kept while a process of any type in the group has its handle; keeping it is
        // answered 0, just like giving it back.
        if (m_group && m_group->IsDSPInUse(dsp))
            return 0;
        return ForgetAllocatedDSP(dsp);
    } catch (...) {
        return int16_t(HostError::kUnexpected);
    }
}

int16_t CDSPProcessType::FindDSP(uintptr_t* dsp)
{
    try {
        if (m_allocatedDSPs) {
            for (uintptr_t candidate : *m_allocatedDSPs) {
                if (HasStreamRoomOnDSP(candidate) && HasCyclesOnDSP(candidate)) {
                    Put(dsp, candidate);
                    return 0;
                }
            }
        }
        return AcquireDSP(dsp);
    } catch (const CDAEError& error) {
        return int16_t(error.Code());
    } catch (...) {
        return int16_t(HostError::kUnexpected);
    }
}

IProcessGroup* CDSPProcessType::GetProcessGroup()
{
    return m_group;
}

int32_t CDSPProcessType::GetTableResourceID(uint32_t* id)
{
    Put(id, FicFourCC("swDS"));
    return 0;
}

int32_t CDSPProcessType::GetGroupValueA(int32_t* value, char** text)
{
    return m_group ? m_group->GetGroupValueA(value, text) : 0;
}

int32_t CDSPProcessType::QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut)
{
    return m_group ? m_group->QueryGroupFeature(key, out, count, secondOut) : 0;
}

int32_t CDSPProcessType::LoadTypeTablesAndPrepare(int32_t* processIndex)
{
    int32_t result = CProcessType::LoadTypeTablesAndPrepare(processIndex);
    if (result != 0)
        return result;
    CDSPProcess* process = processIndex ? dynamic_cast<CDSPProcess*>(FindProcess(*processIndex)) : nullptr;
    IDSPManager* manager = GetDSPManagerInterface();
    if (!manager)
        return HostError::kNoDSPManager;
    result = manager->RegisterProcess(process);
    if (result != 0)
        return result;
    result = manager->ActivateProcess(process);
    // A process that cannot be activated is withdrawn from the manager before it is deleted, so
    // that no registration is left for an object that is gone.
    if (result != 0 && process) {
        manager->UnregisterProcess(process);
        process->AnswerSelector144(process->GetProcessIndex());
        RemoveAndDeleteProcess(process);
    }
    return result;
}

int32_t CDSPProcessType::DeleteProcess(int32_t index)
{
    if (auto* process = dynamic_cast<CDSPProcess*>(FindProcess(index))) {
        // The host record is read in full and written back with five values cleared, so its other
        // fields keep what they had.
        SFicPlugInSpec record{};
        process->GetHostRecord(&record);
        record.fHostWord44 = 0;
        record.fInstanceWord = 0;
        record.fHostTail[0] = record.fHostTail[1] = record.fHostTail[2] = 0;
        process->SetHostRecord(&record);
        // Fetched before the manager deactivates the process, because a CDSPProcess forgets its
        // DSP object when it is taken off the DSP. ReleaseDSPObject then frees the object only if
        // no other client remains.
        CDSP* object = process->GetDSPObject();
        IDSPManager* manager = GetDSPManagerInterface();
        if (!manager)
            throw CDAEError(HostError::kNoDSPManager);
        manager->DeactivateProcess(process);
        manager->UnregisterProcess(process);
        if (object)
            ReleaseDSPObject(object);
    }
    return CProcessType::DeleteProcess(index);
}

int32_t CDSPProcessType::PrepareType(int32_t* processIndex)
{
    CDSPProcess* process = CreateProcessObject();
    if (!process)
        return HostError::kObjectMissing;
    int32_t n = 1;
    try {
        // Finds the lowest free index from 1. The list need not be in index order, so each hit
        // starts the search again: with indices 2, 1, 4 the candidate goes from 1 to 2 to 3 and
        // stays there. The new process is appended only afterwards, so it is not compared with
        // itself.
        for (bool found = true; found;) {
            found = false;
            for (CProcess* other : GetProcesses()) {
                if (other->GetProcessIndex() == n) {
                    ++n;
                    found = true;
                    break;
                }
            }
        }
        AppendProcess(process);
        Put(processIndex, n);
        int16_t typeIndex = -1;
        GetTypeIndex(&typeIndex);
        // The type links and indices are set before Initialize, so an override can rely on them;
        // the sample rate and type setting follow only after it.
        process->SetProcessType(this);
        process->SetDSPProcessType(this);
        process->SetTypeIndex(typeIndex);
        process->SetProcessIndex(int16_t(n));
        process->Initialize();
        process->SetSampleRate(GetSampleRate());
        process->SetTypeSetting(GetTypeSetting());
    } catch (...) {
        process->AnswerSelector144(n);
        RemoveAndDeleteProcess(process);
        throw;
    }
    return 0;
}

bool CDSPProcessType::IsDSPObjectUnused(CDSP* object)
{
    return object && object->GetClientCount() == 0;
}

void CDSPProcessType::SetDSPGroup(CDSPProcessGroup* group)
{
    m_group = group;
}
// The three lists belong to the group, which passes null here when it frees them. ObtainDSPObject
// and FindDSP skip their search when their list is null.
void CDSPProcessType::SetLoadedDSPList(std::vector<uintptr_t>* list)
{
    m_loadedDSPs = list;
}
void CDSPProcessType::SetAllocatedDSPList(std::vector<uintptr_t>* list)
{
    m_allocatedDSPs = list;
}
void CDSPProcessType::SetDSPObjectList(std::vector<CDSP*>* list)
{
    m_dspObjects = list;
}

void CDSPProcessType::GetDSPUsage(int16_t* a, int16_t* b, uintptr_t)
{
    Put(a, int16_t(0));
    Put(b, int16_t(0));
}

void CDSPProcessType::GetDSPRequirements(int32_t* a, int32_t* b, int32_t* c, int32_t* d)
{
    Put(a, int32_t(1));
    Put(b, int32_t(1));
    Put(c, int32_t(0));
    Put(d, int32_t(0));
}

// Counts runs of equal host values, so processes with the same value have to be adjacent to be
// numbered together: values 5, 5, 7, 5 give slots 1, 2, 1, 1. A process that is not a CDSPProcess
// still advances the count but receives no slot.
void CDSPProcessType::NumberProcessesOnDSPs()
{
    int16_t number = 0;
    uintptr_t previous = 0;
    bool first = true;
    for (CProcess* process : GetProcesses()) {
        uintptr_t value = process->GetHostValue2();
        number = (!first && value == previous) ? int16_t(number + 1) : int16_t(1);
        first = false;
        previous = value;
        if (auto* dspProcess = dynamic_cast<CDSPProcess*>(process))
            dspProcess->SetDSPSlotIndex(number);
    }
}

int32_t CDSPProcessType::AnswerZeroA(int32_t)
{
    return 0;
}

int32_t CDSPProcessType::QueryDSPFeature()
{
    // No DSP of this system is a Presto DSP (no cards).
    int32_t out = 0;
    uint32_t scratch = 0;
    QueryGroupFeature(21, &out, 10, &scratch);
    return out;
}

// Derived types have to create their process here; with this default PrepareType answers
// kObjectMissing.
CDSPProcess* CDSPProcessType::CreateProcessObject()
{
    return nullptr;
}

int16_t CDSPProcessType::AcquireDSP(uintptr_t* dsp)
{
    if (!m_group)
        throw CDAEError(HostError::kNoDSPGroupOrList);
    uintptr_t handle = 0;
    int16_t result = m_group->AcquireDSPFromManager(&handle);
    Put(dsp, handle);
    if (result != 0)
        return result;
    if (handle == 0)
        return HostError::kNoDSPHandle;
    if (!m_allocatedDSPs)
        return HostError::kNoDSPGroupOrList;
    try {
        // The manager has already granted the DSP by now. If it cannot be listed it is handed
        // back, since FindDSP could not find it again.
        m_allocatedDSPs->push_back(handle);
    } catch (...) {
        m_group->ReleaseDSPToManager(handle);
        Erase(m_allocatedDSPs, handle);
        throw;
    }
    return 0;
}

int16_t CDSPProcessType::AllocateDSPObject(uintptr_t* dsp, CDSP** object, int32_t* allocation)
{
    Put(dsp, uintptr_t(0));
    Put(object, static_cast<CDSP*>(nullptr));
    Put(allocation, int32_t(0));
    int32_t a = 0, b = 0, c = 0, d = 0;
    GetDSPRequirements(&a, &b, &c, &d);
    // No DSP cards and no chip models in this build: no DSP can be allocated.
    return HostError::kNoDSPHandle;
}

bool CDSPProcessType::AcceptsSharedDSP(uintptr_t)
{
    return false;
}

bool CDSPProcessType::HasStreamRoomOnDSP(uintptr_t dsp)
{
    int32_t streams = 0;
    if (m_group) {
        for (int32_t t = 0; t < m_group->GetNumTypes(); ++t) {
            CProcessType* type = m_group->GetTypeAt(t);
            if (!type)
                continue;
            for (CProcess* process : type->GetProcesses()) {
                auto* dspProcess = dynamic_cast<CDSPProcess*>(process);
                if (!dspProcess || dspProcess->GetDSPHandle() != dsp)
                    continue;
                int16_t outputs = 0;
                ThrowDAEErrorIfCode(int16_t(process->GetOutputPortCount(&outputs)));
                streams += outputs;
            }
        }
    }
    // This type's own outputs are added to those already on the DSP. With the group's default
    // limit of 1, a type with one output fits only where no output is counted yet: 0 + 1 passes, 1
    // + 1 is refused.
    streams += GetOutputCountOrThrow();
    return m_group && m_group->GetMaxStreamsPerDSP(dsp) >= streams;
}

bool CDSPProcessType::HasCyclesOnDSP(uintptr_t dsp)
{
    if (!m_group)
        return false;
    int32_t cycles = m_group->GetDSPCyclesPerSample(dsp);
    int16_t a = 0, b = 0, d = 0, e = 0;
    m_group->GetDSPTypeUsage(&a, &b, dsp);
    GetDSPNeeds(&d, &e, dsp);
    // The total has to stay below the limit: with 833 cycles, 832 passes and 833 is refused. A
    // sample rate of 0 gives 0 cycles, so even a total of 0 is refused.
    return a + b + d + e < cycles;
}

void CDSPProcessType::GetDSPNeeds(int16_t* a, int16_t* b, uintptr_t)
{
    Put(a, int16_t(0));
    Put(b, int16_t(0));
}

int32_t CDSPProcessType::GetDSPShareMode()
{
    return 0;
}

int16_t CDSPProcessType::ForgetAllocatedDSP(uintptr_t dsp)
{
    if (m_group) {
        // If the manager refuses, the DSP stays in the allocated list, so FindDSP can still offer
        // it and the release can be tried again.
        int16_t result = m_group->ReleaseDSPToManager(dsp);
        if (result != 0)
            return result;
    }
    Erase(m_allocatedDSPs, dsp);
    return 0;
}
