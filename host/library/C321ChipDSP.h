#pragma once
// DSP321 chips: the generic protocol with their own bases and the driver's
// host bits 5 and 7.
#include "host/library/CGenericDSP.h"

class C321ChipDSP : public CGenericDSP
{
public:
    // Message base 0x801800, vector base 58, detach offsets 511 and 510.
    C321ChipDSP();

    // Host bit 5 of the driver.
    int16_t GetHostFlagBit(uint8_t* value) override;
    // Host bit 7 of the driver.
    int16_t SetHostFlagBit(uint8_t value) override;
};
