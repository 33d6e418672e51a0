#pragma once

namespace Morvik {
namespace Core {

// A command that takes one argument of type A.
template <class A>
class TIArgCommand
{
public:
    // The argument type, for wrappers that store an argument.
    typedef A ArgumentType;

    // Runs the command with the argument.
    virtual void Execute(A a) = 0;
    // Destroys the command.
    virtual ~TIArgCommand() { }
};

} // namespace Core
} // namespace Morvik
