/*
 * Answers the host's identity, name and support queries from the values set through
 * SetManufacturer and SetProduct, and passes other work on to CProcessGroup. Outgoing chunks are
 * stamped with the manufacturer id, and incoming ones are checked against it before the base class
 * sees them. Spec queries start from the type id in the caller's record and end in a search over
 * the group's types. The identity has to be set before the first settings path is requested,
 * because that path is built once and kept.
 */
#include "host/adapter/CEffectGroup.h"

#include "host/adapter/CEffectType.h"
#include "host/adapter/CEffectTypeRTAS.h"
#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostSupportKeys.h"
#include "host/library/PascalStrings.h"

#include "platform/hostsdk/FicPlugIn.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kNotAnEffectType = -77;
constexpr int32_t kNoPlugInSpec = HostError::kNoPlugInSpec;
constexpr int32_t kForeignChunk = HostError::kNoSuchChunk;
constexpr int32_t kOwnChannels = -3;

// A stem-format code for 1 or 2 channels.
int32_t FormatOfCount(int32_t channels)
{
    return channels == 1 ? 0 : 1;
}

std::string FirstVariant(const std::string& names, int32_t maxLength)
{
    // The extra byte holds the terminator, so maxLength counts characters only.
    std::vector<char> buffer(size_t(maxLength) + 1, 0);
    CopyFirstNameVariant(buffer.data(), names.c_str(), maxLength);
    return std::string(buffer.data());
}

} // namespace

CEffectGroup::CEffectGroup() : m_manufacturerID(0), m_version(0)
{
    // The effect layer guards its own shared state: no host call takes the group lock.
    SetLockingEnabled(0);
}

CEffectGroup::~CEffectGroup() = default;

int32_t CEffectGroup::GetVersion()
{
    return m_version;
}

int32_t CEffectGroup::GetName(int32_t maxLength, char* name)
{
    if (!name)
        return 0;
    // A Pascal string keeps its length in one byte, so 255 characters is the limit: a request for
    // 300 becomes 255, a negative one 0.
    const int32_t length = maxLength > 255 ? 255 : (maxLength < 0 ? 0 : maxLength);
    CopyFirstNameVariant(name, m_manufacturerNames.c_str(), length);
    CToPascalStringInPlace(name);
    return 0;
}

int32_t CEffectGroup::GetTypeIDs(int32_t position, uint32_t* manufacturerID, uint32_t* productID, uint32_t* typeID)
{
    CEffectType* type = dynamic_cast<CEffectType*>(FindProcessTypeOrThrow(position));
    if (!type)
        return kNotAnEffectType;
    uint32_t id = 0;
    const int32_t result = type->GetTypeID(&id);
    // The type id is written even when the type reports an error; the product and manufacturer ids
    // are written only on result 0.
    if (typeID)
        *typeID = id;
    if (result == 0) {
        if (productID)
            *productID = type->GetProductID();
        if (manufacturerID)
            *manufacturerID = m_manufacturerID;
    }
    return result;
}

int32_t CEffectGroup::GroupAnswerZeroE()
{
    return 3;
}

int32_t CEffectGroup::GetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (!chunk)
        return kForeignChunk;
    chunk->fVersion = m_version;
    chunk->fManufacturerID = m_manufacturerID;
    return CProcessGroup::GetChunk(typeID, processIndex, chunkID, chunk);
}

int32_t CEffectGroup::SetChunk(uint32_t typeID, int32_t processIndex, uint32_t chunkID, SFicPlugInChunk* chunk)
{
    // The version is not compared here, so a chunk stamped with another version still reaches the
    // base class.
    if (!chunk || chunk->fManufacturerID != m_manufacturerID)
        return kForeignChunk;
    return CProcessGroup::SetChunk(typeID, processIndex, chunkID, chunk);
}

int32_t CEffectGroup::CompareChunk(uint32_t typeID, int32_t processIndex, SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (!chunk || chunk->fManufacturerID != m_manufacturerID)
        return kForeignChunk;
    return CProcessGroup::CompareChunk(typeID, processIndex, chunk, equal);
}

int32_t CEffectGroup::GetPlugInSpec(SFicPlugInSpec* spec, int32_t inputs, int32_t outputs)
{
    if (!spec)
        return kNoPlugInSpec;
    CEffectType* type = dynamic_cast<CEffectType*>(TypeByIdOrThrow(spec->fTypeID));
    if (!type)
        return kNoPlugInSpec;
    int32_t kind = 0;
    // With -3 as inputs, outputs carries the processing kind instead of a count: -3 and 3 ask for
    // kind 3 with the type's own channel counts.
    if (inputs == kOwnChannels) {
        kind = outputs;
        inputs = type->GetInputCountOrThrow();
        outputs = type->GetOutputCountOrThrow();
    } else {
        kind = type->GetProcessingKind();
    }
    // FormatOfCount tells only mono from stereo, so other counts return here with the record left
    // as it came.
    if (inputs < 1 || inputs > 2 || outputs < 1 || outputs > 2)
        return 0;
    // Stereo in and out become formats 1 and 1, mono to stereo 0 and 1. Neither is -1, so the
    // search below does not compare channel counts.
    return GetPlugInSpecForStems(spec, kind, inputs, outputs, FormatOfCount(inputs), FormatOfCount(outputs));
}

