#include "host/library/tests/testplugin/TestGainType.h"

#include "host/library/PascalStrings.h"
#include "host/library/tests/testplugin/TestGainProcess.h"

#include <memory>

CTestGainType::CTestGainType()
{
    mTypeID = kTypeID;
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
    CopyFirstNameVariant(name, "Test Gain", length > 0 ? length - 1 : 0);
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

int32_t CTestGainType::PrepareType(int32_t* processIndex)
{
    int16_t index = 1;
    while (FindProcess(index))
        ++index;
    std::unique_ptr<CTestGainProcess> process(new CTestGainProcess());
    process->SetProcessType(this);
    process->SetProcessIndex(index);
    process->SetSampleRate(GetSampleRate());
    process->Initialize();
    AppendProcess(process.get());
    process.release();
    if (processIndex)
        *processIndex = index;
    return 0;
}
