/*
 * Stores one extra value; both host-bit hooks answer 0 without hardware access.
 */
#include "host/library/CGenericDSP.h"

CGenericDSP::CGenericDSP() : m_value(0)
{
}

int16_t CGenericDSP::GetHostFlagBit(uint8_t* value)
{
    if (value)
        *value = 0;
    return 0;
}

int16_t CGenericDSP::SetHostFlagBit(uint8_t)
{
    return 0;
}
