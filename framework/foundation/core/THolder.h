#pragma once

#include <utility>

namespace Morvik {
namespace Core {

// Embeds one T, built and destroyed with the holder. N only tells holders of
// the same T apart when a class derives from several.
template <class T, int N>
class THolder
{
public:
    // Builds the held object from the arguments.
    template <class... Args>
    explicit THolder(Args&&... args) : m_held(std::forward<Args>(args)...)
    {
    }
    // Destroys the held object.
    virtual ~THolder() { }

    THolder(const THolder&) = delete;
    THolder& operator=(const THolder&) = delete;

    // The held object.
    T& Get() { return m_held; }
    // The held object for reading.
    const T& Get() const { return m_held; }

private:
    T m_held;
};

} // namespace Core
} // namespace Morvik
