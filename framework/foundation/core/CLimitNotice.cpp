#include "framework/foundation/core/CLimitNotice.h"

#include <cstdio>

#include "framework/foundation/core/IMessageLog.h"

namespace Morvik {
namespace Core {

namespace {
// The skin loads begun, counted from the first round.
std::atomic<uint64_t> g_loads(1);
} // namespace

void CLimitNotice::BeginLoad()
{
    ++g_loads;
}

uint64_t CLimitNotice::Round() const
{
    return m_eachLoad ? g_loads.load() : 1;
}

bool CLimitNotice::Claim()
{
    const uint64_t round = Round();
    uint64_t told = m_toldIn.load();
    while (told != round)
        if (m_toldIn.compare_exchange_weak(told, round))
            return true;
    return false;
}

std::string CLimitNotice::Compose(const char* head, long long limit, const char* tail)
{
    return std::string(head) + std::to_string(limit) + tail;
}

void CLimitNotice::Tell(const std::string& text, IMessageLog* log)
{
    if (log)
        log->AddMessage(IMessageLog::kError, text.c_str(), 0);
    else
        std::fprintf(stderr, "%s\n", text.c_str());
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
