/*
 * Finds whether a name matches one of many wildcard patterns without trying each. Adding files a
 * pattern under a pair of tree nodes, one for the text before its last run of stars and one for
 * the reversed text after it. Matching collects the tails a name ends with, walks the heads over
 * what is left, and confirms only the patterns filed under a pair found. Both walks and the
 * confirmations draw on one work count, whose excess adds up across names.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CExposurePatterns.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "framework/foundation/core/StringFunctions.h"

namespace Morvik {
namespace SkinEngine {

uint64_t CExposurePatterns::EndingKey(int32_t head, int32_t tail)
{
    return static_cast<uint64_t>(static_cast<uint32_t>(head)) << 32 | static_cast<uint32_t>(tail);
}

void CExposurePatterns::Add(const char* pattern)
{
    // Set nodes stay in place, so views of this text and pointers to it survive later insertions;
    // a duplicate is filed once.
    const auto [it, added] = m_patterns.insert(pattern ? pattern : "");
    if (!added)
        return;
    const std::string_view text(*it);
    if (!text.empty() && text.find_first_not_of('*') == std::string_view::npos)
        m_matchesAll = true;
    const size_t lastStar = text.rfind('*');
    const std::string_view tail = text.substr(lastStar == std::string_view::npos ? text.size() : lastStar + 1);
    // Skips the whole last run of stars: "a*b**c" gives head "a*b" and tail "c", the same pair as
    // "a*b*c".
    const size_t headEnd = text.find_last_not_of('*', lastStar);
    const std::string_view head = text.substr(0, headEnd == std::string_view::npos ? 0 : headEnd + 1);
    const std::string& reversedTail = *m_reversedTails.emplace(tail.rbegin(), tail.rend()).first;
    m_endings[EndingKey(m_heads.Add(head), m_tails.Add(reversedTail))].push_back(&*it);
}

bool CExposurePatterns::Matches(const char* name)
{
    if (m_exhausted)
        return false;
    if (m_matchesAll)
        return true;
    const long long allowed = kFreeWorkPerName + kMaxWork - m_charged;
    long long left = allowed;
    const bool matched = Match(name ? name : "", left);
    // Only work past the free part is charged: a name that took the free amount plus 10 adds 10.
    m_charged += std::max(allowed - left - kFreeWorkPerName, 0LL);
    if (left >= 0)
        return matched;
    m_exhausted = true;
    return false;
}

bool CExposurePatterns::Match(std::string_view whole, long long& left) const
{
    // The tails the name ends with, the shorter first.
    std::vector<std::pair<int32_t, size_t>> tails;
    m_tails.Walk(
        std::string(whole.rbegin(), whole.rend()),
        [&](int32_t tail, size_t length) {
            if (m_tails.IsEnd(tail))
                tails.emplace_back(tail, length);
            return false;
        },
        left);
    if (tails.empty() || left < 0)
        return false;
    std::unordered_set<uint64_t> tried;
    // A head must end where the shortest tail starts, or before.
    // A head reached again looks at the tails again: each look is work, and
    // so is each confirmation (ended, below zero, as a match would be).
    const auto reached = [&](int32_t head, size_t length) {
        if (!m_heads.IsEnd(head))
            return false;
        for (const auto& [tail, tailLength] : tails) {
            // Tails come shorter first, so once one overlaps the head the longer ones would too.
            if (length + tailLength > whole.size() || --left < 0)
                return left < 0;
            const auto ending = m_endings.find(EndingKey(head, tail));
            // A pair already tried would give the same answer for this name, so it is confirmed
            // once.
            if (ending == m_endings.end() || !tried.insert(ending->first).second)
                continue;
            for (const std::string* pattern : ending->second) {
                left -= static_cast<long long>(whole.size() + pattern->size());
                if (left < 0 || Core::MatchWildcard(whole.data(), pattern->c_str(), true, '\0'))
                    return true;
            }
        }
        return false;
    };
    // Running out of work also ends the walk with true, so the remaining work tells a real match
    // apart.
    return m_heads.Walk(whole.substr(0, whole.size() - tails.front().second), reached, left) && left >= 0;
}

} // namespace SkinEngine
} // namespace Morvik
