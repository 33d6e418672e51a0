#pragma once
// Makes the DSP-chip object that suits a host DSP's card.
#include "host/library/CProcessDSP.h"

// Card type 18: CProcessDSP; 21: COnyxChipDSP; Presto: CPrestoChipDSP; DSP321: C321ChipDSP;
// a card of any other type is not supported (CDAEError -7000).
CProcessDSP* GetNewCProcessDSP(FicDSP dsp);
