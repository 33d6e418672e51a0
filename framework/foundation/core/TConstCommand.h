#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace Core {

// A command that calls a const member function of a target object; it owns neither.
template <class T>
class TConstCommand : public virtual ICommand
{
public:
    // The member function type.
    typedef void (T::*Member)() const;

    // Binds the member to the target.
    TConstCommand(const T* object, Member member) : m_member(member), m_object(object) { }

    // Calls the member on the target.
    void Execute() override { (m_object->*m_member)(); }

private:
    Member m_member;
    const T* m_object;
};

} // namespace Core
} // namespace Morvik
