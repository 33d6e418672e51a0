/*
 * Keeps a tree of named nodes with attributes and owned children, which can be replayed through
 * instances, written to a stream and read back. Writing and reading share one layout: name,
 * attributes, child count, then the children as "child0", "child1" and so on. Each child repeats
 * that layout for its own subtree.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateNode.h"

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateNodeInstance.h"
#include "framework/foundation/serialization/CSerializableNamedAttributes.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

#include <string>

namespace Morvik {
namespace SkinEngine {

CTemplateNode::CTemplateNode(const char* name, const Containers::IConstNamedAttributes* attributes) : m_name(name)
{
    if (attributes)
        m_attributes.CopyFrom(*attributes);
}

CTemplateNode::~CTemplateNode()
{
    // Deep trees are taken apart from the leaves so destruction never recurses deeply.
    std::vector<std::unique_ptr<CTemplateNode>> pending;
    pending.swap(m_children);
    while (!pending.empty()) {
        std::unique_ptr<CTemplateNode> node = std::move(pending.back());
        pending.pop_back();
        // For a chain A, B, C below this node, A is emptied and destroyed first, then B, then C,
        // so each nested destructor finds no children.
        for (auto& child : node->m_children)
            pending.push_back(std::move(child));
        node->m_children.clear();
    }
}

bool CTemplateNode::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool ok = stream.WriteString("name", m_name.GetString());
    Serialization::CSerializableNamedAttributes attributes(const_cast<Containers::CNamedAttributes*>(&m_attributes));
    // The call stands before "&& ok" so that it runs even after an earlier failure, which the
    // result still reports.
    ok = stream.WriteObject("attributes", attributes) && ok;
    const int count = GetChildCount();
    ok = stream.WriteInt("childrenCount", count) && ok;
    for (int i = 0; i < count; ++i)
        ok = stream.WriteObject(("child" + std::to_string(i)).c_str(), *m_children[static_cast<size_t>(i)]) && ok;
    return ok;
}

CParsedTemplateNodeInstance* CTemplateNode::CreateNodeInstance(
    const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler)
{
    auto instance = std::make_unique<CParsedTemplateNodeInstance>(handler, this);
    // On true the instance is destroyed here and null returned; otherwise the caller owns the
    // instance.
    if (instance->Resume(parameters))
        return nullptr;
    return instance.release();
}

bool CTemplateNode::DeSerialize(const Serialization::IReadDataStream& stream)
{
    char* name = nullptr;
    if (!stream.ReadString("name", name))
        return false;
    m_name.SetAttached(name);
    Serialization::CSerializableNamedAttributes attributes(&m_attributes);
    if (!stream.ReadObject("attributes", attributes))
        return false;
    int count = 0;
    if (!stream.ReadInt("childrenCount", count))
        return false;
    bool ok = true;
    for (int i = 0; i < count; ++i) {
        auto child = std::make_unique<CTemplateNode>();
        // A failed child is left out and the loop goes on: if "child1" of three fails, the other
        // two are kept and the result is false.
        if (stream.ReadObject(("child" + std::to_string(i)).c_str(), *child))
            m_children.push_back(std::move(child));
        else
            ok = false;
    }
    return ok;
}

void CTemplateNode::AddChild(std::unique_ptr<CTemplateNode> child)
{
    m_children.push_back(std::move(child));
}

} // namespace SkinEngine
} // namespace Morvik
