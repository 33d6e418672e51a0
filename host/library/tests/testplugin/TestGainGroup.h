#pragma once
// The test plug-in's group: one native gain type.
#include "host/library/CDSPProcessGroup.h"

class CTestGainGroup : public CDSPProcessGroup
{
public:
    static constexpr uint32_t kManufacturerID = 0x4D72766B; // 'Mrvk'
    static constexpr uint32_t kProductID = 0x5447616E; // 'TGan'

    // The group's name as a Pascal string of at most maxLength characters: "Test Gain".
    int32_t GetName(int32_t maxLength, char* name) override;
    // Manufacturer, product and type ids of the type at a 1-based position.
    int32_t GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID) override;
    int32_t GetGroupName(char* name, int32_t length) override;
    // Adds the gain type.
    void CreateProcessTypes() override;
};
