#pragma once
#include "host/library/UDigiLibAccess.h"

// Accessor of the host's engine framework (532 entries).
class CDAELibAccess : public UDigiLibAccess
{
public:
    // 532 entry slots under the framework's identifier.
    CDAELibAccess();
    // Unloads the framework.
    ~CDAELibAccess() override;

    // The name of the routine at index from the framework's name table.
    int16_t GetEntryName(int32_t index, const unsigned char** name) override;
};
