#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/system/CThread.h"

namespace Morvik {
namespace System {

// A thread that executes one command.
class CCommandThread : public CThread
{
public:
    // Holds the command (deleted with the thread object when owned); starts
    // the thread at once when start is set.
    CCommandThread(Core::ICommand* command, bool owned, bool start);
    // Deletes an owned command; the thread must have ended.
    ~CCommandThread() override;

    // The entry function: executes the command of the CCommandThread given.
    static int RunCommand(void* thread);

private:
    Core::TOwnership<Core::ICommand> m_command;
};

} // namespace System
} // namespace Morvik
