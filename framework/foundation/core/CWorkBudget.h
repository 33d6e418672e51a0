#pragma once

#include <cstdint>

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TThreadBudgetScope.h"

namespace Morvik {
namespace Core {

struct SWorkBudget;

// What one change may set off. A change of a model object runs on through what
// follows it (links, connections, formulas and whatever listens to them), and
// objects can be wired so that one change sets off exponentially many more:
// two links on every edge of a ring of fifty parameters never end. A budget
// opened on a thread counts every listener an event runs inside it; once it is
// spent, the rest of that work is dropped (the listeners are not run) until
// the budget that opened closes. A budget opened inside another shares it.
// The first time a budget is spent after a skin is loaded is reported on stderr,
// naming the load's bound when what the load had left was less.
// Outside a budget nothing is counted.
class CWorkBudget
{
public:
    // Steps one change may set off.
    static constexpr int64_t kMaxChangeSteps = Limits::kModelChangeSteps;
    // Steps of wiring many objects at once (a model's links made or resumed
    // together): each link's first transfer counts against it.
    static constexpr int64_t kMaxBatchSteps = Limits::kModelWiringSteps;

    // Opens a budget of steps on this thread unless one is open.
    explicit CWorkBudget(int64_t steps = kMaxChangeSteps);
    // The same, of what a load has left when that is less (loadStepsLeft: the steps its bound has room for): once
    // spent, it is told as the load's bound, not as a change's.
    CWorkBudget(int64_t steps, int64_t loadStepsLeft);
    // Closes the budget it opened.
    ~CWorkBudget();
    CWorkBudget(const CWorkBudget&) = delete;
    CWorkBudget& operator=(const CWorkBudget&) = delete;

    // Steps taken so far from the budget this one opened (none when it opened none).
    int64_t GetTaken() const;
    // Takes steps from the open budget: false (nothing taken) once they do not
    // fit what is left: the caller drops the work. True outside a budget.
    static bool Take(int64_t steps = 1);
    // Takes refused in this process so far.
    static int64_t GetDroppedWork();
    // The work of evaluating once a formula of that many operations: a unit for
    // every Limits::kFormulaOperationsPerWork of them (none for the few of most
    // formulas); NaN or anything past 2^40 counts as 2^40, more than any budget.
    static int64_t OperationsWork(double operations);

private:
    TThreadBudgetScope<SWorkBudget> m_scope;
};

} // namespace Core
} // namespace Morvik
