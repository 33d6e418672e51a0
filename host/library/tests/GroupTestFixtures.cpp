/*
 * Gives the library a small group to work on in tests. CreateProcessGroup asks the installed
 * factory for a group, or makes one without types when no factory is set. A group holds its types
 * in a pending list until CreateProcessTypes hands them to the base class; PrepareType then adds
 * instances to a type.
 */
#include "host/library/tests/GroupTestFixtures.h"

#include "host/library/CDAEError.h"

#include <cstring>
#include <stdexcept>

std::function<CProcessGroup*()> gTestGroupFactory;
int gLiveTestGroups = 0;

CProcessGroup* CProcessGroup::CreateProcessGroup()
{
    return gTestGroupFactory ? gTestGroupFactory() : new CTestGroup();
}

int32_t CTestProcess::GetInputPortCount(int16_t* count)
{
    if (count)
        *count = 2;
    return 0;
}

int32_t CTestProcess::GetOutputPortCount(int16_t* count)
{
    if (count)
        *count = 2;
    return 0;
}

CTestType::CTestType(uint32_t typeID, int16_t enabled, int16_t channelCount) : channels(channelCount)
{
    m_typeID = typeID;
    SetEnabledFlag(enabled);
}

int32_t CTestType::GetInputCount(int32_t, int16_t* count)
{
    if (count)
        *count = channels;
    return 0;
}

int32_t CTestType::GetOutputCount(int32_t, int16_t* count)
{
    if (count)
        *count = channels;
    return 0;
}

int32_t CTestType::PrepareType(int32_t* processIndex)
{
    // The code is answered before anything is allocated, and processIndex stays unwritten.
    if (failCreation)
        return failCreation;
    // Takes the lowest free index from 1: with 1 and 3 in use, the new instance gets 2.
    int16_t index = 1;
    while (FindProcess(index))
        ++index;
    CTestProcess* process = new CTestProcess();
    process->SetProcessType(this);
    process->SetProcessIndex(index);
    AppendProcess(process);
    process->Initialize();
    if (processIndex)
        *processIndex = index;
    return 0;
}

CTestGroup::CTestGroup(std::vector<CTestType*> types) : m_pending(std::move(types))
{
    ++gLiveTestGroups;
}

CTestGroup::~CTestGroup()
{
    for (CTestType* type : m_pending)
        delete type;
    --gLiveTestGroups;
}

int32_t CTestGroup::GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID)
{
    CProcessType* type = FindProcessTypeOrThrow(position);
    if (manufacturerID)
        *manufacturerID = FicFourCC("Test");
    if (productID)
        *productID = FicFourCC("Prod");
    return type->GetTypeID(typeID);
}

int32_t CTestGroup::GetGroupName(char* name, int32_t length)
{
    static const char kName[] = "Test Group";
    if (name && length > 0) {
        // strncpy writes no terminator when the name fills the buffer, so the last byte is set by
        // hand; length 5 gives "Test".
        std::strncpy(name, kName, size_t(length));
        name[length - 1] = '\0';
    }
    return 0;
}

void CTestGroup::CreateProcessTypes()
{
    for (CTestType* type : m_pending)
        AddProcessType(type);
    // Without this the destructor would delete types already handed to AddProcessType.
    m_pending.clear();
}

int32_t CTestGroup::Initialize()
{
    // The base class initialises first, so both throws leave a group whose base part has already
    // run.
    const int32_t result = CProcessGroup::Initialize();
    if (initializeCode)
        throw CDAEError(initializeCode);
    if (throwOther)
        throw std::runtime_error("failed");
    return result;
}
