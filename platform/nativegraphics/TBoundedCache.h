#pragma once
// A cache of counted native objects that keeps the most recently used ones up
// to a fixed number: what a skin asks for (fonts of any size, cursors) cannot
// pile up for the life of the process.
#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace Platform {

// How many of a kind of native object the caches keep: far more than a skin
// shows at once, few enough that large fonts do not pile up.
constexpr size_t kNativeObjectsKept = 64;

// Each value holds one reference of the cache's, dropped with ReleaseValue
// when the value is replaced, pushed out or cleared.
template <class Key, class Value, void (*ReleaseValue)(Value), class Hash = std::hash<Key>,
    class Equals = std::equal_to<Key>>
class TBoundedCache
{
public:
    // An empty cache keeping at most capacity values (at least one).
    explicit TBoundedCache(size_t capacity) : m_capacity(capacity > 0 ? capacity : 1) { }
    ~TBoundedCache() { Clear(); }
    TBoundedCache(const TBoundedCache&) = delete;
    TBoundedCache& operator=(const TBoundedCache&) = delete;

    // The value of the key, now the most recently used, or null; the cache keeps its reference.
    Value* Find(const Key& key)
    {
        const auto found = m_index.find(key);
        if (found == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, found->second);
        return &found->second->second;
    }

    // Keeps the value (taking over one reference) under the key as the most recently used; the
    // least recently used value goes when the cache is full.
    void Insert(const Key& key, Value value)
    {
        const auto found = m_index.find(key);
        if (found != m_index.end()) {
            ReleaseValue(found->second->second);
            found->second->second = value;
            m_order.splice(m_order.begin(), m_order, found->second);
            return;
        }
        m_order.emplace_front(key, value);
        m_index.emplace(key, m_order.begin());
        if (m_order.size() > m_capacity) {
            const Value oldest = m_order.back().second;
            m_index.erase(m_order.back().first);
            m_order.pop_back();
            ReleaseValue(oldest);
        }
    }

    // The number of values kept.
    size_t GetCount() const { return m_order.size(); }

    // The most values kept.
    size_t GetCapacity() const { return m_capacity; }

    // Drops every value.
    void Clear()
    {
        m_index.clear();
        while (!m_order.empty()) {
            const Value value = m_order.back().second;
            m_order.pop_back();
            ReleaseValue(value);
        }
    }

private:
    using COrder = std::list<std::pair<Key, Value>>;

    size_t m_capacity;
    // Most recently used first.
    COrder m_order;
    std::unordered_map<Key, typename COrder::iterator, Hash, Equals> m_index;
};

} // namespace Platform
