#include "framework/foundation/core/CWorkBudget.h"

#include <atomic>
#include <cstdio>

namespace Morvik {
namespace Core {

namespace {

struct SBudget
{
    bool open = false;
    int64_t limit = 0;
    int64_t left = 0;
};

thread_local SBudget t_budget;
std::atomic<int64_t> g_dropped(0);
std::atomic<bool> g_reported(false);

} // namespace

CWorkBudget::CWorkBudget(int64_t steps) : m_opened(!t_budget.open)
{
    if (!m_opened)
        return;
    t_budget.open = true;
    t_budget.limit = steps;
    t_budget.left = steps;
}

CWorkBudget::~CWorkBudget()
{
    if (m_opened)
        t_budget = SBudget();
}

bool CWorkBudget::Take(int64_t steps)
{
    if (!t_budget.open || steps <= 0)
        return true;
    if (steps <= t_budget.left) {
        t_budget.left -= steps;
        return true;
    }
    // Spent: what is left of the change is dropped, not only this step.
    t_budget.left = 0;
    ++g_dropped;
    if (!g_reported.exchange(true))
        std::fprintf(stderr,
            "model: a change sets off more than %lld steps of work (links and what they notify); the rest of it is "
            "dropped\n",
            static_cast<long long>(t_budget.limit));
    return false;
}

int64_t CWorkBudget::GetDroppedWork()
{
    return g_dropped.load();
}

} // namespace Core
} // namespace Morvik
