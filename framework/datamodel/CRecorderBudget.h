#pragma once

#include <cstdint>

#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// What the recorders over time of one model hold together. A recorder's
// history is sized by its skin (its duration over its period): three hundred
// of the largest took 2.5 GB. A recorder takes the bytes of its ring from the
// budget of its model and gives them back when it is resized or goes; a ring
// that does not fit what is left is halved until it does (the older part of
// the history is what is not kept). The first history shortened after a skin
// is loaded is reported on stderr.
class CRecorderBudget
{
public:
    // Bytes the recorders of one model hold.
    static constexpr int64_t kMaxBytes = Limits::kModelRecorderBytes;

    explicit CRecorderBudget(int64_t bytes = kMaxBytes);

    // The ring to make for a history that asks for ring points (a power of
    // two) of pointBytes each and fixedBytes besides: ring, or the largest
    // power of two below it whose bytes fit what is left (0, taking nothing,
    // when not even two points do). Takes its bytes and adds them to held.
    uint32_t Take(uint32_t ring, int64_t pointBytes, int64_t& held, int64_t fixedBytes = 0);
    // Gives back held bytes and clears held.
    void Give(int64_t& held);
    // The bytes taken and not given back.
    int64_t GetHeld() const { return m_limit - m_left; }
    // Histories shortened in this process so far.
    static int64_t GetShortenedHistories();

private:
    int64_t m_limit;
    int64_t m_left;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
