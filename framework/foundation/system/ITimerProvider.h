#pragma once

#include <cstdint>

#include "framework/foundation/core/ICommand.h"

namespace Morvik {
namespace System {

// Runs commands periodically on the provider's thread. Timer commands are
// never owned unless a removal asks for their deletion.
class ITimerProvider
{
public:
    // Runs the command about every period milliseconds.
    virtual void AddTimer(int32_t periodMs, Core::ICommand* command) = 0;
    // Stops the command's timer; when deleteIt is set also deletes the command.
    virtual void RemoveTimer(Core::ICommand*& command, bool deleteIt) = 0;
    // Destroys the provider.
    virtual ~ITimerProvider() { }
};

} // namespace System
} // namespace Morvik
