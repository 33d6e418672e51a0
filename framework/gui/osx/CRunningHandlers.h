#pragma once

#include <functional>

namespace Morvik {
namespace GUI {

// The GUI's own handlers this thread is running, one inside another: a widget's native event and a call the GUI
// posted to an invoker (an action that runs after the event that set it off). The modal runs a person starts (a
// menu, a dialog, a message box, a file panel) wait inside one. A teardown meanwhile (the host closing or
// detaching the editor, a state read loading another skin) must not free what a handler on the stack still uses:
// it hands the freeing over, and it happens once the outermost handler returned.
class CRunningHandlers
{
public:
    // One handler on this thread for the scope's life; the outermost does what was handed over as it ends.
    class CScope
    {
    public:
        CScope();
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    // Whether a handler is on this thread's stack.
    static bool Any();
    // Runs release once none is (now when none is), in the order handed over.
    static void AfterOutermost(std::function<void()> release);
};

} // namespace GUI
} // namespace Morvik
