#pragma once
// The process group for plug-ins that can run on the host's DSP cards: binds
// the driver framework, shares the DSP bookkeeping with its DSP types and
// offers a component face to the host and its DSP manager.
#include <cstdint>
#include <memory>
#include <vector>

#include "host/library/CProcessGroup.h"
#include "host/library/DOACUnknown.h"
#include "host/library/IProcessGroup.h"

class CDSP;

class CDSPProcessGroup : public CProcessGroup, public IProcessGroup, public DOA::CUnknown
{
public:
    CDSPProcessGroup();
    // Releases the DSP resources, deletes the types, then the DSP objects, then the group's own.
    ~CDSPProcessGroup() override;

    // Creates the DSP lists, requires the driver framework, then the group's initialisation.
    int32_t Initialize() override;
    // The group's release, then the DSP objects nobody uses go.
    int32_t ReleaseProcess(uint32_t typeID, int32_t processIndex) override;
    // The group's answer; anything thrown answers -7401.
    int32_t GetGroupValueA(int32_t* value, char** text) override;
    int32_t QueryGroupFeature(int16_t key, int32_t* out, int32_t count, uint32_t* secondOut) override;
    // Selector 1: the name (16 characters at most); 4: the usage percentage; else -1.
    int32_t GetDSPInfo(void* dsp, int16_t selector, void* out) override;
    // Detaches the DSP objects, keeps them until the group goes, and frees the DSP lists.
    void ReleaseDSPResources() override;

    int32_t QueryInterface(const DOA::InterfaceID& id, void** out) override;
    int32_t AddRef() override;
    int32_t Release() override;
    // Answers the group id with IProcessGroup, else as DOA::CUnknown.
    int32_t NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out) override;

    virtual int16_t GetDSPCyclesPerSample(uintptr_t dsp);
    virtual void GetDSPTypeUsage(int16_t* a, int16_t* b, uintptr_t dsp);
    virtual int16_t GetShellIDForCard(int16_t cardType);
    virtual int16_t GetShellID(int32_t cardType, int32_t coreType, uintptr_t dsp);
    // The chip model for a card; none in this build.
    virtual CDSP* CreateDSPObjectForCard(int32_t cardType, int32_t coreType, uintptr_t dsp);
    virtual int16_t CreateDSPObject(uintptr_t dsp, CDSP** out, uintptr_t a, uintptr_t b);
    virtual int16_t NotifyHostDSPObject(uintptr_t a, uintptr_t b, int32_t code);
    // Sum of the usage of the processes on a DSP, at most 100, rounded.
    virtual int16_t GetDSPUsagePercent(uintptr_t dsp);
    virtual int16_t AcquireDSPFromManager(uintptr_t* dsp);
    virtual int16_t ReleaseDSPToManager(uintptr_t dsp);
    virtual bool IsDSPInUse(uintptr_t dsp);
    virtual int32_t OnDSPObjectReleased(CDSP* object);
    virtual int32_t GetMaxStreamsPerDSP(uintptr_t dsp);

    std::vector<uintptr_t>* GetLoadedDSPList() const { return m_loadedDSPs.get(); }
    std::vector<CDSP*>* GetDSPObjectList() const { return m_dspObjects.get(); }
    std::vector<uintptr_t>* GetAllocatedDSPList() const { return m_allocatedDSPs.get(); }

private:
    void FreeDSPLists();

    std::unique_ptr<std::vector<uintptr_t>> m_loadedDSPs;
    std::unique_ptr<std::vector<CDSP*>> m_dspObjects;
    std::unique_ptr<std::vector<uintptr_t>> m_allocatedDSPs;
    // Objects taken off the freed DSP-object list, deleted with the group.
    std::vector<std::unique_ptr<CDSP>> m_retiredDSPObjects;
    int32_t m_unused;
};
