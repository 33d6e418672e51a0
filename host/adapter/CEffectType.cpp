#include "host/adapter/CEffectType.h"

#include "host/adapter/CEffectProcess.h"
#include "host/library/CProcess.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/HostFacts.h"
#include "host/library/HostSupportKeys.h"
#include "host/library/PascalStrings.h"

#include <cstring>

namespace {

constexpr int32_t kForeignChunk = HostError::kNoSuchChunk;
constexpr int32_t kNoSuchProcess = HostError::kNoSuchProcess;

} // namespace

CEffectType::CEffectType(uint32_t typeID, uint32_t productID, uint8_t processingKind, int32_t key21Answer)
    : fSupportKeys{HostSupport::kDefaultKey}
    , fProductID(productID)
    , fTypeFamily(kTypeFamily)
    , fKey21Answer(key21Answer)
    , fInputChannels(0)
    , fOutputChannels(0)
    , fInputFormat(0)
    , fOutputFormat(0)
    , fStemExtra(0)
    , fFactory(nullptr)
    , fKey32Answer(1)
{
    m_typeID = typeID;
    SetProcessingKind(processingKind);
}

CEffectType::~CEffectType() = default;

int32_t CEffectType::GetTypeID(uint32_t* id)
{
    if (id)
        *id = m_typeID;
    return 0;
}

int32_t CEffectType::GetTableResourceID(uint32_t* id)
{
    if (id)
        *id = fTypeFamily;
    return 0;
}

int32_t CEffectType::GetTypeName(int32_t length, char* name)
{
    if (!name)
        return 0;
    CopyFirstNameVariant(name, fName.c_str(), length < 0 ? 0 : (length > 255 ? 255 : length));
    CToPascalStringInPlace(name);
    return 0;
}

int32_t CEffectType::GetInputCount(int32_t, int16_t* count)
{
    if (count)
        *count = int16_t(fInputChannels);
    return 0;
}

int32_t CEffectType::GetOutputCount(int32_t, int16_t* count)
{
    if (count)
        *count = int16_t(fOutputChannels);
    return 0;
}

int32_t CEffectType::GetPlugInSpecRecord(int32_t, SFicPlugInStemFormats* formats)
{
    if (formats) {
        formats->fInputFormat = fInputFormat;
        formats->fOutputFormat = fOutputFormat;
        formats->fExtra = fStemExtra;
    }
    return 0;
}

int32_t CEffectType::GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (!chunk)
        return kForeignChunk;
    chunk->fProductID = fProductID;
    chunk->fTypeID = m_typeID;
    chunk->fChunkID = chunkID;
    chunk->fName[0] = 0;
    return CProcessType::GetChunk(index, chunkID, chunk);
}

int32_t CEffectType::SetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (!chunk || chunk->fProductID != fProductID)
        return kForeignChunk;
    return CProcessType::SetChunk(index, chunkID, chunk);
}

int32_t CEffectType::CompareChunk(int32_t index, SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (!chunk || chunk->fProductID != fProductID)
        return kForeignChunk;
    return CProcessType::CompareChunk(index, chunk, equal);
}

int32_t CEffectType::GetTypeAnswerZero(int32_t index, EventRecord* event)
{
    auto* process = dynamic_cast<CEffectProcess*>(FindProcess(index));
    return process ? process->HandleEvent(event) : kNoSuchProcess;
}

int32_t CEffectType::GetTypeSupport(int32_t key, int32_t* out)
{
    return GetSupport(key, out);
}

CDSPProcess* CEffectType::CreateProcessObject()
{
    if (!fFactory)
        return nullptr;
    CProcess* process = fFactory(this);
    CDSPProcess* dspProcess = dynamic_cast<CDSPProcess*>(process);
    if (process && !dspProcess)
        delete process;
    return dspProcess;
}

void CEffectType::AddSupportKey(int32_t key)
{
    fSupportKeys.insert(key);
}

int32_t CEffectType::GetSupport(int32_t key, int32_t* answer)
{
    if (!answer)
        return 0;
    switch (key) {
    case HostSupport::kKey21: *answer = fKey21Answer; break;
    case HostSupport::kKey32: *answer = fKey32Answer; break;
    case HostSupport::kSideChainPort:
        *answer = fSupportKeys.count(HostSupport::kSideChainPort) ? fInputChannels + 1 : 0;
        break;
    default: *answer = fSupportKeys.count(key) ? 1 : 0; break;
    }
    return 0;
}

void CEffectType::SetName(const char* names)
{
    fName = names ? names : "";
}

void CEffectType::SetStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t extra)
{
    AddSupportKey(HostSupport::kStemFormats);
    fInputFormat = inputFormat;
    fOutputFormat = outputFormat;
    fStemExtra = extra;
    if (inputFormat != -1)
        fInputChannels = ChannelCountForStemFormat(inputFormat);
    if (outputFormat != -1)
        fOutputChannels = ChannelCountForStemFormat(outputFormat);
}

void CEffectType::SetCallback(EffectProcessFactory factory)
{
    fFactory = factory;
}

void CEffectType::SetKey32Answer(int32_t answer)
{
    fKey32Answer = answer;
}
