#pragma once
// An instance for types that may run on the host's DSP cards: the link to
// the DSP-chip object that runs it and the activation of its connections in
// the host engine, with a component face for the host's DSP manager.
#include <cstdint>

#include "host/library/CProcess.h"
#include "host/library/DOACUnknown.h"
#include "host/library/IProcess2.h"

class CDSP;
class CDSPProcessType;

class CDSPProcess : public DOA::CUnknown, public IProcess2, public virtual CProcess
{
public:
    CDSPProcess();
    ~CDSPProcess() override;

    // Answers IProcess2 for its two ids, else as DOA::CUnknown.
    int32_t NondelegatingQueryInterface(const DOA::InterfaceID& id, void** out) override;
    int32_t QueryInterface(const DOA::InterfaceID& id, void** out) override;
    int32_t AddRef() override;
    int32_t Release() override;

    IProcessType2* GetDSPProcessType() override;
    CDSP* GetDSPObjectOf() override;
    // Takes the connections off the DSP and forgets the DSP object.
    int16_t DeactivateFromDSP() override;
    // ActivateOnDSP, with anything thrown answered -7401.
    int16_t ActivateOnDSPGuarded(CDSP* object) override;
    uint8_t IsActiveOnDSP() override;
    int32_t AnswerZero() override;
    int32_t QueryTypeValue(int32_t value) override;
    int32_t QueryTypeDSPFeature() override;
    void ClearDSPHandle() override;
    int32_t SetDSPHandle(uintptr_t handle) override;
    uintptr_t GetDSPID() override;
    uintptr_t GetDSPHandle() override;
    // The engine's 'prec' routine's answer, 0 without it.
    int16_t GetEnginePrecValue() override;

    // Drops the DSP object's client reference (re-initialising its shell when unused), then CProcess's.
    void Shutdown() override;
    // Connection changes go to the DSP object as messages; always 0.
    int32_t AttachInput(int32_t port, uintptr_t connection) override;
    int32_t AttachOutput(int32_t port, uintptr_t connection) override;
    int32_t DetachInput(int32_t port) override;
    int32_t DetachOutput(int32_t port) override;

    virtual int32_t GetUsagePercent();
    virtual double GetUsagePercentAsDouble();
    virtual CDSP* GetDSPObject();
    // Places the instance on a DSP and activates its connections.
    virtual int16_t ActivateOnDSP(CDSP* object);
    virtual void SetDSPSlotIndex(int16_t index);
    virtual int16_t GetDSPSlotIndex();
    // Holds a DSP object (taking a client reference) or releases the held one (null).
    virtual uintptr_t SetDSPObject(uintptr_t dspID, CDSP* object);
    // Engine connection walks over the talker and listener ports.
    virtual int16_t DeactivateTalkers();
    virtual int16_t DeactivateListeners();
    virtual int16_t ReactivateTalkers();
    virtual int16_t ReactivateListeners();
    virtual int32_t GetFirstTalkerPort();
    virtual int32_t GetFirstListenerPort();

    // Stores the DSP type (its AddProcess does this).
    void SetDSPProcessType(CDSPProcessType* type) { m_dspType = type; }
    // The process part, reached through the virtual base.
    CProcess* GetProcessPart() { return this; }

    // Visits a port range as the engine numbers ports: f, f+1, ... skipping 0 when f < 0.
    static int16_t PortInRange(int16_t first, int32_t i);

private:
    enum EWalk
    {
        kDeactivateTalkers,
        kReactivateTalkers,
        kDeactivateListeners,
        kReactivateListeners
    };
    int16_t Walk(EWalk walk);
    bool IsListenerPortConnected(int16_t port);
    void UndoPlacement();

    CDSP* m_dspObject;
    CDSPProcessType* m_dspType;
    uintptr_t m_dspId;
    uintptr_t m_dspHandle;
    int16_t m_slotIndex;
};

// Writes the type's ids and the instance index into a plug-in spec record through the engine.
void FillPlugInSpec(CProcess* process, SFicPlugInSpec* record);
