#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <cstddef>

namespace Morvik {
namespace Core {

// A stop asked as a reading moves through its text: once a piece of bytes has been read since it was last asked,
// so that one long step (a node, a tag) is no step at all for the stop. Once it answers yes it is not asked again.
class CPieceStop
{
public:
    CPieceStop(const CStopCheck& stop, size_t pieceBytes) : m_stop(stop), m_pieceBytes(pieceBytes), m_next(pieceBytes)
    {
    }

    // At position of the reading: asks the stop when the reading passed a piece since; whether it answered yes.
    bool IsAskedAt(size_t position)
    {
        if (position >= m_next && !m_asked) {
            m_next = position + m_pieceBytes;
            m_asked = m_stop.IsAsked();
        }
        return m_asked;
    }
    // Whether the stop answered yes.
    bool WasAsked() const { return m_asked; }
    // The position from which IsAskedAt asks again: a reading may step to it without asking.
    size_t NextAskAt() const { return m_next; }

private:
    const CStopCheck m_stop;
    const size_t m_pieceBytes;
    size_t m_next;
    bool m_asked = false;
};

} // namespace Core
} // namespace Morvik
