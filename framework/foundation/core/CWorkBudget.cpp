#include "framework/foundation/core/CWorkBudget.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace Core {

struct SWorkBudget
{
    bool open = false;
    int64_t limit = 0;
    int64_t left = 0;
};

namespace {

using Scope = TThreadBudgetScope<SWorkBudget>;

std::atomic<int64_t> g_dropped(0);
CLimitNotice g_spent(CLimitNotice::ERearm::kEachLoad);

} // namespace

CWorkBudget::CWorkBudget(int64_t steps)
{
    if (!m_scope.IsOpener())
        return;
    SWorkBudget& budget = Scope::Get();
    budget.limit = steps;
    budget.left = steps;
}

CWorkBudget::~CWorkBudget() = default;

int64_t CWorkBudget::GetTaken() const
{
    if (!m_scope.IsOpener())
        return 0;
    const SWorkBudget& budget = Scope::Get();
    return budget.limit - budget.left;
}

bool CWorkBudget::Take(int64_t steps)
{
    SWorkBudget& budget = Scope::Get();
    if (!budget.open || steps <= 0)
        return true;
    if (steps <= budget.left) {
        budget.left -= steps;
        return true;
    }
    // Spent: what is left of the change is dropped, not only this step.
    budget.left = 0;
    ++g_dropped;
    if (g_spent.Claim())
        CLimitNotice::Tell(CLimitNotice::Compose("model: a change sets off more than ", budget.limit,
                               " steps of work (links and what they notify); the rest of it is dropped"),
            nullptr);
    return false;
}

int64_t CWorkBudget::OperationsWork(double operations)
{
    const double most = double(int64_t(1) << 40);
    const double work = std::floor(operations / double(Limits::kFormulaOperationsPerWork));
    return work >= 0.0 ? int64_t(std::min(work, most)) : int64_t(most);
}

int64_t CWorkBudget::GetDroppedWork()
{
    return g_dropped.load();
}

} // namespace Core
} // namespace Morvik
