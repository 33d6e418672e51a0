#include "host/library/tests/testplugin/TestGainProcess.h"

#include "host/library/tests/testplugin/TestGainControl.h"

#include <cstring>

CTestGainProcess::CTestGainProcess()
{
    AddControl(new CTestGainControl());
}

double CTestGainProcess::GetGain()
{
    return static_cast<CTestGainControl*>(GetControl(1))->GetContinuousValue();
}

int32_t CTestGainProcess::GetInputPortCount(int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetOutputPortCount(int16_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetNumChunks(int32_t* count)
{
    if (count)
        *count = 1;
    return 0;
}

int32_t CTestGainProcess::GetChunkIDByIndex(int32_t position, uint32_t* chunkID)
{
    if (position != 1)
        return CProcess::GetChunkIDByIndex(position, chunkID);
    if (chunkID)
        *chunkID = kChunkID;
    return 0;
}

int32_t CTestGainProcess::GetChunkName(uint32_t chunkID, unsigned char* name)
{
    if (chunkID != kChunkID)
        return CProcess::GetChunkName(chunkID, name);
    static const char kName[] = "Test Gain State";
    if (name) {
        name[0] = (unsigned char)(sizeof kName - 1);
        std::memcpy(name + 1, kName, sizeof kName - 1);
    }
    return 0;
}

int32_t CTestGainProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kChunkID)
        return CProcess::GetChunkSize(chunkID, size);
    if (size)
        *size = kChunkSize;
    return 0;
}

int32_t CTestGainProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kChunkID || !chunk)
        return -7157;
    chunk->fSize = kChunkSize;
    chunk->fChunkID = kChunkID;
    chunk->fName[0] = 0;
    const int32_t value = GetControl(1)->GetValue();
    std::memcpy(FicChunkData(chunk), &value, sizeof value);
    return 0;
}

bool CTestGainProcess::ReadChunk(const SFicPlugInChunk* chunk, int32_t* value)
{
    if (!chunk || chunk->fSize < kChunkSize || chunk->fChunkID != kChunkID)
        return false;
    std::memcpy(value, FicChunkData(chunk), sizeof *value);
    return true;
}

int32_t CTestGainProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    int32_t value = 0;
    if (chunkID != kChunkID || !ReadChunk(chunk, &value))
        return -7157;
    return SetControlValueInternal(1, value);
}

int32_t CTestGainProcess::CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal)
{
    int32_t value = 0;
    if (!ReadChunk(chunk, &value))
        return -7157;
    if (equal)
        *equal = value == GetControl(1)->GetValue();
    return 0;
}
