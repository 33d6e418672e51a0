#pragma once

#include "framework/foundation/core/IDestroy.h"

namespace Morvik {
namespace CoreUtilities {

// Lets an owner that keeps IDestroy objects own any T: deletes the T it holds.
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy
{
public:
    // Takes ownership of object (may be null).
    explicit TDestroyAdapter(T* object) : m_object(object) { }
    // Deletes the object through its own destructor.
    ~TDestroyAdapter() override { delete m_object; }

    TDestroyAdapter(const TDestroyAdapter&) = delete;
    TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;

    // The held object.
    T* Get() const { return m_object; }

private:
    T* m_object;
};

} // namespace CoreUtilities
} // namespace Morvik
