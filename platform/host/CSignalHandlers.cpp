#include "platform/host/CSignalHandlers.h"

namespace PlugHost {

CSignalHandlers::CSignalHandlers(std::initializer_list<int> signals, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    // A read or write the signal interrupts (the plug-in reading a file) goes on instead of failing.
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : signals) {
        SPrevious previous{signal, {}};
        // A signal the process was started to ignore (nohup) stays ignored.
        if (sigaction(signal, nullptr, &previous.action) != 0
            || (previous.action.sa_handler == SIG_IGN && handler != SIG_IGN))
            continue;
        if (sigaction(signal, &action, nullptr) == 0)
            m_previous.push_back(previous);
    }
}

CSignalHandlers::~CSignalHandlers()
{
    for (auto it = m_previous.rbegin(); it != m_previous.rend(); ++it)
        sigaction(it->signal, &it->action, nullptr);
}

} // namespace PlugHost
