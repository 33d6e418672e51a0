#pragma once
// Catches a render that waits: a thread marked as rendering has every system call it makes seen, whoever makes it (a
// seccomp filter of that thread alone catches each and the guard makes it again), and a program linking this guard
// replaces the functions that may wait or allocate without a system call (malloc and its kin, new and delete, the
// pthread locks and conditions, semaphores) with ones that note each call a marked thread makes, then do what they
// did. A test marks the host's render call and asks what was seen after it. The filter stays with the thread (and
// the threads it starts) for good: such a thread starts no other program (refused with EPERM).
//
// Under a sanitizer, whose runtime replaces the same functions itself, nothing is replaced nor filtered, and on a
// processor other than x86-64 no filter is made: IsAvailable says so and a test skips.
#include <cstdint>
#include <string>

namespace TestSupport {

class CRenderThreadGuard
{
public:
    // Whether the functions are replaced in this build.
    static bool IsAvailable();
    // Runs render with this thread marked as rendering.
    template <typename Render>
    static void WhileRendering(Render&& render)
    {
        Begin();
        render();
        End();
    }
    // Forgets what was seen.
    static void Clear();
    // How many calls the rendering threads made since the last Clear.
    static int64_t GetCount();
    // The first calls seen, one a line (the function and where it was called from), empty when none.
    static std::string Describe();

private:
    static void Begin();
    static void End();
};

} // namespace TestSupport
