#pragma once
// Makes the DSP-chip object that suits a host DSP's card.
#include "host/library/CProcessDSP.h"

// Card type 18: CProcessDSP; 21: COnyxChipDSP; Presto: CPrestoChipDSP; DSP321: C321ChipDSP;
// anything else throws std::runtime_error.
CProcessDSP* GetNewCProcessDSP(FicDSP dsp);
