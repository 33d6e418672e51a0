/*
 * Answers the host's questions about one plug-in type from values stored while the type is set up,
 * and passes chunk and event calls on to its instances. SetStemFormats, SetName, SetCallback and
 * AddSupportKey fill the state that the getters read, so they belong before the first query. Chunk
 * calls are checked or stamped with the product id here, then the base class does the work.
 * Instances come from the stored factory, and null out-pointers are tolerated by the getters,
 * which still return 0.
 */
#include "host/adapter/CEffectType.h"

#include "host/adapter/CEffectProcess.h"
#include "host/library/CProcess.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostFacts.h"
#include "host/library/HostSupportKeys.h"
#include "host/library/PascalStrings.h"

#include <cstring>

namespace {

constexpr int32_t kForeignChunk = HostError::kNoSuchChunk;
constexpr int32_t kNoSuchProcess = HostError::kNoSuchProcess;

} // namespace

CEffectType::CEffectType(uint32_t typeID, uint32_t productID, uint8_t processingKind, int32_t key21Answer)
    : m_supportKeys{HostSupport::kDefaultKey}
    , m_productID(productID)
    , m_typeFamily(kTypeFamily)
    , m_key21Answer(key21Answer)
    , m_inputChannels(0)
    , m_outputChannels(0)
    , m_inputFormat(0)
    , m_outputFormat(0)
    , m_stemExtra(0)
    , m_factory(nullptr)
    , m_key32Answer(1)
{
    // The id is a base class member, so it is assigned here and cannot stand in the initializer
    // list.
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
        *id = m_typeFamily;
    return 0;
}

int32_t CEffectType::GetTypeName(int32_t length, char* name)
{
    if (!name)
        return 0;
    // The length is clamped because a Pascal string's length byte counts at most 255: 300 becomes
    // 255 and -3 becomes 0. The conversion then runs in the same buffer.
    CopyFirstNameVariant(name, m_name.c_str(), length < 0 ? 0 : (length > 255 ? 255 : length));
    CToPascalStringInPlace(name);
    return 0;
}

int32_t CEffectType::GetInputCount(int32_t, int16_t* count)
{
    if (count)
        *count = int16_t(m_inputChannels);
    return 0;
}

int32_t CEffectType::GetOutputCount(int32_t, int16_t* count)
{
    if (count)
        *count = int16_t(m_outputChannels);
    return 0;
}

int32_t CEffectType::GetPlugInSpecRecord(int32_t, SFicPlugInStemFormats* formats)
{
    if (formats) {
        formats->fInputFormat = m_inputFormat;
        formats->fOutputFormat = m_outputFormat;
        formats->fExtra = m_stemExtra;
    }
    return 0;
}

int32_t CEffectType::GetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (!chunk)
        return kForeignChunk;
    // The header is stamped before the base call; SetChunk and CompareChunk later test the product
    // id written here.
    chunk->fProductID = m_productID;
    chunk->fTypeID = m_typeID;
    chunk->fChunkID = chunkID;
    // A zero first byte reads as empty both as a Pascal and as a C string.
    chunk->fName[0] = 0;
    return CProcessType::GetChunk(index, chunkID, chunk);
}

int32_t CEffectType::SetChunk(int32_t index, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    // Only the product id is compared, so a chunk from another type of the same product still
    // reaches the base class.
    if (!chunk || chunk->fProductID != m_productID)
        return kForeignChunk;
    return CProcessType::SetChunk(index, chunkID, chunk);
}

int32_t CEffectType::CompareChunk(int32_t index, SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (!chunk || chunk->fProductID != m_productID)
        return kForeignChunk;
    return CProcessType::CompareChunk(index, chunk, equal);
}

int32_t CEffectType::GetTypeAnswerZero(int32_t index, EventRecord* event)
{
    // The cast of a null pointer is null, so a missing instance and one of another class both end
    // in kNoSuchProcess.
    auto* process = dynamic_cast<CEffectProcess*>(FindProcess(index));
    return process ? process->HandleEvent(event) : kNoSuchProcess;
}

int32_t CEffectType::GetTypeSupport(int32_t key, int32_t* out)
{
    return GetSupport(key, out);
}

CDSPProcess* CEffectType::CreateProcessObject()
{
    if (!m_factory)
        return nullptr;
    CProcess* process = m_factory(this);
    CDSPProcess* dspProcess = dynamic_cast<CDSPProcess*>(process);
    // The caller only gets null for an object of the wrong class and could not free it, so it is
    // deleted here.
    if (process && !dspProcess)
        delete process;
    return dspProcess;
}

void CEffectType::AddSupportKey(int32_t key)
{
    m_supportKeys.insert(key);
}

int32_t CEffectType::GetSupport(int32_t key, int32_t* answer)
{
    if (!answer)
        return 0;
    switch (key) {
    case HostSupport::kKey21: *answer = m_key21Answer; break;
    case HostSupport::kKey32: *answer = m_key32Answer; break;
    // The side chain is numbered just after the main inputs: with 2 input channels the answer is
    // 3, and 0 when the key was not declared.
    case HostSupport::kSideChainPort:
        *answer = m_supportKeys.count(HostSupport::kSideChainPort) ? m_inputChannels + 1 : 0;
        break;
    default: *answer = m_supportKeys.count(key) ? 1 : 0; break;
    }
    return 0;
}

void CEffectType::SetName(const char* names)
{
    // A std::string must not be assigned a null pointer, so null becomes the empty name.
    m_name = names ? names : "";
}

void CEffectType::SetStemFormats(int32_t inputFormat, int32_t outputFormat, int32_t extra)
{
    AddSupportKey(HostSupport::kStemFormats);
    m_inputFormat = inputFormat;
    m_outputFormat = outputFormat;
    m_stemExtra = extra;
    // A format of -1 is stored but leaves the earlier channel count as it was, 0 on a new type.
    if (inputFormat != -1)
        m_inputChannels = ChannelCountForStemFormat(inputFormat);
    if (outputFormat != -1)
        m_outputChannels = ChannelCountForStemFormat(outputFormat);
}

void CEffectType::SetCallback(EffectProcessFactory factory)
{
    m_factory = factory;
}

void CEffectType::SetKey32Answer(int32_t answer)
{
    m_key32Answer = answer;
}
