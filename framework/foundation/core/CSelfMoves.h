#pragma once

namespace Morvik {
namespace Core {

// The spans in which a model moves by itself on this thread: a skin loading, a state applied (its links resuming),
// the glides, animations and recorders it started that way ticking. What changes inside one is the model's own
// move; what changes outside (a person's gesture, the host, MIDI, and whatever a link passes on from them) is
// somebody's act, which a session writes as shown.
class CSelfMoves
{
public:
    // The model moves by itself for the scope's life.
    class CScope
    {
    public:
        CScope();
        ~CScope();
        CScope(const CScope&) = delete;
        CScope& operator=(const CScope&) = delete;
    };

    // Whether this thread is inside a scope.
    static bool Any();
};

} // namespace Core
} // namespace Morvik
