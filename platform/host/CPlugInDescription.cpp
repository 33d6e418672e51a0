/*
 * Questions a plug-in module once, in the constructor, and keeps the answers for later lookups. It
 * asks for the plug-in name at several lengths, then walks the types by position and uses each
 * type's identifier for the remaining questions. A failing code ends the construction with an
 * error, except for a type's name and its spec record.
 */
#include "platform/host/CPlugInDescription.h"

#include "platform/host/CPlugHostError.h"

#include <cstring>

namespace PlugHost {

namespace {

constexpr int32_t kTypeIndex = -1; // asks about the type as a whole

} // namespace

CPlugInDescription::CPlugInDescription(const CPlugInModule& module)
{
    char text[kPlugInTextSize] = {};
    for (int32_t length : {kPlugInTextSize - 1, 31, 16, 8, 4}) {
        std::memset(text, 0, sizeof(text));
        ThrowIfHostCode(module.Call(kFicSelGetName, length, text), "asking the plug-in name");
        const std::string name = DecodeHostText(text, sizeof(text));
        // The first answer is kept even when empty, so the list has at least one entry. Later ones
        // are added only when the shorter limit changed the text: a name of 10 characters that
        // fits whole in 31 and 16 can first add an entry at 8.
        if (m_names.empty() || (name != m_names.back() && !name.empty()))
            m_names.push_back(name);
    }

    int16_t count = 0;
    ThrowIfHostCode(module.Call(kFicSelGetNumEnabledTypes, &count), "asking the number of types");
    for (int32_t position = 1; position <= count; ++position) {
        STypeInfo type;
        type.position = position;
        ThrowIfHostCode(module.Call(kFicSelGetTypeIDs, position, &type.manufacturerID, &type.productID, &type.typeID),
            "asking the identifiers of type " + std::to_string(position));
        std::memset(text, 0, sizeof(text));
        // A failure here only leaves the type's name empty.
        if (module.Call(kFicSelGetTypeName, type.typeID, int32_t(63), text) == 0)
            type.name = DecodeHostText(text, sizeof(text));
        ThrowIfHostCode(module.Call(kFicSelGetInputCount, type.typeID, kTypeIndex, &type.inputs),
            "asking the input count of type " + FourCCText(type.typeID));
        ThrowIfHostCode(module.Call(kFicSelGetOutputCount, type.typeID, kTypeIndex, &type.outputs),
            "asking the output count of type " + FourCCText(type.typeID));
        // The code is stored, not thrown; it tells whether the call that fills stems succeeded.
        type.stemsResult = module.Call(kFicSelGetPlugInSpecRecord, type.typeID, kTypeIndex, &type.stems);
        m_types.push_back(type);
    }
}

const STypeInfo* CPlugInDescription::FindTypeForChannels(int32_t channels) const
{
    // Both counts must match, so a type with 1 input and 2 outputs is passed over. The first match
    // by position wins, and the pointer lives no longer than this description.
    for (const STypeInfo& type : m_types)
        if (type.inputs == channels && type.outputs == channels)
            return &type;
    return nullptr;
}

std::string CPlugInDescription::DecodeHostText(const char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return std::string();
    const unsigned char length = static_cast<unsigned char>(buffer[0]);
    // A first byte below 32 is no printable character, so it is read as a Pascal length: 4
    // followed by "Gain" gives "Gain". Text that starts with "G" itself (71) is taken as a C
    // string below.
    if (length < 32 && size_t(length) < size) {
        std::string text(buffer + 1, length);
        const size_t nul = text.find('\0');
        return nul == std::string::npos ? text : text.substr(0, nul);
    }
    // The bound keeps the read inside a buffer that has no terminating zero.
    return std::string(buffer, strnlen(buffer, size));
}

std::string CPlugInDescription::FourCCText(uint32_t code)
{
    std::string text;
    // The highest byte comes first: 0x4761696E gives "Gain", and a byte outside printable ASCII
    // shows as a dot.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const char c = char((code >> shift) & 0xFF);
        text += (c >= 32 && c < 127) ? c : '.';
    }
    return text;
}

} // namespace PlugHost
