#include "framework/foundation/core/CWorkBudget.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace Core {

struct SWorkBudget
{
    bool open = false;
    int64_t limit = 0;
    int64_t left = 0;
    // Whether limit is what a load had left, less than the budget's own.
    bool loadLeft = false;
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

CWorkBudget::CWorkBudget(int64_t steps, int64_t loadStepsLeft) : CWorkBudget(std::min(steps, loadStepsLeft))
{
    if (m_scope.IsOpener())
        Scope::Get().loadLeft = loadStepsLeft < steps;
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
    if (!g_spent.Claim())
        return false;
    // A budget cut to what its load had left was spent by the load's bound, not by a change's.
    const std::string told = budget.loadLeft
        ? "model: a change sets off more steps of work (links and what they notify) than the load has left for "
          "them within its bound of "
            + std::to_string(Limits::kLoadNanoseconds) + " ns of one core's work (" + std::to_string(budget.limit)
            + " steps); the rest of it is dropped"
        : CLimitNotice::Compose("model: a change sets off more than ", budget.limit,
            " steps of work (links and what they notify); the rest of it is dropped");
    CLimitNotice::Tell(told, nullptr);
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
