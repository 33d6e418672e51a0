#include "host/library/CDSPMgrLibAccess.h"

#include "platform/hostsdk/FicFrameworks.h"

namespace {
const unsigned char kIdentifier[] = kFicDSPMgrFrameworkID;
const UDigiLibAccess::SNameRow kNames[] = {{0, "GetDSPManager"}};
} // namespace

CDSPMgrLibAccess::CDSPMgrLibAccess() : UDigiLibAccess(1, kIdentifier)
{
}

CDSPMgrLibAccess::~CDSPMgrLibAccess() = default;

int16_t CDSPMgrLibAccess::GetEntryName(int32_t index, const unsigned char** name)
{
    return FindName(kNames, 1, index, name);
}
