/*
 * Shares compiled formulas by key within a byte budget. Entries are neither evicted nor replaced:
 * once one does not fit, it is only handed back, and smaller ones may still be kept until Clear.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CFormulaCache.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// What an entry kept under key holds, its table node's links and its shared block's counts counted.
size_t BytesOf(const std::string& key, const CFormulaCache::SEntry& entry)
{
    size_t bytes = sizeof(std::pair<const std::string, std::shared_ptr<const CFormulaCache::SEntry>>)
        + 2 * sizeof(void*) + key.capacity() + sizeof(CFormulaCache::SEntry) + 2 * sizeof(long) + entry.error.capacity()
        + entry.ids.capacity() * sizeof(std::string);
    for (const std::string& id : entry.ids)
        bytes += id.capacity();
    return bytes + (entry.tree ? entry.tree->GetBytes() : 0);
}
} // namespace

std::shared_ptr<const CFormulaCache::SEntry> CFormulaCache::Find(const std::string& key) const
{
    auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : found->second;
}

std::shared_ptr<const CFormulaCache::SEntry> CFormulaCache::Keep(std::string key, SEntry entry)
{
    // Measured before the moves below, which empty the key and the entry.
    const size_t bytes = BytesOf(key, entry);
    auto held = std::make_shared<const SEntry>(std::move(entry));
    // Written as a subtraction so that a huge size cannot wrap; m_bytes never exceeds m_maxBytes.
    // With 70 of 100 bytes used, 30 fit and 31 do not.
    if (bytes > m_maxBytes - m_bytes)
        return held;
    // If the key is already kept, the earlier entry stays, is returned, and is not counted again.
    auto kept = m_entries.emplace(std::move(key), held);
    if (kept.second)
        m_bytes += bytes;
    return kept.first->second;
}

void CFormulaCache::Clear()
{
    // Entries still held by callers live on through their shared pointers.
    m_entries.clear();
    m_bytes = 0;
}

} // namespace SkinEngine
} // namespace Morvik
