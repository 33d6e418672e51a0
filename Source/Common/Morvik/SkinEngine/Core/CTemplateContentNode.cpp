/*
 * Creates the instance of a content node without resuming it, unlike the base node, so the caller
 * gets a non-null instance.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CTemplateContentNode.h"

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateContentNodeInstance.h"

namespace Morvik {
namespace SkinEngine {

CParsedTemplateNodeInstance* CTemplateContentNode::CreateNodeInstance(
    const Containers::IConstNamedAttributes&, IParserElementHandler* handler)
{
    return new CParsedTemplateContentNodeInstance(handler, this);
}

} // namespace SkinEngine
} // namespace Morvik
