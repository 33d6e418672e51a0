#include "framework/audio/CAudioPluginXMLPreset.h"

#include "framework/audio/CAudioPluginInternalsBase.h"
#include "framework/audio/CProgramNameDeSerializer.h"
#include "framework/audio/CPresetLoadBudget.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/serialization/CStopAskingReadStream.h"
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
    // A stop, or the load's budget passed, cuts the values short: the state goes back to what it was, as a preset
    // file's load does.
    Serialization::CXmlDataObject before("Preset", Serialization::CXmlBaseDataObject::kElementLayout);
    const bool recorded = m_owner->Serialize(before);
    const Core::CStopPhase applying(stop, Core::EStopPhase::kValues);
    // The bank was parsed as the plug-in was made: its values take the whole budget.
    const CPresetLoadBudget budget;
    const Serialization::CStopAskingReadStream values(bank, stop, budget.ValuesLeft());
    values.ReadObject(key.GetString(), *m_owner);
    // A stop meanwhile may have cut the state's own reads short: what it took goes back too.
    if (!values.Cut() && !stop.IsAsked())
        return true;
    if (recorded)
        m_owner->DeSerialize(before);
    if (values.Passed())
        m_refusal = budget.ValuesPastBudgetText(m_owner->GetFactoryPresetsPath());
    return false;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
