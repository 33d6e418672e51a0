/*
 * Creates the chip object for a DSP, testing the card type first and the Presto and DSP321 checks
 * after it.
 */
#include "host/library/DSPChipFactory.h"

#include "host/library/C321ChipDSP.h"
#include "host/library/CDAEError.h"
#include "host/library/CPrestoChipDSP.h"
#include "host/library/DSPCardAccess.h"

CProcessDSP* GetNewCProcessDSP(FicDSP dsp)
{
    int16_t type = -1;
    GetCardTypeFromDSP(dsp, &type);
    if (type == 18)
        return new CProcessDSP();
    if (type == 21)
        return new COnyxChipDSP();
    // Presto is tested before DSP321, so a DSP that passes both checks gets a CPrestoChipDSP.
    if (IsPrestoDSP(dsp))
        return new CPrestoChipDSP();
    if (IsDSP321(dsp))
        return new C321ChipDSP();
    throw CDAEError(HostError::kNotSupported);
}
