#pragma once
// When the presenter paints the desktop's windows into their X windows again. A paint longer than a frame of the
// display makes the next wait kPaintShare times its length from its start, so that painting takes at most that
// share of the time: a graph of the largest size redrawn every millisecond under a translucent picture took 85 ms
// a paint, back to back, a core's worth. Shorter paints are painted at once, and so is the paint after a press, a
// key, an exposure or a window shown; pointer motion waits its turn.
#include <chrono>
#include <cstdint>

namespace PlugHost {

class CPaintPacer
{
public:
    using CClock = std::chrono::steady_clock;

    // A frame of the display: paints as long as this are not paced.
    static constexpr std::chrono::milliseconds kFrame{16};
    // How many times its length a paced paint is from the next.
    static constexpr int kPaintShare = 3;

    // Whether a paint may start at now.
    bool IsDue(CClock::time_point now) const { return now >= m_due; }
    // Milliseconds from now until a paint may start, rounded up (0 when one may).
    int64_t MsToDue(CClock::time_point now) const;
    // Notes a paint from start to end.
    void Painted(CClock::time_point start, CClock::time_point end);
    // Something a person waits to see answered: the next paint may start at once.
    void NoteEvent() { m_due = CClock::time_point(); }

private:
    CClock::time_point m_due;
};

} // namespace PlugHost
