#pragma once

#include "framework/foundation/core/CStopCheck.h"

namespace Morvik {
namespace Core {

// A phase of work a stop may end, told to the stop check's watcher as it begins and as it ends (the scope's end).
class CStopPhase
{
public:
    CStopPhase(const CStopCheck& stop, EStopPhase phase) : m_stop(stop), m_phase(phase)
    {
        m_stop.TellPhase(m_phase, true);
    }
    ~CStopPhase() { m_stop.TellPhase(m_phase, false); }
    CStopPhase(const CStopPhase&) = delete;
    CStopPhase& operator=(const CStopPhase&) = delete;

private:
    const CStopCheck m_stop;
    const EStopPhase m_phase;
};

} // namespace Core
} // namespace Morvik
