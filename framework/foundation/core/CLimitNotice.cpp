/*
 * Puts out a limit's message once per arming: TellOnce goes on to Tell only when Claim succeeds.
 * The claim is kept in m_told or, for kEachLoad, in the current CLoadRound under the notice's id.
 * Text told without a log also reaches the thread's innermost CHeard, found through t_heard and
 * chained by m_outer.
 */
#include "framework/foundation/core/CLimitNotice.h"

#include <cstdio>

#include "framework/foundation/core/CLoadRound.h"
#include "framework/foundation/core/IMessageLog.h"

namespace Morvik {
namespace Core {

namespace {
// The ids given to notices so far.
std::atomic<uint64_t> g_ids(0);
// The innermost CHeard of the thread.
thread_local CLimitNotice::CHeard* t_heard = nullptr;
} // namespace

CLimitNotice::CHeard::CHeard() : m_outer(t_heard)
{
    t_heard = this;
}

CLimitNotice::CHeard::~CHeard()
{
    // Scopes on a thread must end in reverse order of creation, or t_heard would be left pointing
    // at a destroyed one.
    t_heard = m_outer;
}

CLimitNotice::CLimitNotice(ERearm rearm) : m_eachLoad(rearm == ERearm::kEachLoad), m_id(++g_ids)
{
}

bool CLimitNotice::Claim()
{
    if (m_eachLoad)
        return CLoadRound::ClaimInCurrent(m_id.load());
    // exchange returns the old value, so of threads racing here just one gets true.
    return !m_told.exchange(true);
}

bool CLimitNotice::IsTold() const
{
    return m_eachLoad ? CLoadRound::IsClaimedInCurrent(m_id.load()) : m_told.load();
}

void CLimitNotice::Rearm()
{
    m_id.store(++g_ids);
    m_told.store(false);
}

std::string CLimitNotice::Compose(const char* head, long long limit, const char* tail)
{
    return std::string(head) + std::to_string(limit) + tail;
}

void CLimitNotice::Tell(const std::string& text, IMessageLog* log)
{
    if (log)
        log->AddMessage(IMessageLog::kError, text.c_str(), 0);
    else {
        std::fprintf(stderr, "%s\n", text.c_str());
        if (t_heard) {
            if (!t_heard->m_text.empty())
                t_heard->m_text += '\n';
            t_heard->m_text += text;
        }
    }
}

bool CLimitNotice::TellOnce(const std::string& text, IMessageLog* log)
{
    if (!Claim())
        return false;
    Tell(text, log);
    return true;
}

} // namespace Core
} // namespace Morvik
