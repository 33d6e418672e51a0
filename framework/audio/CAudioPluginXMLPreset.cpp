#include "framework/audio/CAudioPluginXMLPreset.h"

#include "framework/audio/ApplyPresetValues.h"
#include "framework/audio/CAudioPluginInternalsBase.h"
#include "framework/audio/CProgramNameDeSerializer.h"
#include "framework/audio/CPresetLoadBudget.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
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

bool CAudioPluginXMLPreset::Apply(const Core::CStopCheck& stop)
{
    m_refusal.clear();
    if (!m_owner)
        return false;
    Core::CCharString key;
    Serialization::MakeIndexedName("Preset", m_index, key);
    const Serialization::CXmlBaseDataObject& bank = m_owner->GetFactoryPresetsDocument();
    if (!bank.Contains(key.GetString()))
        return false;
    // The bank was parsed as the plug-in was made: its values take the whole budget. A stop, or the budget passed,
    // puts the state back as it was, as a preset file's load does.
    CPresetLoadBudget budget;
    std::string told;
    const EPresetValues applied = ApplyPresetValues(
        *m_owner, bank, budget, stop,
        [&](const Serialization::IReadDataStream& values) { return values.ReadObject(key.GetString(), *m_owner); },
        told);
    if (applied == EPresetValues::kPassedBudget)
        m_refusal = budget.ValuesPastBudgetText(m_owner->GetFactoryPresetsPath());
    else if (applied == EPresetValues::kRefused)
        m_refusal = told;
    return applied == EPresetValues::kApplied;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
