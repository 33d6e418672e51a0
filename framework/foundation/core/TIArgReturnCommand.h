#pragma once

namespace Morvik {
namespace Core {

// A command that takes an argument of type A and answers a result of type R.
template <class R, class A>
class TIArgReturnCommand
{
public:
    // Runs the command with the argument and answers its result.
    virtual R Execute(A a) = 0;
    // Destroys the command.
    virtual ~TIArgReturnCommand() { }
};

} // namespace Core
} // namespace Morvik
