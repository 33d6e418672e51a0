#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <new>

namespace Morvik {
namespace Core {

// The listener list behind the event providers: listeners in insertion order,
// each with a busy flag so a re-entrant notification skips a listener that is
// still running. Removal during a walk only marks the entry and frees it once
// no walk stands on the list any more, so a listener may remove itself or any
// other listener (or add new ones) while it runs.
//
// Every widget holds a score of events and most of them never get a listener:
// the list is one pointer, and the entries live in one block made with the
// first listener and freed with the last. The block is laid out for the smallest
// power of two of entries that fits them, so its size need not be kept; after
// removals its memory may be larger than that layout, until the list grows.
//
// A long list (64 entries of room or more: an event many widgets share) would
// make tearing its listeners down quadratic, so its block also holds a hash
// index from listener to its entries and the number of removed entries, and
// is compacted only once removed entries outnumber live ones; the index is
// rebuilt whenever entries move. Short lists stay as small as they were.
//
// Most of those events get exactly one listener, inside the widget itself: a lone
// listener is kept in the pointer (tagged in its low bit, listeners being aligned
// objects) and gets a block only with a second listener or a walk.
template <class L>
class TListenerList
{
public:
    // One registration of a listener (not owned).
    struct CItem
    {
        L* listener;
        bool busy;
        bool removed;
    };

    TListenerList() = default;
    ~TListenerList()
    {
        if (!HasSingle())
            ::operator delete(m_block);
    }
    TListenerList(const TListenerList&) = delete;
    TListenerList& operator=(const TListenerList&) = delete;

    // Appends a listener; a null listener is ignored.
    void Add(L* listener)
    {
        if (!listener)
            return;
        if (!m_block) {
            m_block = reinterpret_cast<CBlock*>(reinterpret_cast<uintptr_t>(listener) | kSingle);
            return;
        }
        if (HasSingle()) {
            PromoteSingle(2);
            m_block->Items()[1] = CItem{listener, false, false};
            m_block->count = 2;
            return;
        }
        if (m_block->count == Capacity(m_block->count))
            Grow();
        const uint32_t index = m_block->count++;
        m_block->Items()[index] = CItem{listener, false, false};
        if (Indexed(Capacity(m_block->count)))
            Enter(index, Capacity(m_block->count));
    }

    // Removes every entry of the listener.
    void Remove(L* listener)
    {
        if (!m_block)
            return;
        if (HasSingle()) {
            if (Single() == listener)
                m_block = nullptr;
            return;
        }
        CItem* items = m_block->Items();
        const uint32_t capacity = Capacity(m_block->count);
        if (Indexed(capacity)) {
            // Every entry of the listener lies in the run of slots from its hash to the next empty one.
            uint32_t* slots = Slots(capacity);
            const uint32_t mask = 2 * capacity - 1;
            for (uint32_t s = Hash(listener) & mask; slots[s] != kEmpty; s = (s + 1) & mask) {
                CItem& item = items[slots[s]];
                if (!item.removed && item.listener == listener) {
                    item.removed = true;
                    ++Removed(capacity);
                }
            }
        } else {
            for (uint32_t i = 0; i < m_block->count; ++i) {
                if (!items[i].removed && items[i].listener == listener)
                    items[i].removed = true;
            }
        }
        if (m_block->walks == 0)
            CompactIfDue();
    }

    // True when no listener is registered; entries removed during a walk count until it ends.
    bool IsEmpty() const { return m_block == nullptr; }

    // Calls call(listener) for every entry that is neither busy nor removed,
    // in order, including entries appended during the walk.
    template <class F>
    void Walk(F call)
    {
        if (!m_block)
            return;
        // Listeners may add or remove listeners while they run: the walk needs the entry flags.
        if (HasSingle())
            PromoteSingle(1);
        CWalkGuard walk(*this);
        // The block may move while a listener runs (one added): entries are reached by index.
        for (uint32_t i = 0; i < m_block->count; ++i) {
            CItem& item = m_block->Items()[i];
            if (item.busy || item.removed)
                continue;
            CBusyGuard busy(*this, i);
            call(item.listener);
        }
    }

private:
    // The entries and the number of walks over them.
    struct CBlock
    {
        uint32_t count;
        int32_t walks;
        CItem* Items() { return reinterpret_cast<CItem*>(this + 1); }
    };
    static_assert(sizeof(CBlock) % alignof(CItem) == 0, "the entries follow the block aligned");

    // Counts a walk in progress; the last walk to leave frees removed entries.
    struct CWalkGuard
    {
        explicit CWalkGuard(TListenerList& list) : list(list) { ++list.m_block->walks; }
        ~CWalkGuard()
        {
            if (--list.m_block->walks == 0)
                list.CompactIfDue();
        }
        TListenerList& list;
    };

    // Marks an entry busy while its listener runs, also when it throws.
    struct CBusyGuard
    {
        CBusyGuard(TListenerList& list, uint32_t index) : list(list), index(index)
        {
            list.m_block->Items()[index].busy = true;
        }
        ~CBusyGuard() { list.m_block->Items()[index].busy = false; }
        TListenerList& list;
        uint32_t index;
    };

