// What a walk through the wildcard tree is charged: every character one step, and one more for each star
// it keeps live and each place inside a run it is compared at. A name that keeps many of either live must
// pay for them, or the exposure's budget would not bound it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CWildcardTree.h"

using Morvik::SkinEngine::CWildcardTree;

namespace {

// The work a walk of name through a tree of texts takes, nothing reached ending it early.
long long WorkOf(const std::vector<std::string>& texts, const std::string& name)
{
    CWildcardTree tree;
    for (const std::string& text : texts)
        tree.Add(text);
    const long long start = 1LL << 40;
    long long work = start;
    tree.Walk(
        name, [](int32_t, size_t) { return false; }, work);
    return start - work;
}

TEST(WildcardTree, AWalkPaysForTheStarsAndPlacesItKeepsLive)
{
    const int kTrailing = 1000;
    // Fifty heads "a*", "aa*", ...: past its a's the name keeps fifty stars live at each of its b's.
    std::vector<std::string> stars;
    for (int k = 1; k <= 50; ++k)
        stars.push_back(std::string(k, 'a') + "*z");
    EXPECT_GE(WorkOf(stars, std::string(50, 'a') + std::string(kTrailing, 'b')), kTrailing * (1 + 50LL));
    // One star before a run of a hundred b's: every b starts the run anew, so up to a hundred places are
    // compared at each character.
    const std::vector<std::string> run = {"x*" + std::string(100, 'b') + "z"};
    EXPECT_GE(WorkOf(run, "x" + std::string(kTrailing, 'b')), (kTrailing - 100) * 100LL);
    // A name that keeps nothing live pays a step a character.
    EXPECT_LE(WorkOf(run, std::string(kTrailing, 'q')), kTrailing + 2LL);
}

} // namespace
