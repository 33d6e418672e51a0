#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CWildcardTree.h"
#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace SkinEngine {

// The wildcard requests of an exposure ("*" stands for any run of characters).
// A name ends with the text after a pattern's last "*", its tail, and before
// that starts with what the text before that "*", its head, matches. So tails
// are filed backwards in one tree and heads in another: a name walks back
// over the tails it ends with and forward through the heads, once each, and
// only the patterns of a head and a tail it found are tried. A collection's
// thousands of "items[*].pN.items[*]", which share both ends and differ in the
// middle, no longer cost a new object a look at each. What the walks find is
// confirmed by Core::MatchWildcard, so that a name matches exactly what that
// matches.
//
// A name that keeps many stars live still costs its length times their
// number (a long id holding the middles of thousands of patterns takes a
// second), so the work is bounded: each name is free up to what ordinary
// names take, and beyond that charged to a budget of all names together,
// which never refills. Once that ran out, no name matches a pattern.
class CExposurePatterns
{
public:
    CExposurePatterns() = default;
    // The trees keep views of the pattern texts this object holds: a copy would point into the original, while
    // a move takes the texts along in their set's nodes.
    CExposurePatterns(const CExposurePatterns&) = delete;
    CExposurePatterns& operator=(const CExposurePatterns&) = delete;
    CExposurePatterns(CExposurePatterns&&) = default;
    CExposurePatterns& operator=(CExposurePatterns&&) = default;

    // Work a name may take without charge: what a name of a few hundred
    // characters among a few live stars takes.
    static constexpr long long kFreeWorkPerName = Limits::kExposureFreeStepsPerName;
    // Work charged past that, all names together: about a second.
    static constexpr long long kMaxWork = Limits::kExposureSteps;

    // Adds pattern, which holds a "*".
    void Add(const char* pattern);
    bool IsEmpty() const { return m_patterns.empty(); }
    // Whether one of the patterns matches name; false once the work ran out.
    bool Matches(const char* name);
    // True once the work ran out.
    bool IsExhausted() const { return m_exhausted; }
    // The work charged so far.
    long long GetChargedWork() const { return m_charged; }

private:
    // The answer for name, taking work from left (below zero when it ran out).
    bool Match(std::string_view whole, long long& left) const;

    // The key of the patterns of a head and a tail (their nodes).
    static uint64_t EndingKey(int32_t head, int32_t tail);

    std::set<std::string> m_patterns;
    // Tails backwards; the trees' edges view these texts.
    std::set<std::string> m_reversedTails;
    CWildcardTree m_tails;
    CWildcardTree m_heads;
    // The patterns of each head and tail (several when only their runs of stars differ).
    std::unordered_map<uint64_t, std::vector<const std::string*>> m_endings;
    long long m_charged = 0;
    bool m_exhausted = false;
    // A pattern of stars alone matches every name without a walk: a model
    // parsed without its pre-pass asks for "*" and names tens of thousands.
    bool m_matchesAll = false;
};

} // namespace SkinEngine
} // namespace Morvik
