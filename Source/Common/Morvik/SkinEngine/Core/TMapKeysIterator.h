#pragma once

#include "framework/foundation/containers/TIConstValueIterator.h"

namespace Morvik {
namespace SkinEngine {

// Iterator over the std::string keys of a map (not owned, unchanged while walked).
template <class M>
class TMapKeysIterator : public virtual Containers::TIConstValueIterator<const char*>
{
public:
    // An iterator over map, at end until First.
    explicit TMapKeysIterator(const M* map) : m_map(map), m_position(map->end()) { }
    // True when there is no current key.
    bool IsAtEnd() override { return m_position == m_map->end(); }
    // Puts the iterator at end.
    void Reset() override { m_position = m_map->end(); }
    // Moves to the first key.
    void First() override { m_position = m_map->begin(); }
    // Moves to the next key.
    void Next() override
    {
        if (m_position != m_map->end())
            ++m_position;
    }
    // The current key.
    const char* Get() override { return m_position->first.c_str(); }

private:
    const M* m_map;
    typename M::const_iterator m_position;
};

} // namespace SkinEngine
} // namespace Morvik
