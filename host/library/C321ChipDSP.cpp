/*
 * Configures the generic DSP protocol at construction and passes flag reads and writes to the
 * driver, returning its results unchanged.
 */
#include "host/library/C321ChipDSP.h"

#include "host/library/DSPCardAccess.h"

C321ChipDSP::C321ChipDSP()
{
    SetMessageBase(0x801800);
    SetVectorBase(58);
    SetDetachOffsets(511, 510);
}

int16_t C321ChipDSP::GetHostFlagBit(uint8_t* value)
{
    return DSPGetHostBit(GetDSPInstance(), 5, value);
}

int16_t C321ChipDSP::SetHostFlagBit(uint8_t value)
{
    return DSPSetHostBit(GetDSPInstance(), 7, value);
}
