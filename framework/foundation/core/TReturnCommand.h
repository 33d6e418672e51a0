#pragma once

#include "framework/foundation/core/TIReturnCommand.h"

namespace Morvik {
namespace Core {

// A command that answers the result of a member function of a target object;
// it owns neither.
template <class T, class R>
class TReturnCommand : public virtual TIReturnCommand<R>
{
public:
    // The member function type.
    typedef R (T::*Member)();

    // Binds the member to the target.
    TReturnCommand(T* object, Member member) : m_member(member), m_object(object) { }

    // Calls the member on the target and answers its result.
    R Execute() override { return (m_object->*m_member)(); }

private:
    Member m_member;
    T* m_object;
};

} // namespace Core
} // namespace Morvik
