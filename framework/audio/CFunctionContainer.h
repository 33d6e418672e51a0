#pragma once

#include "framework/math/IFunction.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

// Owns one function object (or none) and deletes it when replaced or destroyed.
class CFunctionContainer
{
public:
    // Holds nothing.
    CFunctionContainer();
    // Deletes the held function.
    ~CFunctionContainer();

    CFunctionContainer(const CFunctionContainer&) = delete;
    CFunctionContainer& operator=(const CFunctionContainer&) = delete;

    // Takes function (may be null) and deletes the previous one.
    void Set(Math::IFunction* function);
    // The held function, or null.
    const Math::IFunction* Get() const { return m_function; }

private:
    Math::IFunction* m_function;
};

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
