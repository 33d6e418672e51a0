/*
 * Counts shared use in one atomic, so concurrent takes cannot together pass the limit; each
 * successful Take needs a matching Give.
 */
#include "framework/foundation/core/CHeldBudget.h"

namespace Morvik {
namespace Core {

CHeldBudget::CHeldBudget(int64_t limit, const char* head, int64_t shownLimit, const char* tail)
    : m_limit(limit), m_head(head), m_shownLimit(shownLimit), m_tail(tail)
{
}

bool CHeldBudget::Take(int64_t amount)
{
    if (amount <= 0)
        return true;
    int64_t held = m_held.load();
    do {
        // With limit 100 and 70 held, 40 exceeds the remaining 30. A failed exchange reloads held,
        // so the fit is tested again.
        if (amount > m_limit - held) {
            if (m_notice.Claim())
                CLimitNotice::Tell(CLimitNotice::Compose(m_head, m_shownLimit, m_tail), nullptr);
            return false;
        }
    } while (!m_held.compare_exchange_weak(held, held + amount));
    return true;
}

void CHeldBudget::Give(int64_t amount)
{
    if (amount > 0)
        m_held -= amount;
}

} // namespace Core
} // namespace Morvik
