/*
 * Sets the numbers the inherited Onyx protocol code works with.
 */
#include "host/library/CPrestoChipDSP.h"

CPrestoChipDSP::CPrestoChipDSP()
{
    SetMessageBase(0x801800);
    SetCommandBase(74);
    SetDetachOffsets(511, 510);
}
