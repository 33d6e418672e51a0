#pragma once

#include <functional>

namespace Morvik {
namespace Core {

// The handlers this thread is running, one inside another: whatever dispatches into code that may free what it
// runs in (a widget's native event, a posted call, a timer's tick, a state applied to a model) enters a scope for
// its span. The modal runs a person starts (a menu, a dialog, a message box, a file panel) wait inside one. A
// teardown meanwhile (a collection item removed by its own value, the host closing or detaching the editor, a state
// read loading another skin) must not free what a handler on the stack still uses: it hands the freeing over, and
// it happens once the outermost handler returned.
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

} // namespace Core
} // namespace Morvik
