#pragma once
#include "host/library/UDigiLibAccess.h"

// Accessor of the host's DSP manager framework (1 entries).
class CDSPMgrLibAccess : public UDigiLibAccess
{
public:
    // 1 entry slots under the framework's identifier.
    CDSPMgrLibAccess();
    // Unloads the framework.
    ~CDSPMgrLibAccess() override;

    // The name of the routine at index from the framework's name table.
    int16_t GetEntryName(int32_t index, const unsigned char** name) override;
};
