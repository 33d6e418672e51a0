#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateNodeInstance.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplateInstance.h"
#include "framework/foundation/containers/CNamedAttributes.h"

namespace Morvik {
namespace SkinEngine {

class CTemplateRootNode;

// A replay of a whole template with its own parameter set.
class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
    // Parameters are the root's defaults overlaid by the given ones.
    CParsedTemplateRootNodeInstance(
        IParserElementHandler* handler, CTemplateRootNode* root, const Containers::IConstNamedAttributes& parameters);

    // The element replay, kept visible beside the template replay.
    using CParsedTemplateNodeInstance::Resume;
    // Replays the root's children with the instance's parameters.
    bool Resume() override;

private:
    CTemplateRootNode* m_root;
    Containers::CNamedAttributes m_parameters;
};

} // namespace SkinEngine
} // namespace Morvik
