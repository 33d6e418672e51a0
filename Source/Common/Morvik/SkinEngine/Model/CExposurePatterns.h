#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CWildcardTree.h"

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
class CExposurePatterns
{
public:
    // Adds pattern, which holds a "*".
    void Add(const char* pattern);
    bool IsEmpty() const { return m_patterns.empty(); }
    // Whether one of the patterns matches name.
    bool Matches(const char* name) const;

private:
    // The key of the patterns of a head and a tail (their nodes).
    static uint64_t EndingKey(int32_t head, int32_t tail);

    std::set<std::string> m_patterns;
    // Tails backwards; the trees' edges view these texts.
    std::set<std::string> m_reversedTails;
    CWildcardTree m_tails;
    CWildcardTree m_heads;
    // The patterns of each head and tail (several when only their runs of stars differ).
    std::unordered_map<uint64_t, std::vector<const std::string*>> m_endings;
};

} // namespace SkinEngine
} // namespace Morvik
