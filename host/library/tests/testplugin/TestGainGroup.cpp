/*
 * Supplies the library's group factory and describes the group it returns: its names, its ids and
 * its single type. Ids for a position combine the group's constants with the id reported by the
 * type found there.
 */
#include "host/library/tests/testplugin/TestGainGroup.h"

#include "host/library/PascalStrings.h"
#include "host/library/tests/testplugin/TestGainType.h"

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return new CTestGainGroup();
}

int32_t CTestGainGroup::GetName(int32_t maxLength, char* name)
{
    if (!name)
        return 0;
    // Held to 0 to 255 because the length must fit one byte: 300 becomes 255 and -5 becomes 0.
    CopyFirstNameVariant(name, "Test Gain\nGain", maxLength > 255 ? 255 : (maxLength < 0 ? 0 : maxLength));
    CToPascalStringInPlace(name);
    return 0;
}

int32_t CTestGainGroup::GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID)
{
    CProcessType* type = FindProcessTypeOrThrow(position);
    if (manufacturerID)
        *manufacturerID = kManufacturerID;
    if (productID)
        *productID = kProductID;
    return type->GetTypeID(typeID);
}

int32_t CTestGainGroup::GetGroupName(char* name, int32_t length)
{
    // Stays a C string, unlike the name above; one byte of the length is kept for the terminator.
    CopyFirstNameVariant(name, "Test Gain", length > 0 ? length - 1 : 0);
    return 0;
}

void CTestGainGroup::CreateProcessTypes()
{
    AddProcessType(new CTestGainType());
}
