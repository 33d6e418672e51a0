#include "framework/gui/osx/CRunningHandlers.h"

#include <utility>
#include <vector>

namespace Morvik {
namespace GUI {

namespace {
// How many handlers and runs this thread is inside.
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
    // A release may hand over more (a widget whose destructor ends a run of its own): it runs in this pass too.
    while (!t_waiting.empty()) {
        std::vector<std::function<void()>> now;
        now.swap(t_waiting);
        for (std::function<void()>& release : now)
            release();
    }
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

} // namespace GUI
} // namespace Morvik
