#pragma once

#include <functional>

namespace Morvik {
namespace GUI {

// What this thread is running of the GUI's own: a widget's native event and the modal runs (menus, dialogs,
// message boxes, file panels), one inside another. A teardown meanwhile (the host closing or detaching the editor,
// a state read loading another skin) must not free what a handler on the stack still uses: it hands the freeing
// over, and it happens once the outermost of them returned.
class CRunningHandlers
{
public:
    // One handler or run on this thread for the scope's life; the last to end does what was handed over.
    class CScope
    {
    public:
        CScope();
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    // Whether a handler or a modal run is on this thread's stack.
    static bool Any();
    // Runs release once none is (now when none is), in the order handed over.
    static void AfterOutermost(std::function<void()> release);
};

} // namespace GUI
} // namespace Morvik
