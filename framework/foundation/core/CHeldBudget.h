#pragma once

#include <atomic>
#include <cstdint>

#include "framework/foundation/core/CLimitNotice.h"

namespace Morvik {
namespace Core {

// What the holders of one kind (kept bitmaps, drawing's buffers, GL contexts)
// may hold together in the process, taken and given back from any thread. A
// take past the limit takes nothing, and the first one after each skin load is
// told on stderr as head, the limit as shown and tail: its holder goes without.
class CHeldBudget
{
public:
    // A budget of limit; shownLimit is the limit as the message gives it.
    CHeldBudget(int64_t limit, const char* head, int64_t shownLimit, const char* tail);
    CHeldBudget(const CHeldBudget&) = delete;
    CHeldBudget& operator=(const CHeldBudget&) = delete;

    // Takes amount; false (nothing taken, told once) when it does not fit what is left.
    bool Take(int64_t amount);
    // Gives back amount taken.
    void Give(int64_t amount);
    // What is taken and not given back.
    int64_t GetHeld() const { return m_held.load(); }

private:
    const int64_t m_limit;
    const char* m_head;
    const int64_t m_shownLimit;
    const char* m_tail;
    std::atomic<int64_t> m_held{0};
    CLimitNotice m_notice{CLimitNotice::ERearm::kEachLoad};
};

} // namespace Core
} // namespace Morvik
