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
    // From any thread: the command's timer ticks at once (on the provider's thread, at its next turn), its period
    // counted from then; nothing for a command without a timer. Wakes before that tick make one. A provider that
    // cannot wake leaves the command to its next tick.
    virtual void Wake(Core::ICommand* command) { (void)command; }
    // Destroys the provider.
    virtual ~ITimerProvider() { }
};

} // namespace System
} // namespace Morvik
