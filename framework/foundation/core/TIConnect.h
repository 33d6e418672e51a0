#pragma once

namespace Morvik {
namespace Core {

// An object that can be attached to a source of type T.
template <class T>
class TIConnect
{
public:
    // Attaches the object to the source (null detaches it).
    virtual void Connect(T* source) = 0;
    // Destroys the object.
    virtual ~TIConnect() { }
};

} // namespace Core
} // namespace Morvik
