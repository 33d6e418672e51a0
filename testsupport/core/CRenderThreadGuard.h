#pragma once
// Catches a render that waits: a program linking this guard replaces the allocation, lock, wait and system-call
// functions (malloc and its kin, new and delete, the pthread locks and conditions, semaphores, sleeps, syscall,
// read, write, poll) with ones that note each call a thread makes while it is marked as rendering, then do what
// they did. A test marks the host's render call and asks what was seen after it.
//
// Under a sanitizer, whose runtime replaces the same functions itself, nothing is replaced: IsAvailable says so
// and a test skips.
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
