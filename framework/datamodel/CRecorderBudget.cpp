/*
 * Shares a fixed number of bytes among histories: Take shrinks a request until it fits and charges
 * it, Give refunds it. The caller keeps its charge in held and passes that same counter to Give.
 */
#include "framework/datamodel/CRecorderBudget.h"

#include <atomic>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
std::atomic<int64_t> g_shortened(0);
Core::CLimitNotice g_shortenedNotice(Core::CLimitNotice::ERearm::kEachLoad);
} // namespace

CRecorderBudget::CRecorderBudget(int64_t bytes) : m_limit(bytes), m_left(bytes)
{
}

uint32_t CRecorderBudget::Take(uint32_t ring, int64_t pointBytes, int64_t& held, int64_t fixedBytes)
{
    uint32_t kept = ring;
    // With 5000 bytes left, 1024 points of 8 bytes need 8192, so 512 points are kept and 4096
    // bytes charged.
    while (kept >= 2 && int64_t(kept) * pointBytes + fixedBytes > m_left)
        kept /= 2;
    if (kept < 2)
        kept = 0;
    // A request below two points yields 0 without counting as shortened.
    if (kept != ring && ring >= 2) {
        ++g_shortened;
        if (g_shortenedNotice.Claim())
            Core::CLimitNotice::Tell(
                Core::CLimitNotice::Compose("model: the recorders over time of a model hold more than ", m_limit,
                    " bytes together; a history is kept shorter than asked"),
                nullptr);
    }
    const int64_t bytes = kept ? int64_t(kept) * pointBytes + fixedBytes : 0;
    m_left -= bytes;
    held += bytes;
    return kept;
}

void CRecorderBudget::Give(int64_t& held)
{
    m_left += held;
    // Cleared so that a second call refunds nothing.
    held = 0;
}

int64_t CRecorderBudget::GetShortenedHistories()
{
    return g_shortened.load();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
