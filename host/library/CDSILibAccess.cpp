/*
 * Names the DSP-card driver's exports for the base class, which is given the framework identifier
 * and the slot count at construction. GetEntryName hands the table to FindName together with the
 * wanted slot index. The table has gaps: slots 4 to 8, for example, have no row and so no name
 * here.
 */
#include "host/library/CDSILibAccess.h"

#include "platform/hostsdk/FicFrameworks.h"

namespace {
const unsigned char kDSIIdentifier[] = kFicDSIFrameworkID;

// The driver's export names by entry; only these rows are bound.
const UDigiLibAccess::SNameRow kDSINames[] = {
    {0, "InitSADriver"},
    {1, "InitSADriver"},
    {2, "UnInitSADriver"},
    {3, "ResetSADriver"},
    {9, "GetShellList"},
    {12, "GetCardList"},
    {15, "GetDSPList"},
    {18, "ResetDSP"},
    {20, "DsiLoadShell"},
    {73, "SGetXWord"},
    {74, "SGetYWord"},
    {75, "SGetPWord"},
    {76, "SChangeXBits"},
    {77, "SChangeYBits"},
    {78, "SChangePBits"},
    {79, "SExecute"},
    {80, "SSetLeftRightBit"},
    {81, "SGetControlLatch"},
    {82, "SSetControlLatch"},
    {83, "SInitShell"},
    {84, "SStartShell"},
    {85, "SPauseShell"},
    {86, "SResumeShell"},
    {87, "SSetInputDelay"},
    {88, "SSetOutputDelay"},
    {89, "SUpdateDSPPeripheral"},
    {90, "SGetDSPCodeInfo"},
    {165, "DsiSendLo24of32"},
    {168, "DsiSendLo24of32Check"},
    {169, "DsiGetLo24ofS32"},
    {173, "DsiGetLo24ofS32Check"},
    {175, "DsiDoHostCommand"},
    {176, "DsiSetHostBit"},
    {177, "DsiGetHostBit"},
    {178, "DsiWaitHostBit"},
    {181, "DsiGetNextCard"},
    {186, "DsiGetCardType"},
    {190, "DsiIsDSP321"},
    {191, "DsiIsPresto"},
    {192, "DsiIsTDM2"},
    {193, "DsiGetCardTypeFromDSP"},
    {194, "DsiDSPToDriverType"},
    {195, "DsiGetNextDSP"},
    {196, "DsiGetDSPClient"},
    {197, "DsiGetDSPClientVal"},
    {198, "DsiSetDSPClientVal"},
    {199, "DsiGetDSPShell"},
    {200, "DsiGetDSPInfoRecord"},
    {201, "DsiGetDSPCoreType"},
    {202, "DsiCreateShell"},
    {203, "DsiDestroyShell"},
    {206, "DsiSetShellID"},
    {208, "DsiSetShellIsStandard"},
    {209, "DsiSetShellMaxLocation"},
    {210, "DsiSetShellDSPCode"},
    {212, "DsiSetShellHostCodeHandler"},
    {223, "DsiDoHostCommandOnEmptyHostPort"},
    {224, "DsiDoHostCommandWithDataList"},
};
} // namespace

// Slots run from 0 to 224, the highest entry in the table, which makes 225. A row added past 224
// needs a larger count.
CDSILibAccess::CDSILibAccess() : UDigiLibAccess(225, kDSIIdentifier)
{
}

CDSILibAccess::~CDSILibAccess() = default;

int16_t CDSILibAccess::GetEntryName(int32_t index, const unsigned char** name)
{
    // FindName is told the number of rows, 58, and not the number of slots; passing 225 would
    // claim rows that the array does not have.
    return FindName(kDSINames, int32_t(sizeof kDSINames / sizeof kDSINames[0]), index, name);
}
