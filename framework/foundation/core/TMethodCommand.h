#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace Core {

// A command that calls one member function, fixed when compiled, of a target object; it owns
// nothing. Half a TCommand: a widget holds several listeners and a skin may hold tens
// of thousands of widgets. A virtual member runs the target's override.
template <class T, void (T::*Member)()>
class TMethodCommand : public virtual ICommand
{
public:
    // Binds the member to the target.
    explicit TMethodCommand(T* object) : m_object(object) { }

    // Calls the member on the target.
    void Execute() override { (m_object->*Member)(); }

private:
    T* m_object;
};

} // namespace Core
} // namespace Morvik
