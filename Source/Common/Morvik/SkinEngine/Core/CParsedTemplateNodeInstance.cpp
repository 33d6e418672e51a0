/*
 * Replays a recorded element into a handler as a start, its children and an end, in pieces where
 * needed. A child that hands back an instance stops the replay: the instance stays in
 * m_currentChild and false goes up through the parents. The next Resume goes down the same chain
 * to that place and on from there.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CParsedTemplateNodeInstance.h"

#include "Source/Common/Morvik/SkinEngine/Core/CTemplateNode.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/containers/VariableSubstitution.h"

namespace Morvik {
namespace SkinEngine {

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(IParserElementHandler* handler, CTemplateNode* node)
    : m_handler(handler), m_node(node), m_nextChild(0)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

namespace {

// Counts only Resume calls still on the stack; a stopped replay has returned and no longer counts.
thread_local int t_activeDepth = 0;

// Counts a replay for as long as it runs.
class CActiveReplay
{
public:
    CActiveReplay() { ++t_activeDepth; }
    ~CActiveReplay() { --t_activeDepth; }
    CActiveReplay(const CActiveReplay&) = delete;
    CActiveReplay& operator=(const CActiveReplay&) = delete;
};

} // namespace

int CParsedTemplateNodeInstance::GetActiveDepth()
{
    return t_activeDepth;
}

bool CParsedTemplateNodeInstance::Resume(const Containers::IConstNamedAttributes& parameters)
{
    const CActiveReplay active;
    // A kept child means the element's start was already handed out; handing it out again would
    // open the element twice.
    if (m_currentChild) {
        if (!ResumeCurrentChild(parameters))
            return false;
    } else {
        Containers::CNamedAttributes attributes;
        Containers::CNamedAttributes::ForEach(m_node->GetAttributes(), [&](const char* name, const char* value) {
            // Substitution works on a copy, so the recorded node keeps its placeholders for later
            // replays.
            Core::CCharString text(value);
            Containers::SubstituteInText(parameters, text, '$', IParserElementHandler::kMaxAttributeLength + 1);
            attributes.SetAttribute(name, text.GetString());
        });
        m_handler->HandleElement(m_node->GetName(), attributes);
    }
    if (!ReplayChildren(parameters))
        return false;
    m_handler->HandleElementEnd(m_node->GetName());
    return true;
}

bool CParsedTemplateNodeInstance::ReplayChildren(const Containers::IConstNamedAttributes& parameters)
{
    while (!m_currentChild && m_nextChild < m_node->GetChildCount()) {
        // The index moves on before the child can stop: stopped at child 1 of 3, m_nextChild is 2,
        // where the replay later goes on.
        CTemplateNode* child = m_node->GetChild(m_nextChild++);
        m_currentChild.reset(child->CreateNodeInstance(parameters, m_handler));
    }
    return !m_currentChild;
}

bool CParsedTemplateNodeInstance::ResumeCurrentChild(const Containers::IConstNamedAttributes& parameters)
{
    if (m_currentChild && m_currentChild->Resume(parameters))
        m_currentChild.reset();
    return !m_currentChild;
}

} // namespace SkinEngine
} // namespace Morvik
