#pragma once
#include "host/library/UDigiLibAccess.h"

// Accessor of the host's DSP-card driver framework (225 entries).
class CDSILibAccess : public UDigiLibAccess
{
public:
    // 225 entry slots under the framework's identifier.
    CDSILibAccess();
    // Unloads the framework.
    ~CDSILibAccess() override;

    // The name of the routine at index from the framework's name table.
    int16_t GetEntryName(int32_t index, const unsigned char** name) override;
};
