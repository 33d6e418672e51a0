#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateNode.h"

namespace Morvik {
namespace SkinEngine {

// The place of the instantiating element's own content inside a template.
class CTemplateContentNode : public CTemplateNode
{
public:
    // A content node named name with a copy of attributes.
    using CTemplateNode::CTemplateNode;
    // A content instance that has not run: it stops every enclosing replay.
    CParsedTemplateNodeInstance* CreateNodeInstance(
        const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler) override;
};

} // namespace SkinEngine
} // namespace Morvik
