#pragma once
// What a loaded plug-in says about itself through its routine table: its
// name and, per enabled type, the identifiers, name, channel counts and stem
// formats.
#include "platform/host/CPlugInModule.h"

#include <string>
#include <vector>

namespace PlugHost {

// One plug-in type as the host sees it.
struct STypeInfo
{
    int32_t position = 0; // 1-based position among the enabled types
    uint32_t manufacturerID = 0; // manufacturer code
    uint32_t productID = 0; // product code
    uint32_t typeID = 0; // type identifier used in every per-type call
    std::string name; // type name
    int16_t inputs = 0; // input channels
    int16_t outputs = 0; // output channels
    SFicPlugInStemFormats stems{}; // stem formats
    int32_t stemsResult = 0; // result of the stem-format query
};

class CPlugInDescription
{
public:
    // Asks the plug-in for its name and types; throws CPlugHostError when a required query fails.
    explicit CPlugInDescription(const CPlugInModule& module);

    // The plug-in's name.
    const std::string& GetName() const { return m_names.front(); }
    // The distinct names the plug-in gives for shorter and shorter lengths, longest first.
    const std::vector<std::string>& GetNames() const { return m_names; }
    // The enabled types in position order.
    const std::vector<STypeInfo>& GetTypes() const { return m_types; }
    // The first type with this many input and output channels, or null.
    const STypeInfo* FindTypeForChannels(int32_t channels) const;

    // A host text: a Pascal string when the first byte is a length below 32 that fits, else a C string.
    static std::string DecodeHostText(const char* buffer, size_t size);
    // A four-character code as text, non-printable bytes as '.'.
    static std::string FourCCText(uint32_t code);

private:
    std::vector<std::string> m_names;
    std::vector<STypeInfo> m_types;
};

} // namespace PlugHost
