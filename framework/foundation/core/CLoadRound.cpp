#include "framework/foundation/core/CLoadRound.h"

#include <utility>

namespace Morvik {
namespace Core {

namespace {

// The round begun last, for work outside every round.
struct SLastRound
{
    std::mutex mutex;
    std::shared_ptr<CLoadRound> round = std::make_shared<CLoadRound>();
};

// Never destroyed: a limit reached while the process ends still finds it.
SLastRound& Last()
{
    static SLastRound* last = new SLastRound;
    return *last;
}

// The round of the innermost scope on this thread.
thread_local const std::shared_ptr<CLoadRound>* t_entered = nullptr;

} // namespace

std::shared_ptr<CLoadRound> CLoadRound::Begin()
{
    auto round = std::make_shared<CLoadRound>();
    SLastRound& last = Last();
    const std::lock_guard<std::mutex> lock(last.mutex);
    last.round = round;
    return round;
}

std::shared_ptr<CLoadRound> CLoadRound::Entered()
{
    return t_entered ? *t_entered : nullptr;
}

std::shared_ptr<CLoadRound> CLoadRound::Current()
{
    if (t_entered)
        return *t_entered;
    SLastRound& last = Last();
    const std::lock_guard<std::mutex> lock(last.mutex);
    return last.round;
}

bool CLoadRound::ClaimInCurrent(uint64_t notice)
{
    const std::shared_ptr<CLoadRound> round = Current();
    const std::lock_guard<std::mutex> lock(round->m_mutex);
    return round->m_claimed.insert(notice).second;
}

bool CLoadRound::IsClaimedInCurrent(uint64_t notice)
{
    const std::shared_ptr<CLoadRound> round = Current();
    const std::lock_guard<std::mutex> lock(round->m_mutex);
    return round->m_claimed.count(notice) != 0;
}

CLoadRound::CScope::CScope(std::shared_ptr<CLoadRound> round) : m_round(std::move(round)), m_outer(t_entered)
{
    if (m_round)
        t_entered = &m_round;
}

CLoadRound::CScope::~CScope()
{
    t_entered = m_outer;
}

} // namespace Core
} // namespace Morvik
