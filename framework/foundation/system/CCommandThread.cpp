/*
 * Hands CThread a static entry function with this object as its argument, which leads the new
 * thread back to the command.
 */
#include "framework/foundation/system/CCommandThread.h"

namespace Morvik {
namespace System {

CCommandThread::CCommandThread(Core::ICommand* command, bool owned, bool start)
    : CThread(&CCommandThread::RunCommand, this, false), m_command(command, owned ? 1 : 0)
{
    // Started only here, once m_command is built, because the new thread reads it.
    if (start)
        CThread::Start();
}

CCommandThread::~CCommandThread()
{
}

int CCommandThread::RunCommand(void* thread)
{
    CCommandThread* self = static_cast<CCommandThread*>(thread);
    if (self && self->m_command.Get())
        self->m_command.Get()->Execute();
    return 0;
}

} // namespace System
} // namespace Morvik
