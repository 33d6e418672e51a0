#pragma once

#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace Morvik {
namespace SkinEngine {

// The element aliases declared with DEFINE: a new element name standing for a
// base type with default attributes.
class CDefineParser : public virtual Serialization::ISerializable
{
public:
    // An empty set of aliases; the log (may be null) receives definition messages.
    explicit CDefineParser(Core::IMessageLog* log);
    ~CDefineParser() override;

    // Writes "itemsCount" and each alias as "item<i>".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Defines an alias, or replaces the attributes of an existing one (with a warning).
    virtual void Define(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Reads aliases back, adding those whose name is new.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    // Checks and enters a new alias.
    virtual void AddDefinition(const char* name, const Containers::IConstNamedAttributes& attributes);

    // Forgets every alias.
    void ClearDefinitions();
    // For an alias: completes the element's missing attributes from it and
    // returns its base type (may be null when it has none). Null otherwise.
    const char* ResolveDefinedElement(const char* name, Containers::INamedAttributes& attributes);
    // The alias's "base_type", or null.
    const char* GetBaseType(const char* name) const;
    // True when name is an alias.
    bool IsDefined(const char* name) const;
    // Removes the alias, if any.
    void Undefine(const char* name);

    // Longest chain of aliases a definition may start (its own link included);
    // the dispatch follows no longer chain either.
    static const int kMaxChainLength = Limits::kSkinAliasChain;

private:
    // What following a base type's chain of aliases finds.
    enum EChain
    {
        eChainOk,
        eChainLoops,
        eChainTooLong
    };
    // Follows baseType's chain of aliases from a definition of name.
    EChain CheckChain(const char* name, const char* baseType) const;
    // Logs the refusal of a definition whose chain loops or is too long; true when refused.
    bool RefuseChain(const char* name, const char* baseType);

    Core::IMessageLog* m_log;
    std::unordered_map<std::string, std::unique_ptr<Containers::CNamedAttributes>> m_definitions;
};

} // namespace SkinEngine
} // namespace Morvik
