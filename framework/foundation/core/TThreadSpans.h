#pragma once

namespace Morvik {
namespace Core {

// Spans of one kind (Kind names it) on this thread, one inside another: whether the thread is inside one.
template <class Kind>
class TThreadSpans
{
public:
    // A span for the scope's life.
    class CScope
    {
    public:
        CScope() { ++Depth(); }
        ~CScope() { --Depth(); }
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    // Whether this thread is inside a span.
    static bool Any() { return Depth() > 0; }

private:
    // How many spans this thread is inside.
    static int& Depth()
    {
        static thread_local int depth = 0;
        return depth;
    }
};

} // namespace Core
} // namespace Morvik