int32_t CEffectGroup::GetPlugInSpecForStems(
    SFicPlugInSpec* spec, int32_t kind, int32_t inputs, int32_t outputs, int32_t inputFormat, int32_t outputFormat)
{
    if (!spec || spec->fManufacturerID != m_manufacturerID)
        return kNoPlugInSpec;
    CEffectType* named = dynamic_cast<CEffectType*>(TypeByIdOrThrow(spec->fTypeID));
    if (!named)
        return kNoPlugInSpec;
    // The family is read before the loop, because the loop overwrites the type id that names it.
    const uint32_t family = named->GetTypeFamily();
    const int32_t count = GetNumTypes();
    if (count <= 0)
        return kNoPlugInSpec;
    // A format of -1 on either side adds the channel counts to the test; otherwise kind, family
    // and formats decide alone.
    const bool compareChannels = inputFormat == -1 || outputFormat == -1;
    // Positions start at 1 and the first match wins, so among equal candidates the order of the
    // types decides.
    for (int32_t position = 1; position <= count; ++position) {
        CEffectType* type = dynamic_cast<CEffectType*>(FindProcessTypeOrThrow(position));
        if (!type)
            continue;
        uint32_t id = 0;
        type->GetTypeID(&id);
        // The ids go into the record before the test, so on a match it already names the found
        // type.
        spec->fTypeID = id;
        spec->fProductID = type->GetProductID();
        SFicPlugInStemFormats formats{};
        type->GetPlugInSpecRecord(-1, &formats);
        bool match = type->GetProcessingKind() == kind && type->GetTypeFamily() == family
            && formats.fInputFormat == inputFormat && formats.fOutputFormat == outputFormat;
        if (match && compareChannels)
            match = type->GetInputCountOrThrow() == inputs && type->GetOutputCountOrThrow() == outputs;
        if (match)
            return 0;
    }
    return kNoPlugInSpec;
}

int32_t CEffectGroup::GetTypeSupport(uint32_t typeID, int32_t key, int32_t* out)
{
    if (key == HostSupport::kMIDI) {
        // The value is read before it is overwritten: the caller passes a four-character code in
        // and gets 2 or 0 back.
        if (out)
            *out = *out == int32_t(FicFourCC("midi")) ? 2 : 0;
        return 0;
    }
    if (out)
        *out = 0;
    return CProcessGroup::GetTypeSupport(typeID, key, out);
}

int32_t CEffectGroup::GetGroupName(char* name, int32_t length)
{
    if (!name)
        return 0;
    CopyFirstNameVariant(name, m_productNames.c_str(), length < 0 ? 0 : (length > 255 ? 255 : length));
    return 0;
}

void CEffectGroup::CreateProcessTypes()
{
    CreateEffectTypes();
}

void CEffectGroup::SetManufacturer(const char* names, uint32_t manufacturerID)
{
    m_manufacturerNames = names ? names : "";
    m_manufacturerID = manufacturerID;
}

void CEffectGroup::SetProduct(const char* names, int32_t version)
{
    m_productNames = names ? names : "";
    m_version = version;
}

void CEffectGroup::AddEffectType(CEffectType* type)
{
    // The address is handed over before the type joins the group. A null type skips this step and
    // still goes to AddProcessType.
    if (type && type->GetProcessingKind() == 3) {
        if (auto* rtas = dynamic_cast<CEffectTypeRTAS*>(type))
            rtas->SetHostValueAddress(GetHostContextAddress());
    }
    AddProcessType(type);
}

void CEffectGroup::GetSettingsFolderPath(char* dst)
{
    if (!dst)
        return;
    // An empty string means not built yet; names or a version set after the first call no longer
    // change the path.
    if (m_settingsFolderPath.empty()) {
        char version[16];
        // Only the low byte of the version is used, so 0x0203 gives "3".
        std::snprintf(version, sizeof version, "%d", int(m_version & 0xff));
        m_settingsFolderPath = "Plug-Ins/" + FirstVariant(m_manufacturerNames, 127) + "/"
            + FirstVariant(m_productNames, 127) + "/" + version;
    }
    // dst holds 256 bytes: a longer path is cut to 255 characters and still terminated.
    const size_t length = m_settingsFolderPath.size() < 255 ? m_settingsFolderPath.size() : 255;
    std::memcpy(dst, m_settingsFolderPath.c_str(), length);
    dst[length] = 0;
}
