/*
 * Replays a template's children without handing out an element for the root itself. The parameters
 * are merged once, at construction, so every Resume substitutes the same values.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateRootNodeInstance.h"

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateRootNode.h"

namespace Morvik {
namespace SkinEngine {

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(
    IParserElementHandler* handler, CTemplateRootNode* root, const Containers::IConstNamedAttributes& parameters)
    : CParsedTemplateNodeInstance(handler, root), m_root(root), m_parameters(root->GetAttributes())
{
    m_parameters.CopyFrom(parameters);
}

bool CParsedTemplateRootNodeInstance::Resume()
{
    // On the first call no child is stopped, so this succeeds at once.
    if (!ResumeCurrentChild(m_parameters))
        return false;
    return ReplayChildren(m_parameters);
}

} // namespace SkinEngine
} // namespace Morvik
