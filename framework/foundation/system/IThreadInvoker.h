#pragma once

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace System {

// Runs commands on the invoker's thread. An owned command is deleted after
// it ran or when it is discarded.
class IThreadInvoker
{
public:
    // Runs the command and returns once it ran; false when it could not run.
    virtual bool InvokeSync(Core::ICommand* command, bool owned) = 0;
    // Queues the command and returns at once; false when it was refused.
    virtual bool InvokeAsync(Core::ICommand* command, bool owned) = 0;
    // Destroys the invoker.
    virtual ~IThreadInvoker() { }
};

} // namespace System
} // namespace Morvik
