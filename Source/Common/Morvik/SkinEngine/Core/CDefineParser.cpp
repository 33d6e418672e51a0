/*
 * Keeps a map from alias names to their attributes, among them the base_type that each alias
 * stands for. Define is the entry point for declarations: a new name goes through AddDefinition, a
 * known one has its attributes replaced. A base type may itself be an alias, so aliases form
 * chains, and CheckChain walks them before a declaration or a record read back is entered.
 * ResolveDefinedElement follows one link per call, so a caller wanting the final type repeats it
 * with the name returned.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CDefineParser.h"

#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/serialization/CSerializableNamedAttributes.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TSerializableNamedPointer.h"

#include <cstring>
#include <string>

namespace Morvik {
namespace SkinEngine {

namespace {

const char* const kBaseType = "base_type";

} // namespace

CDefineParser::CDefineParser(Core::IMessageLog* log) : m_log(log)
{
}

CDefineParser::~CDefineParser()
{
    ClearDefinitions();
}

bool CDefineParser::Serialize(Serialization::IWriteDataStream& stream) const
{
    // DeSerialize reads this count first to know how many items to ask for. A failure here is
    // reported only at the end, while a failed item stops the writing at once.
    const bool ok = stream.WriteInt("itemsCount", static_cast<int>(m_definitions.size()));
    int index = 0;
    for (const auto& entry : m_definitions) {
        Serialization::CSerializableNamedAttributes view(entry.second.get());
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(
            entry.first.c_str(), &view);
        if (!stream.WriteObject(("item" + std::to_string(index++)).c_str(), item))
            return false;
    }
    return ok;
}

void CDefineParser::Define(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (!name)
        return;
    auto found = m_definitions.find(name);
    if (found == m_definitions.end()) {
        AddDefinition(name, attributes);
        return;
    }
    // Checked before anything is cleared, so a refused redefinition leaves the earlier one in
    // force.
    if (RefuseChain(name, attributes.GetAttribute(kBaseType)))
        return;
    found->second->Clear();
    found->second->CopyFrom(attributes);
    if (m_log) {
        Core::CCharString text(name);
        text.Append(": this element has already been defined. The new definition overrides the previous one.");
        m_log->AddMessage(Core::IMessageLog::kWarning, text.GetString(), 0);
    }
}

bool CDefineParser::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.ReadInt("itemsCount", count))
        return false;
    for (int i = 0; i < count; ++i) {
        // The view reads into this object through a plain pointer, so it must exist before
        // ReadObject and is moved into the map only afterwards.
        auto attributes = std::make_unique<Containers::CNamedAttributes>();
        Serialization::CSerializableNamedAttributes view(attributes.get());
        Serialization::TSerializableNamedPointer<Serialization::CSerializableNamedAttributes> item(nullptr, &view);
        if (!stream.ReadObject(("item" + std::to_string(i)).c_str(), item))
            return false;
        // A record that would close a chain of aliases on itself, or make it too long, is dropped.
        if (CheckChain(item.GetName(), attributes->GetAttribute(kBaseType)) != eChainOk)
            continue;
        // emplace leaves an existing entry alone: a name already defined keeps its attributes, and
        // the record read for it is discarded.
        m_definitions.emplace(item.GetName(), std::move(attributes));
    }
    return true;
}

void CDefineParser::AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    if (!name)
        return;
    const char* baseType = attributes.GetAttribute(kBaseType);
    if (!baseType) {
        if (m_log) {
            Core::CCharString text(name);
            text.Append(": invalid definition, the mandatory 'base_type' attribute is not defined");
            m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return;
    }
    // CheckChain would also report this as a loop; testing it here gives the plainer message.
    if (std::strcmp(baseType, name) == 0) {
        if (m_log) {
            Core::CCharString text(name);
            text.Append(": base_type cannot be the same as the defined element name.");
            m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        return;
    }
    if (RefuseChain(name, baseType))
        return;
    // Define comes here only for names not in the map. Called directly with a known name, this
    // replaces its attributes without the warning.
    m_definitions[name] = std::make_unique<Containers::CNamedAttributes>(attributes);
}

void CDefineParser::ClearDefinitions()
{
    m_definitions.clear();
}

const char* CDefineParser::ResolveDefinedElement(const char* name, Containers::INamedAttributes& attributes)
{
    if (!name)
        return nullptr;
    auto found = m_definitions.find(name);
    if (found == m_definitions.end())
        return nullptr;
    // Only missing attributes are filled in, so values written on the element win over the alias's
    // defaults. When a chain is resolved link by link, nearer aliases win over farther ones for
    // the same reason.
    Containers::CNamedAttributes::ForEach(*found->second, [&attributes](const char* key, const char* value) {
        if (!attributes.GetAttribute(key))
            attributes.SetAttribute(key, value);
    });
    // Taken from the definition and not from attributes, which may already hold a base_type from
    // the element or from an earlier link.
    return found->second->GetAttribute(kBaseType);
}

const char* CDefineParser::GetBaseType(const char* name) const
{
    if (!name)
        return nullptr;
    auto found = m_definitions.find(name);
    return found == m_definitions.end() ? nullptr : found->second->GetAttribute(kBaseType);
}

bool CDefineParser::IsDefined(const char* name) const
{
    return name && m_definitions.count(name) != 0;
}

void CDefineParser::Undefine(const char* name)
{
    if (name)
        m_definitions.erase(name);
}

// Walks from baseType through GetBaseType until a name that is no alias ends the chain. Given B ->
// C and C -> A, defining A with base type B visits B, C, then A, and reports a loop.
CDefineParser::EChain CDefineParser::CheckChain(const char* name, const char* baseType) const
{
    if (!name)
        return eChainOk;
    // The link from name to baseType is the first one, so a base type that is no alias makes a
    // chain of 1.
    int links = 1;
    for (const char* current = baseType; current; current = GetBaseType(current), ++links) {
        if (std::strcmp(current, name) == 0)
            return eChainLoops;
        // With a limit of 3, A -> B -> C -> D passes, and one more name after D makes 4 links and
        // is refused. The limit also ends the walk on a cycle that does not pass through name.
        if (links > kMaxChainLength)
            return eChainTooLong;
    }
    return eChainOk;
}

// The refusal does not depend on the log: without one, the definition is still turned down, only
// silently.
bool CDefineParser::RefuseChain(const char* name, const char* baseType)
{
    const EChain chain = CheckChain(name, baseType);
    if (chain == eChainOk)
        return false;
    if (m_log) {
        Core::CCharString text(name);
        if (chain == eChainLoops) {
            text.Append(": invalid definition, its base_type chain leads back to this element.");
        } else {
            text.Append(": invalid definition, its base_type chain is longer than ");
            text.Append(std::to_string(kMaxChainLength).c_str());
            text.Append(" definitions.");
        }
        m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
    }
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
