#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateNodeInstance.h"

namespace Morvik {
namespace SkinEngine {

// The instance of an inner-content place: it replays nothing.
class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
    // The instance of the content node of a replay into handler.
    using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
    // Finished at once.
    bool Resume(const Containers::IConstNamedAttributes& parameters) override;
};

} // namespace SkinEngine
} // namespace Morvik
