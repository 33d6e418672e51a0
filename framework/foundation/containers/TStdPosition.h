#pragma once

namespace Morvik {
namespace Containers {

// A container (not owned) and a position in it, where the container's end
// means "at end": the walking shared by the standard-container iterators.
template <class C, class Position>
struct TStdPosition
{
    TStdPosition(C* c) : container(c), position(c->end()) { }

    bool IsAtEnd() const { return position == container->end(); }
    void Reset() { position = container->end(); }
    void First() { position = container->begin(); }
    void Next()
    {
        if (position != container->end())
            ++position;
    }
    void Last()
    {
        position = container->end();
        if (position != container->begin())
            --position;
    }
    void Previous()
    {
        if (position == container->end())
            return;
        if (position == container->begin())
            position = container->end();
        else
            --position;
    }

    C* container;
    Position position;
};

} // namespace Containers
} // namespace Morvik
