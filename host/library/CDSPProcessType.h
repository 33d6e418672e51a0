#pragma once
// A process type whose instances may run on the host's DSP cards: numbering
// and set-up of every new instance, the DSPs and DSP-chip objects shared with
// the group, and a component face for the host's DSP manager.
#include <cstdint>
#include <vector>

#include "host/library/CProcessType.h"
#include "host/library/DOACUnknown.h"
#include "host/library/IProcessType2.h"

class CDSP;
class CDSPProcess;
class CDSPProcessGroup;

class CDSPProcessType : public IProcessType2, public DOA::CUnknown, public virtual CProcessType
{
public:
    CDSPProcessType();
    ~CDSPProcessType() override;

    int32_t QueryInterface(const DOA::InterfaceID& id, void** out) override;
    int32_t AddRef() override;
    int32_t Release() override;
    // Releases a DSP object nobody uses (anything thrown answers -7401).
    int16_t ReleaseDSPObject(CDSP* object) override;
    // A shared DSP object with cycles left, else a newly allocated one.
    int16_t ObtainDSPObject(CDSP** object) override;
    int32_t GetTypeName(int32_t length, char* name) override;
    int16_t ReleaseDSPIfUnused(uintptr_t dsp) override;
    int16_t FindDSP(uintptr_t* dsp) override;
    IProcessGroup* GetProcessGroup() override;
    // 'swDS'.
    int32_t GetTableResourceID(uint32_t* id) override;
    int32_t GetGroupValueA(int32_t* value, char** text) override;
    int32_t QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut) override;

    // Answers the two IProcessType2 ids with the interface.
    int32_t NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out) override;
    // Creates an instance and registers it with the host's DSP manager (DSP types only).
    int32_t LoadTypeTablesAndPrepare(int32_t* processIndex) override;
    // Deregisters the instance from the DSP manager, then deletes it (DSP types only).
    int32_t DeleteProcess(int32_t index) override;
    // Creates the instance with the smallest free index and sets it up.
    int32_t PrepareType(int32_t* processIndex) override;

    virtual bool IsDSPObjectUnused(CDSP* object);
    virtual void SetDSPGroup(CDSPProcessGroup* group);
    virtual void SetLoadedDSPList(std::vector<uintptr_t>* list);
    virtual void SetAllocatedDSPList(std::vector<uintptr_t>* list);
    virtual void SetDSPObjectList(std::vector<CDSP*>* list);
    virtual void GetDSPUsage(int16_t* a, int16_t* b, uintptr_t dsp);
    virtual void GetDSPRequirements(int32_t* a, int32_t* b, int32_t* c, int32_t* d);
    // Numbers processes that share a DSP 1, 2, ... in list order.
    virtual void NumberProcessesOnDSPs();
    virtual int32_t AnswerZeroA(int32_t value);
    // The group's feature answer for Presto or other DSP systems.
    virtual int32_t QueryDSPFeature();
    // The process object of the type (the effect layer's class); null here.
    virtual CDSPProcess* CreateProcessObject();
    virtual int16_t AcquireDSP(uintptr_t* dsp);
    virtual int16_t AllocateDSPObject(uintptr_t* dsp, CDSP** object, int32_t* allocation);
    virtual bool AcceptsSharedDSP(uintptr_t dsp);
    virtual bool HasStreamRoomOnDSP(uintptr_t dsp);
    virtual bool HasCyclesOnDSP(uintptr_t dsp);
    virtual void GetDSPNeeds(int16_t* a, int16_t* b, uintptr_t dsp);
    virtual int32_t GetDSPShareMode();
    virtual int16_t ForgetAllocatedDSP(uintptr_t dsp);
    std::vector<uintptr_t>* GetLoadedDSPList() const { return m_loadedDSPs; }
    std::vector<uintptr_t>* GetAllocatedDSPList() const { return m_allocatedDSPs; }
    std::vector<CDSP*>* GetDSPObjectList() const { return m_dspObjects; }
    CDSPProcessGroup* GetDSPGroup() const { return m_group; }

private:
    std::vector<uintptr_t>* m_loadedDSPs;
    std::vector<uintptr_t>* m_allocatedDSPs;
    std::vector<CDSP*>* m_dspObjects;
    CDSPProcessGroup* m_group;
};
