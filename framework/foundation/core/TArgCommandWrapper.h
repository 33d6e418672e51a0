#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace Core {

// A plain command made of an argument command and a stored argument, so that
// a call with an argument can be queued or listened with like any command.
// A reference argument stays a reference: its object must outlive the wrapper.
template <class C>
class TArgCommandWrapper : public virtual ICommand
{
public:
    // The wrapped command's argument type.
    typedef typename C::ArgumentType Argument;

    // Copies the command and stores the argument.
    TArgCommandWrapper(const C& command, Argument argument) : m_command(command), m_argument(argument) { }

    // Runs the wrapped command with the stored argument.
    void Execute() override { m_command.Execute(m_argument); }

private:
    C m_command;
    Argument m_argument;
};

} // namespace Core
} // namespace Morvik
