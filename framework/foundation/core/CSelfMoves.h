#pragma once

#include "framework/foundation/core/TThreadSpans.h"

namespace Morvik {
namespace Core {

// The spans in which a model moves by itself on this thread: a skin loading, a state applied (its links resuming),
// the glides, animations and recorders it started that way ticking. What changes inside one is the model's own
// move; what changes outside (a person's gesture, the host, MIDI, and whatever a link passes on from them) is
// somebody's act, which a session writes as shown.
class CSelfMoves : public TThreadSpans<CSelfMoves>
{
};

} // namespace Core
} // namespace Morvik
