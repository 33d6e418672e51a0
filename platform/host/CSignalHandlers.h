#pragma once
// One handler for some signals, installed for a scope: the actions before it
// come back whatever way the scope ends (an exception included).
#include <csignal>
#include <initializer_list>
#include <vector>

namespace PlugHost {

class CSignalHandlers
{
public:
    // Each signal runs handler (or is ignored, for SIG_IGN) from now on; one the process ignores stays ignored.
    CSignalHandlers(std::initializer_list<int> signals, void (*handler)(int));
    // The actions before come back, in reverse order (unless kept).
    ~CSignalHandlers();
    // The handlers stay for the rest of the process: nothing comes back.
    void Keep() { m_previous.clear(); }
    CSignalHandlers(const CSignalHandlers&) = delete;
    CSignalHandlers& operator=(const CSignalHandlers&) = delete;

private:
    struct SPrevious
    {
        int signal;
        struct sigaction action;
    };
    std::vector<SPrevious> m_previous;
};

} // namespace PlugHost
