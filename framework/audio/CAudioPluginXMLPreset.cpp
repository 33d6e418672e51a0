#include "framework/audio/CAudioPluginXMLPreset.h"

#include "framework/audio/CAudioPluginInternalsBase.h"
#include "framework/audio/CProgramNameDeSerializer.h"
#include "framework/foundation/serialization/IndexedName.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CAudioPluginXMLPreset::CAudioPluginXMLPreset(CAudioPluginInternalsBase* owner, int index)
    : m_owner(owner), m_index(index)
{
}

const char* CAudioPluginXMLPreset::GetName()
{
    if (!m_owner)
        return "";
    Core::CCharString key;
    Serialization::MakeIndexedName("Preset", m_index, key);
    CProgramNameDeSerializer reader;
    if (m_owner->GetFactoryPresetsDocument().ReadObject(key.GetString(), reader))
        m_name.Set(reader.GetName());
    return m_name.GetString();
}

void CAudioPluginXMLPreset::Apply()
{
    if (!m_owner)
        return;
    Core::CCharString key;
    Serialization::MakeIndexedName("Preset", m_index, key);
    m_owner->GetFactoryPresetsDocument().ReadObject(key.GetString(), *m_owner);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
