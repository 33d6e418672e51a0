#pragma once
// Presto cards: the Onyx protocol at their own message and command bases.
#include "host/library/COnyxChipDSP.h"

class CPrestoChipDSP : public COnyxChipDSP
{
public:
    // Message base 0x801800, command base 74, detach offsets 511 and 510.
    CPrestoChipDSP();
};
