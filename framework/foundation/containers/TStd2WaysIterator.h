#pragma once

#include "framework/foundation/containers/TI2WaysIterator.h"
#include "framework/foundation/containers/TStdPosition.h"

namespace Morvik {
namespace Containers {

// Two-way iterator over a standard container C with bidirectional positions
// (not owned, unchanged while walked); V turns a stored element into an I.
template <class I, class C, class V>
class TStd2WaysIterator : public virtual TI2WaysIterator<I>
{
public:
    // An iterator over container, at end until First or Last.
    explicit TStd2WaysIterator(C* container) : m_walk(container) { }

    // True when there is no current element.
    bool IsAtEnd() override { return m_walk.IsAtEnd(); }
    // Puts the iterator at end.
    void Reset() override { m_walk.Reset(); }
    // Moves to the first element.
    void First() override { m_walk.First(); }
    // Moves to the following element.
    void Next() override { m_walk.Next(); }
    // Moves to the last element.
    void Last() override { m_walk.Last(); }
    // Moves to the element before; from the first to end.
    void Previous() override { m_walk.Previous(); }
    // The current element.
    const I& Get() const override { return V::Convert(*m_walk.position); }
    // The current element, modifiable.
    I& Get() override { return V::Convert(*m_walk.position); }

private:
    TStdPosition<C, typename C::iterator> m_walk;
};

} // namespace Containers
} // namespace Morvik
