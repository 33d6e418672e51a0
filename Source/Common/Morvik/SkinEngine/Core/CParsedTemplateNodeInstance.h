#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

class CTemplateNode;

// A replay of one recorded element that can stop at an inner-content place.
class CParsedTemplateNodeInstance
{
public:
    // Replays node into handler (neither owned).
    CParsedTemplateNodeInstance(IParserElementHandler* handler, CTemplateNode* node);
    // Deletes a stopped child instance.
    virtual ~CParsedTemplateNodeInstance();
    CParsedTemplateNodeInstance(const CParsedTemplateNodeInstance&) = delete;
    CParsedTemplateNodeInstance& operator=(const CParsedTemplateNodeInstance&) = delete;

    // Goes on with the replay; true when the element was replayed to its end.
    virtual bool Resume(const Containers::IConstNamedAttributes& parameters);
    // Number of element replays running on this thread, nested in each other.
    static int GetActiveDepth();

protected:
    // Replays children until one stops; true when all are done.
    bool ReplayChildren(const Containers::IConstNamedAttributes& parameters);
    // Resumes the stopped child; true when none is stopped any more.
    bool ResumeCurrentChild(const Containers::IConstNamedAttributes& parameters);

    IParserElementHandler* m_handler;
    CTemplateNode* m_node;
    int m_nextChild;
    std::unique_ptr<CParsedTemplateNodeInstance> m_currentChild;
};

} // namespace SkinEngine
} // namespace Morvik
