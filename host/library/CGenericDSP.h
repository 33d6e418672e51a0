#pragma once
// A DSP-chip object of the later cards: one extra value and hooks for the
// driver's host bits.
#include "host/library/CProcessDSP.h"

class CGenericDSP : public CProcessDSP
{
public:
    CGenericDSP();

    // Host-bit hooks: nothing on a generic chip.
    virtual int16_t GetHostFlagBit(uint8_t* value);
    virtual int16_t SetHostFlagBit(uint8_t value);

    int32_t GetGenericValue() const { return m_value; }
    void SetGenericValue(int32_t value) { m_value = value; }

private:
    int32_t m_value;
};
