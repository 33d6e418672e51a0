#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace Core {

// A command that calls a member function of a target object; it owns neither.
// A virtual member runs the target's override.
template <class T>
class TCommand : public virtual ICommand
{
public:
    // The member function type.
    typedef void (T::*Member)();

    // Binds the member to the target.
    TCommand(T* object, Member member) : m_member(member), m_object(object) { }

    // Calls the member on the target.
    void Execute() override { (m_object->*m_member)(); }

private:
    Member m_member;
    T* m_object;
};

} // namespace Core
} // namespace Morvik
