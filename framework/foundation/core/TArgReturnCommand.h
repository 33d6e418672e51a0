#pragma once

#include "framework/foundation/core/TIArgReturnCommand.h"

namespace Morvik {
namespace Core {

// A command that passes its argument to a member function of a target object
// and answers its result; it owns neither.
template <class T, class R, class A>
class TArgReturnCommand : public virtual TIArgReturnCommand<R, A>
{
public:
    // The member function type.
    typedef R (T::*Member)(A);

    // Binds the member to the target.
    TArgReturnCommand(T* object, Member member) : m_member(member), m_object(object) { }

    // Calls the member on the target with the argument and answers its result.
    R Execute(A a) override { return (m_object->*m_member)(a); }

private:
    Member m_member;
    T* m_object;
};

} // namespace Core
} // namespace Morvik
