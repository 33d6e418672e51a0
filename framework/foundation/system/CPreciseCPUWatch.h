#pragma once

#include <cstdint>

#include "platform/clock/MonotonicClock.h"

namespace Morvik {
namespace System {

// A stopwatch over the platform's absolute clock, in clock ticks.
class CPreciseCPUWatch
{
public:
    // Stopped and reading zero; reads the clock's scale.
    CPreciseCPUWatch();
    // Destroys the watch.
    virtual ~CPreciseCPUWatch() { }

    // Starts counting from now.
    void Start()
    {
        m_running = true;
        m_start = Now();
    }
    // Stops the watch at zero.
    void Reset()
    {
        m_start = m_stop = Now();
        m_running = false;
    }
    // Ticks since the start (to the stop when stopped).
    uint64_t GetElapsedTicks() const { return (m_running ? Now() : m_stop) - m_start; }
    // The elapsed time in milliseconds.
    double GetElapsedMilliseconds() const { return MillisecondsFromTicks(GetElapsedTicks()); }
    // Converts milliseconds into clock ticks (negative gives 0).
    uint64_t TicksFromMilliseconds(double milliseconds) const;
    // Converts clock ticks into milliseconds.
    double MillisecondsFromTicks(uint64_t ticks) const;

private:
    static uint64_t Now() { return Platform::MonotonicNanoseconds(); }

    uint64_t m_start;
    uint64_t m_stop;
    bool m_running;
    uint32_t m_numerator;
    uint32_t m_denominator;
};

} // namespace System
} // namespace Morvik
