/*
 * Starts the replay of a recorded template: a new instance is run at once, and the caller receives
 * it only when that run stops before the end.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateRootNode.h"

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateRootNodeInstance.h"

namespace Morvik {
namespace SkinEngine {

CTemplateRootNode::CTemplateRootNode(const char* id, const Containers::IConstNamedAttributes* attributes)
    : CTemplateNode(id, attributes), m_instantiationDepth(0)
{
    // The id already serves as the node's name and must not turn up among the default parameters.
    m_attributes.RemoveAttribute("id");
}

CTemplateRootNode::~CTemplateRootNode() = default;

IParsedTemplateInstance* CTemplateRootNode::CreateInstance(
    const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler)
{
    auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(handler, this, parameters);
    // The depth stays right even when a handler throws through the replay.
    struct SDepth
    {
        int32_t& depth;
        explicit SDepth(int32_t& d) : depth(d) { ++depth; }
        ~SDepth() { --depth; }
    } depth(m_instantiationDepth);
    // Only this first run counts towards the depth; the guard ends before the caller can resume
    // the instance.
    if (instance->Resume())
        return nullptr;
    return instance.release();
}

} // namespace SkinEngine
} // namespace Morvik
