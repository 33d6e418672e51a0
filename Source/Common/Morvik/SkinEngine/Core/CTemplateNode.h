#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ISerializable.h"

#include <memory>
#include <vector>

namespace Morvik {
namespace SkinEngine {

class CParsedTemplateNodeInstance;

// One recorded element: its name, its attributes as written and its children.
class CTemplateNode : public virtual Serialization::ISerializable
{
public:
    // A node named name holding a copy of attributes (null: none).
    CTemplateNode(const char* name = nullptr, const Containers::IConstNamedAttributes* attributes = nullptr);
    ~CTemplateNode() override;
    CTemplateNode(const CTemplateNode&) = delete;
    CTemplateNode& operator=(const CTemplateNode&) = delete;

    // Writes "name", "attributes", "childrenCount" and "child<i>".
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Replays the element with parameters into handler; null when the replay
    // finished, else the instance stopped at an inner-content place (caller owns).
    virtual CParsedTemplateNodeInstance* CreateNodeInstance(
        const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler);
    // Reads the record back; children come back as ordinary nodes.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Appends a child (owned).
    void AddChild(std::unique_ptr<CTemplateNode> child);
    // The element name.
    const char* GetName() const { return m_name.GetString(); }
    // The attributes as written.
    const Containers::CNamedAttributes& GetAttributes() const { return m_attributes; }
    // The attributes, modifiable.
    Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
    // Number of children.
    int GetChildCount() const { return static_cast<int>(m_children.size()); }
    // Child at index (0 .. count - 1).
    CTemplateNode* GetChild(int index) const { return m_children[static_cast<size_t>(index)].get(); }

protected:
    Core::CCharString m_name;
    Containers::CNamedAttributes m_attributes;
    std::vector<std::unique_ptr<CTemplateNode>> m_children;
};

} // namespace SkinEngine
} // namespace Morvik
