#pragma once

#include "framework/foundation/core/TIArgCommand.h"

namespace Morvik {
namespace Core {

// A command that passes its argument to a member function of a target object;
// it owns neither.
template <class T, class A>
class TArgCommand : public virtual TIArgCommand<A>
{
public:
    // The member function type.
    typedef void (T::*Member)(A);

    // Binds the member to the target.
    TArgCommand(T* object, Member member) : m_member(member), m_object(object) { }

    // Calls the member on the target with the argument.
    void Execute(A a) override { (m_object->*m_member)(a); }

private:
    Member m_member;
    T* m_object;
};

} // namespace Core
} // namespace Morvik
