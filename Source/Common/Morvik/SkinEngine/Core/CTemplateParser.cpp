/*
 * Records elements into template trees and keeps them by id. BeginDefinition enters a root in the
 * map and pushes it on m_openNodes; each StartElement then adds a node under the back of that
 * stack and pushes it, each EndElement pops one, and EndDefinition pops the root. The map owns the
 * trees while the stack holds bare pointers into them, so starts and ends must arrive in matching
 * pairs. With no node open, StartElement records nothing.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateParser.h"

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateContentNode.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TSerializableNamedPointer.h"

namespace Morvik {
namespace SkinEngine {

CTemplateParser::CTemplatesMap::CTemplatesMap() = default;

CTemplateParser::CTemplatesMap::~CTemplatesMap() = default;

bool CTemplateParser::CTemplatesMap::Serialize(Serialization::IWriteDataStream& stream) const
{
    // The count goes first because DeSerialize reads it to know how many items follow. The map is
    // unordered, so item numbers say nothing about the order of definition.
    const bool ok = stream.WriteInt("itemsCount", static_cast<int>(m_templates.size()));
    int index = 0;
    for (const auto& entry : m_templates) {
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item(entry.first.c_str(), entry.second.get());
        if (!stream.WriteObject(("item" + std::to_string(index++)).c_str(), item))
            return false;
    }
    return ok;
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(const char* id)
{
    return FindRoot(id);
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Detach(const char* id)
{
    if (!id)
        return nullptr;
    auto found = m_templates.find(id);
    if (found == m_templates.end())
        return nullptr;
    // Released before the erase, which would otherwise delete the tree along with its entry.
    CTemplateRootNode* root = found->second.release();
    m_templates.erase(found);
    return root;
}

bool CTemplateParser::CTemplatesMap::DeSerialize(const Serialization::IReadDataStream& stream)
{
    int count = 0;
    if (!stream.ReadInt("itemsCount", count))
        return false;
    for (int i = 0; i < count; ++i) {
        auto root = std::make_unique<CTemplateRootNode>();
        // The name starts out null and is filled in by the read, which also loads the tree into
        // root.
        Serialization::TSerializableNamedPointer<CTemplateRootNode> item(nullptr, root.get());
        if (!stream.ReadObject(("item" + std::to_string(i)).c_str(), item))
            return false;
        // An id already in the map keeps its present template, and the one just read is dropped
        // without failing the load. Items read before a failure stay in the map.
        Insert(item.GetName(), std::move(root));
    }
    return true;
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::FindRoot(const char* id)
{
    if (!id)
        return nullptr;
    auto found = m_templates.find(id);
    return found == m_templates.end() ? nullptr : found->second.get();
}

bool CTemplateParser::CTemplatesMap::Insert(const char* id, std::unique_ptr<CTemplateRootNode> root)
{
    return m_templates.emplace(id ? id : "", std::move(root)).second;
}

void CTemplateParser::CTemplatesMap::Clear()
{
    m_templates.clear();
}

CTemplateParser::CTemplateParser(
    const char* templateElementName, const char* innerContentElementName, Core::IMessageLog* log)
    : m_log(log)
    , m_templateElementName(templateElementName)
    , m_innerContentElementName(innerContentElementName)
    , m_innerContentPlaced(false)
    , m_nesting(0)
    , m_skippedDepth(0)
{
}

CTemplateParser::~CTemplateParser()
{
    Clear();
}

bool CTemplateParser::BeginDefinition(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetAttribute("id");
    if (!id) {
        if (!m_log)
            return true;
        m_log->AddMessage(Core::IMessageLog::kError, "id attribute missing in template definition.", 0);
        return false;
    }
    if (m_templates.FindRoot(id)) {
        if (!m_log)
            return true;
        Core::CCharString text("'");
        text.Append(id);
        text.Append("': template already defined.");
        m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        return false;
    }
    AddTemplate(id, attributes);
    return true;
}

bool CTemplateParser::EndDefinition()
{
    if (!m_openNodes.empty())
        m_openNodes.pop_back();
    // The next template may place its own inner content.
    m_innerContentPlaced = false;
    return true;
}

void CTemplateParser::StartElement(const char* name, const Containers::IConstNamedAttributes& attributes)
{
    // Counted even when nothing is being recorded, since EndElement counts down regardless.
    if (m_templateElementName == name)
        ++m_nesting;
    if (m_openNodes.empty())
        return;
    // The root takes one place on the stack, so with a limit of 3 the third level below it is
    // still recorded (size 3) and the fourth is skipped (size 4).
    if (m_skippedDepth > 0 || static_cast<int>(m_openNodes.size()) > kMaxRecordedDepth) {
        // Too deep to replay safely: the element and its content are left out.
        if (m_skippedDepth++ == 0 && m_log) {
            Core::CCharString text(name);
            text.Append(": elements nested more than 1000 levels deep cannot be recorded.");
            m_log->AddMessage(Core::IMessageLog::kError, text.GetString(), 0);
        }
        // Nothing was pushed; m_skippedDepth counts this element instead, so its end must not pop
        // a node. Only the outermost skipped element is logged.
        return;
    }
    // Inside a nested template element (m_nesting above 0) the inner-content name gives an
    // ordinary node.
    std::unique_ptr<CTemplateNode> node;
    // An empty inner-content name never matches: GetLength() guards that.
    if (m_innerContentElementName.GetLength() > 0 && m_innerContentElementName == name && m_nesting == 0) {
        if (m_innerContentPlaced && m_log) {
            Core::CCharString text(m_innerContentElementName);
            text.Append(": cannot be used multiple times within a TEMPLATE");
            m_log->AddMessage(Core::IMessageLog::kWarning, text.GetString(), 0);
            node = std::make_unique<CTemplateNode>(name, &attributes);
        } else {
            node = std::make_unique<CTemplateContentNode>(name, &attributes);
            m_innerContentPlaced = true;
        }
    } else {
        node = std::make_unique<CTemplateNode>(name, &attributes);
    }
    // Taken before the move, as AddChild leaves node empty.
    CTemplateNode* raw = node.get();
    m_openNodes.back()->AddChild(std::move(node));
    m_openNodes.push_back(raw);
}

bool CTemplateParser::EndElement(const char* name)
{
    // Mirrors StartElement: ends of skipped elements are used up here first, so the stack stays at
    // the last recorded parent.
    if (m_skippedDepth > 0)
        --m_skippedDepth;
    else if (!m_openNodes.empty())
        m_openNodes.pop_back();
    const bool isTemplateElement = m_templateElementName == name;
    if (isTemplateElement)
        --m_nesting;
    return isTemplateElement;
}

void CTemplateParser::AddTemplate(const char* id, const Containers::IConstNamedAttributes& attributes)
{
    auto root = std::make_unique<CTemplateRootNode>(id, &attributes);
    CTemplateRootNode* raw = root.get();
    // Opened only if the map took it: on a duplicate id the root is deleted and raw would dangle.
    if (m_templates.Insert(id, std::move(root)))
        m_openNodes.push_back(raw);
}

void CTemplateParser::Clear()
{
    m_templates.Clear();
    m_nesting = 0;
    // These pointers led into the trees just deleted, so the stack has to be emptied along with
    // the map.
    m_openNodes.clear();
    m_innerContentPlaced = false;
    m_skippedDepth = 0;
}

} // namespace SkinEngine
} // namespace Morvik
