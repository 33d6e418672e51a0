#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateNode.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplate.h"

namespace Morvik {
namespace SkinEngine {

// A recorded template: named by its id, its attributes are the default
// parameters; only its children are replayed.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate
{
public:
    // A template id with the defining element's attributes less "id".
    CTemplateRootNode(const char* id = nullptr, const Containers::IConstNamedAttributes* attributes = nullptr);
    ~CTemplateRootNode() override;

    // Replays the children with the defaults overlaid by parameters.
    IParsedTemplateInstance* CreateInstance(
        const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler) override;
    // Number of first replays running now.
    int32_t GetInstantiationDepth() const override { return m_instantiationDepth; }

private:
    int32_t m_instantiationDepth;
};

} // namespace SkinEngine
} // namespace Morvik
