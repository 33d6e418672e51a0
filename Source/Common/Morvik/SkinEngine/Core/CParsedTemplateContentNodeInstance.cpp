/*
 * Reports itself finished when resumed, so the parent drops it and replays the next sibling.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateContentNodeInstance.h"

namespace Morvik {
namespace SkinEngine {

bool CParsedTemplateContentNodeInstance::Resume(const Containers::IConstNamedAttributes&)
{
    return true;
}

} // namespace SkinEngine
} // namespace Morvik
