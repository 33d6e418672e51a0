/*
 * Takes over functions through Set, so the caller must not delete one once it is handed in.
 */
#include "framework/audio/CFunctionContainer.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

CFunctionContainer::CFunctionContainer() : m_function(nullptr)
{
}

CFunctionContainer::~CFunctionContainer()
{
    delete m_function;
}

void CFunctionContainer::Set(Math::IFunction* function)
{
    // Setting the held function again must not delete it, or the pointer kept would dangle.
    if (function == m_function)
        return;
    delete m_function;
    m_function = function;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