    // The tag of a lone listener kept in m_block.
    static constexpr uintptr_t kSingle = 1;
    static_assert(alignof(L) > 1, "a listener's low address bit is free for the tag");

    bool HasSingle() const { return (reinterpret_cast<uintptr_t>(m_block) & kSingle) != 0; }
    L* Single() const { return reinterpret_cast<L*>(reinterpret_cast<uintptr_t>(m_block) & ~kSingle); }

    // Blocks with room for this many entries or more carry an index.
    static constexpr uint32_t kIndexedFrom = 64;
    // An index slot that names no entry.
    static constexpr uint32_t kEmpty = 0xffffffffu;

    // The entries a block of count entries has room for: the smallest power of two not below count.
    // Every change of a list asks, so it takes no loop over the bits.
    static uint32_t Capacity(uint32_t count) { return count <= 1 ? 1 : uint32_t(1) << (32 - __builtin_clz(count - 1)); }

    static bool Indexed(uint32_t capacity) { return capacity >= kIndexedFrom; }

    // The bytes of a block with room for capacity entries: an indexed one adds the count of
    // removed entries and twice as many slots as entries, so a probe always meets an empty one.
    static size_t Bytes(uint32_t capacity)
    {
        size_t bytes = sizeof(CBlock) + capacity * sizeof(CItem);
        if (Indexed(capacity))
            bytes += (1 + 2 * size_t(capacity)) * sizeof(uint32_t);
        return bytes;
    }

    static uint32_t Hash(const L* listener)
    {
        const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(listener)) * 0x9E3779B97F4A7C15ull;
        return uint32_t(mixed >> 32);
    }

    // The removed entries and the index of an indexed block, behind its entries.
    uint32_t& Removed(uint32_t capacity) { return *reinterpret_cast<uint32_t*>(m_block->Items() + capacity); }
    uint32_t* Slots(uint32_t capacity) { return &Removed(capacity) + 1; }

    // Puts the entry at index into the index.
    void Enter(uint32_t index, uint32_t capacity)
    {
        uint32_t* slots = Slots(capacity);
        const uint32_t mask = 2 * capacity - 1;
        uint32_t s = Hash(m_block->Items()[index].listener) & mask;
        while (slots[s] != kEmpty)
            s = (s + 1) & mask;
        slots[s] = index;
    }

    // Indexes the live entries of an indexed block anew and counts the removed ones.
    void Reindex(uint32_t capacity)
    {
        uint32_t* slots = Slots(capacity);
        std::fill(slots, slots + 2 * size_t(capacity), kEmpty);
        uint32_t live = 0;
        for (uint32_t i = 0; i < m_block->count; ++i) {
            if (!m_block->Items()[i].removed) {
                Enter(i, capacity);
                ++live;
            }
        }
        Removed(capacity) = m_block->count - live;
    }

    // A block for capacity entries with the count entries and the walk state of the current one.
    void MoveTo(uint32_t capacity, uint32_t count)
    {
        auto* moved = static_cast<CBlock*>(::operator new(Bytes(capacity)));
        if (m_block) {
            *moved = *m_block;
            std::memcpy(moved->Items(), m_block->Items(), count * sizeof(CItem));
            ::operator delete(m_block);
        } else {
            *moved = CBlock{0, 0};
        }
        moved->count = count;
        m_block = moved;
        if (Indexed(capacity))
            Reindex(capacity);
    }

    // Moves the lone listener into a block with room for capacity entries, as its first.
    void PromoteSingle(uint32_t capacity)
    {
        L* single = Single();
        m_block = nullptr;
        MoveTo(capacity, 0);
        m_block->Items()[0] = CItem{single, false, false};
        m_block->count = 1;
    }

    // Room for one more entry in a full block: twice the entries.
    void Grow() { MoveTo(m_block->count * 2, m_block->count); }

    // Outside walks: a short list drops its removed entries at once, a long one once they
    // outnumber the live ones, which keeps tearing it down linear.
    void CompactIfDue()
    {
        const uint32_t capacity = Capacity(m_block->count);
        if (!Indexed(capacity) || 2 * Removed(capacity) > m_block->count)
            Compact();
    }

    // Drops the removed entries, and the block with the last one. A block left with half its
    // entries or fewer is laid out anew for the smaller count in its own memory: the list of an
    // event that thousands of widgets leave at once (a skin closing) then takes no allocation
    // per halving, and the memory goes back when the list empties or grows out of it.
    void Compact()
    {
        CItem* items = m_block->Items();
        const uint32_t count = m_block->count;
        uint32_t kept = 0;
        for (uint32_t i = 0; i < count; ++i) {
            if (!items[i].removed)
                items[kept++] = items[i];
        }
        if (kept == count)
            return;
        if (kept == 0) {
            ::operator delete(m_block);
            m_block = nullptr;
            return;
        }
        m_block->count = kept;
        // A long list is compacted with fewer than half its entries live, so its layout
        // always shrinks and is indexed anew.
        if (Indexed(Capacity(kept)))
            Reindex(Capacity(kept));
    }

    // The block of entries, a lone listener tagged with kSingle, or null.
    CBlock* m_block = nullptr;
};

} // namespace Core
} // namespace Morvik
