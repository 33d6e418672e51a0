#pragma once

namespace Morvik {
namespace Core {

// The notification face of an event that carries an argument of type A.
template <class A>
class TIArgNotify
{
public:
    // Runs the event's listeners with the argument.
    virtual void Notify(A a) = 0;
    // Destroys the event.
    virtual ~TIArgNotify() { }
};

} // namespace Core
} // namespace Morvik
