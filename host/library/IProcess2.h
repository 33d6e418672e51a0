/*
 * Declares the calls through which a DSP process is asked about its type and DSP, activated or
 * deactivated, and given its handle. Declaration order sets the virtual table layout, so inserting
 * or moving a method shifts the slots after it.
 */
#pragma once
// The DSP process's component face as the host's DSP manager sees it.
#include <cstdint>

#include "host/library/IProcess.h"

class CDSP;
class IProcessType2;

class IProcess2 : public IProcess
{
public:
    virtual IProcessType2* GetDSPProcessType() = 0;
    virtual CDSP* GetDSPObjectOf() = 0;
    virtual int16_t DeactivateFromDSP() = 0;
    virtual int16_t ActivateOnDSPGuarded(CDSP* object) = 0;
    virtual uint8_t IsActiveOnDSP() = 0;
    virtual int32_t AnswerZero() = 0;
    virtual int32_t QueryTypeValue(int32_t value) = 0;
    virtual int32_t QueryTypeDSPFeature() = 0;
    virtual void ClearDSPHandle() = 0;
    virtual int32_t SetDSPHandle(uintptr_t handle) = 0;
    virtual uintptr_t GetDSPID() = 0;
    virtual uintptr_t GetDSPHandle() = 0;
    virtual int16_t GetEnginePrecValue() = 0;

protected:
    // Protected, so a holder of this interface must use Release, not delete.
    ~IProcess2() = default;
};
