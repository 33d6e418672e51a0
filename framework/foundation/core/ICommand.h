#pragma once

namespace Morvik {
namespace Core {

// A callback object: the framework passes these instead of function pointers.
class ICommand
{
public:
    // Runs the command.
    virtual void Execute() = 0;
    // Destroys the command.
    virtual ~ICommand() { }
};

} // namespace Core
} // namespace Morvik
