#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/CFormulaTree.h"
#include "framework/foundation/core/Limits.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// What a load keeps of the formulas it compiled, so that elements carrying
// the same formula share one parse (see the compile operations taking a
// cache). Holds at most maxBytes: the formulas past them are compiled each
// time, as without a cache.
class CFormulaCache
{
public:
    // What compiling one formula gave.
    struct SEntry
    {
        // The parsed tree, null when the formula does not compile.
        std::unique_ptr<const CFormulaTree> tree;
        // Why it does not compile.
        std::string error;
        // The ids of the model objects it refers to, as its compiled function lists them.
        std::vector<std::string> ids;
    };

    // Empty, holding at most maxBytes.
    explicit CFormulaCache(size_t maxBytes = static_cast<size_t>(Limits::kSkinFormulaCacheBytes)) : m_maxBytes(maxBytes)
    {
    }
    CFormulaCache(const CFormulaCache&) = delete;
    CFormulaCache& operator=(const CFormulaCache&) = delete;

    // The entry kept under key, or null.
    std::shared_ptr<const SEntry> Find(const std::string& key) const;
    // Keeps entry under key when it fits; the entry either way (one that did not fit lives as long as its
    // holders).
    std::shared_ptr<const SEntry> Keep(std::string key, SEntry entry);
    // Forgets every entry.
    void Clear();
    // The bytes the kept entries count.
    size_t GetBytes() const { return m_bytes; }

private:
    std::unordered_map<std::string, std::shared_ptr<const SEntry>> m_entries;
    size_t m_bytes = 0;
    size_t m_maxBytes;
};

} // namespace SkinEngine
} // namespace Morvik
