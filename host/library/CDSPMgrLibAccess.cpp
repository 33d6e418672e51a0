/*
 * Gives the base class the DSP manager framework's identifier and one slot; the single name,
 * GetDSPManager, is entry 0 and is looked up through FindName.
 */
#include "host/library/CDSPMgrLibAccess.h"

#include "platform/hostsdk/FicFrameworks.h"

namespace {
const unsigned char kDSPMgrIdentifier[] = kFicDSPMgrFrameworkID;
const UDigiLibAccess::SNameRow kDSPMgrNames[] = {{0, "GetDSPManager"}};
} // namespace

CDSPMgrLibAccess::CDSPMgrLibAccess() : UDigiLibAccess(1, kDSPMgrIdentifier)
{
}

CDSPMgrLibAccess::~CDSPMgrLibAccess() = default;

int16_t CDSPMgrLibAccess::GetEntryName(int32_t index, const unsigned char** name)
{
    return FindName(kDSPMgrNames, 1, index, name);
}
