#pragma once

namespace Morvik {
namespace Core {

// Opens a budget on its thread unless one is open there: a budget opened
// inside another shares it, and the scope that opened it closes it, leaving
// the thread's state as new. TState holds the budget's counts and a bool open.
template <class TState>
class TThreadBudgetScope
{
public:
    TThreadBudgetScope() : m_opened(!s_state.open) { s_state.open = true; }
    ~TThreadBudgetScope()
    {
        if (m_opened)
            s_state = TState();
    }
    TThreadBudgetScope(const TThreadBudgetScope&) = delete;
    TThreadBudgetScope& operator=(const TThreadBudgetScope&) = delete;

    // Whether this scope opened the budget: only the opener sets its counts.
    bool IsOpener() const { return m_opened; }
    // The budget of this thread (not open outside every scope).
    static TState& Get() { return s_state; }

private:
    static thread_local TState s_state;
    bool m_opened;
};

template <class TState>
thread_local TState TThreadBudgetScope<TState>::s_state;

} // namespace Core
} // namespace Morvik
