/*
 * Describes the mono gain type to the library and creates its instances. Counts, formats and
 * support answers are fixed and ignore the index, and a null output pointer is accepted and
 * skipped.
 */
#include "host/library/tests/testplugin/TestGainType.h"

#include "host/library/PascalStrings.h"
#include "host/library/tests/testplugin/TestGainProcess.h"

CTestGainType::CTestGainType()
{
    m_typeID = kTypeID;
    SetEnabledFlag(1);
}

int32_t CTestGainType::GetInputCount(int32_t, int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainType::GetOutputCount(int32_t, int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainType::GetTypeName(int32_t length, char* name)
{
    if (!name)
        return 0;
    // The length counts the whole buffer including the length byte, so 10 allows 9 characters,
    // anything above 256 allows 255, and 1 or less gives an empty name.
    CopyFirstNameVariant(name, "Test Gain", length > 1 ? (length > 256 ? 255 : length - 1) : 0);
    CToPascalStringInPlace(name);
    return 0;
}

int32_t CTestGainType::GetTypeSupport(int32_t key, int32_t* out)
{
    if (out)
        *out = key == 38 ? 1 : 0;
    return 0;
}

int32_t CTestGainType::GetPlugInSpecRecord(int32_t, SFicPlugInStemFormats* formats)
{
    if (formats) {
        formats->fInputFormat = 0;
        formats->fOutputFormat = 0;
        formats->fExtra = 0;
    }
    return 0;
}

int32_t CTestGainType::LoadTypeTablesAndPrepare(int32_t* processIndex)
{
    // Naming the base class explicitly bypasses the CDSPProcessType version; DeleteProcess does
    // the same, so creation and deletion stay paired.
    return CProcessType::LoadTypeTablesAndPrepare(processIndex);
}

int32_t CTestGainType::DeleteProcess(int32_t index)
{
    return CProcessType::DeleteProcess(index);
}

CDSPProcess* CTestGainType::CreateProcessObject()
{
    return new CTestGainProcess();
}
