#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateRootNode.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplatesMap.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/IMessageLog.h"
#include "framework/foundation/core/Limits.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

namespace Morvik {
namespace SkinEngine {

// Records stretches of elements as named templates while the skin parser reads
// them, and keeps them for replay.
class CTemplateParser
{
public:
    // The recorded templates by id.
    class CTemplatesMap : public virtual IParsedTemplatesMap
    {
    public:
        // An empty map.
        CTemplatesMap();
        ~CTemplatesMap() override;
        // Writes "itemsCount" and each template as "item<i>".
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // The template of that id, or null.
        IParsedTemplate* Find(const char* id) override;
        // Takes the template out; the caller owns it. Null when absent.
        IParsedTemplate* Detach(const char* id) override;
        // Reads templates back and adds those whose id is new.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        // The root node of that id, or null.
        CTemplateRootNode* FindRoot(const char* id);
        // Enters a template under id (false, root deleted, when id is in use).
        bool Insert(const char* id, std::unique_ptr<CTemplateRootNode> root);
        // Deletes every template.
        void Clear();
        // Number of templates.
        int GetCount() const { return static_cast<int>(m_templates.size()); }

    private:
        std::unordered_map<std::string, std::unique_ptr<CTemplateRootNode>> m_templates;
    };

    // templateElementName is counted for nesting, innerContentElementName marks
    // the caller's content; null names are empty. The log may be null.
    CTemplateParser(const char* templateElementName, const char* innerContentElementName, Core::IMessageLog* log);
    virtual ~CTemplateParser();
    CTemplateParser(const CTemplateParser&) = delete;
    CTemplateParser& operator=(const CTemplateParser&) = delete;

    // Opens a definition from the defining element's attributes ("id").
    virtual bool BeginDefinition(const Containers::IConstNamedAttributes& attributes);
    // Closes the open definition.
    virtual bool EndDefinition();
    // Records an element start under the innermost open element.
    virtual void StartElement(const char* name, const Containers::IConstNamedAttributes& attributes);
    // Records an element end; true when name is the template element name.
    virtual bool EndElement(const char* name);
    // Makes a template root under id (not yet in the map) and opens it.
    virtual void AddTemplate(const char* id, const Containers::IConstNamedAttributes& attributes);

    // The templates.
    IParsedTemplatesMap* GetTemplates() { return &m_templates; }
    // The templates with their concrete type.
    CTemplatesMap& GetTemplatesMap() { return m_templates; }
    // Deletes every template and closes any open definition.
    void Clear();
    // Number of open nodes (the root of the open definition included).
    int GetOpenCount() const { return static_cast<int>(m_openNodes.size()); }
    // Number of open nested elements named like the template element.
    int32_t GetNesting() const { return m_nesting; }
    // Deepest nesting recorded inside one definition; replays recurse per level.
    static const int kMaxRecordedDepth = Limits::kSkinElementDepth;
    // True while elements are left out for being nested too deep.
    bool IsSkipping() const { return m_skippedDepth > 0; }

private:
    CTemplatesMap m_templates;
    Core::IMessageLog* m_log;
    std::deque<CTemplateNode*> m_openNodes;
    Core::CCharString m_templateElementName;
    Core::CCharString m_innerContentElementName;
    bool m_innerContentPlaced;
    int32_t m_nesting;
    int m_skippedDepth;
};

} // namespace SkinEngine
} // namespace Morvik
