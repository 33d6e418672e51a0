#pragma once

namespace Morvik {
namespace Core {

// A command that answers a result of type R.
template <class R>
class TIReturnCommand
{
public:
    // Runs the command and answers its result.
    virtual R Execute() = 0;
    // Destroys the command.
    virtual ~TIReturnCommand() { }
};

} // namespace Core
} // namespace Morvik
