#include "framework/foundation/core/CRunningHandlers.h"

#include <utility>
#include <vector>

namespace Morvik {
namespace Core {

namespace {
// How many handlers this thread is inside.
thread_local int t_depth = 0;
// What waits for the outermost to return.
thread_local std::vector<std::function<void()>> t_waiting;
} // namespace

CRunningHandlers::CScope::CScope()
{
    ++t_depth;
}

CRunningHandlers::CScope::~CScope()
{
    if (--t_depth > 0)
        return;
    // Out of the list first: a release that hands over more (inside a handler of its own) gets a list of its own.
    std::vector<std::function<void()>> now;
    now.swap(t_waiting);
    for (std::function<void()>& release : now)
        release();
}

bool CRunningHandlers::Any()
{
    return t_depth > 0;
}

void CRunningHandlers::AfterOutermost(std::function<void()> release)
{
    if (!release)
        return;
    if (t_depth > 0)
        t_waiting.push_back(std::move(release));
    else
        release();
}

} // namespace Core
} // namespace Morvik
