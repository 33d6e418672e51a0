/*
 * Stores many wildcard patterns in one tree and follows a name through all of them in a single
 * pass. Add cuts a pattern at its stars: literal runs become labelled edges that share common
 * prefixes, and a star leads to a node of its own. Walk advances every live place together, one
 * character at a time, handing each node it arrives at to the callback until that returns true.
 * Edge labels are views into the texts given to Add, so those texts must outlive the tree's use.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CWildcardTree.h"

#include <algorithm>
#include <unordered_set>

namespace Morvik {
namespace SkinEngine {

struct CWildcardTree::SWalk
{
    const Reached& reached;
    // Places after literal characters; the next ones are gathered apart.
    std::vector<SPlace> places;
    std::vector<SPlace> next;
    // Nodes after a "*" reached: each takes any character, so it stays reached.
    std::vector<int32_t> stars;
    std::unordered_set<int32_t> starsReached;
};

CWildcardTree::CWildcardTree()
{
    // Node 0 is the root, where Add and Walk both start.
    NewNode();
}

int32_t CWildcardTree::NewNode()
{
    m_nodes.emplace_back();
    return static_cast<int32_t>(m_nodes.size() - 1);
}

// Edges stay sorted by first character. Without a match this is the index to insert at, so callers
// confirm with StartsWith.
size_t CWildcardTree::EdgeAt(const SNode& node, char c)
{
    return std::lower_bound(node.edges.begin(), node.edges.end(), c, [](const SEdge& edge, char first) {
        return edge.label[0] < first;
    }) - node.edges.begin();
}

bool CWildcardTree::StartsWith(const SNode& node, size_t index, char c)
{
    return index < node.edges.size() && node.edges[index].label[0] == c;
}

int32_t CWildcardTree::Add(std::string_view text)
{
    int32_t node = 0;
    size_t at = 0;
    while (at < text.size()) {
        if (text[at] != '*') {
            const std::string_view run = text.substr(at, text.find('*', at) - at);
            node = AddRun(node, run);
            at += run.size();
            continue;
        }
        // A run of stars counts as one: "a**b" builds the same path as "a*b", and a star node
        // never has a star of its own.
        at = std::min(text.find_first_not_of('*', at), text.size());
        if (m_nodes[node].star < 0) {
            const int32_t star = NewNode();
            m_nodes[node].star = star;
        }
        node = m_nodes[node].star;
    }
    m_nodes[node].end = true;
    return node;
}

// A new node moves the others: edges are found again by index.
int32_t CWildcardTree::AddRun(int32_t node, std::string_view run)
{
    while (!run.empty()) {
        const size_t index = EdgeAt(m_nodes[node], run[0]);
        if (!StartsWith(m_nodes[node], index, run[0])) {
            const int32_t leaf = NewNode();
            std::vector<SEdge>& edges = m_nodes[node].edges;
            edges.insert(edges.begin() + index, SEdge{run, leaf});
            return leaf;
        }
        const std::string_view label = m_nodes[node].edges[index].label;
        const size_t common = std::mismatch(label.begin(), label.end(), run.begin(), run.end()).first - label.begin();
        // Only part of the label is shared: with "abc" present, adding "abd" finds 2 in common,
        // shortens the edge to "ab" leading to a new middle node, and hangs "c" and then "d" below
        // it. The old target keeps its number, so what Add returned earlier stays valid.
        if (common < label.size()) {
            const int32_t middle = NewNode();
            SEdge& edge = m_nodes[node].edges[index];
            m_nodes[middle].edges.push_back(SEdge{label.substr(common), edge.target});
            edge = SEdge{label.substr(0, common), middle};
        }
        node = m_nodes[node].edges[index].target;
        run.remove_prefix(common);
    }
    return node;
}

bool CWildcardTree::Enter(SWalk& walk, int32_t node, size_t length) const
{
    walk.next.push_back(SPlace{node, -1, 0});
    if (walk.reached(node, length))
        return true;
    // A star also matches nothing, so its node is reached at the same length; the set admits it
    // once per walk.
    const int32_t star = m_nodes[node].star;
    if (star < 0 || !walk.starsReached.insert(star).second)
        return false;
    walk.stars.push_back(star);
    return walk.reached(star, length);
}

bool CWildcardTree::Step(SWalk& walk, int32_t node, char c, size_t length) const
{
    const SNode& from = m_nodes[node];
    const size_t index = EdgeAt(from, c);
    if (!StartsWith(from, index, c))
        return false;
    if (from.edges[index].label.size() == 1)
        return Enter(walk, from.edges[index].target, length);
    // One character into a longer label: the place keeps edge and offset until the label is used
    // up.
    walk.next.push_back(SPlace{node, static_cast<int32_t>(index), 1});
    return false;
}

bool CWildcardTree::Walk(std::string_view name, const Reached& reached, long long& work) const
{
    SWalk walk{reached, {}, {}, {}, {}};
    if (Enter(walk, 0, 0))
        return true;
    walk.places.swap(walk.next);
    for (size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        const size_t length = at + 1;
        // Every star node reached stays live: a long name holding the middles
        // of many patterns would step each of them at every character.
        work -= static_cast<long long>(1 + walk.stars.size() + walk.places.size());
        // With one star and two places a character costs 4. The caller's budget is reduced in
        // place, and running out returns false just as an unstopped walk does.
        if (work < 0)
            return false;
        // A star node reached at this character takes the next one first.
        const size_t stars = walk.stars.size();
        for (size_t i = 0; i < stars; ++i) {
            if (Step(walk, walk.stars[i], c, length))
                return true;
        }
        for (const SPlace& place : walk.places) {
            if (place.edge < 0) {
                if (Step(walk, place.node, c, length))
                    return true;
                continue;
            }
            const SEdge& edge = m_nodes[place.node].edges[place.edge];
            if (edge.label[place.offset] != c)
                continue;
            if (place.offset + 1 < edge.label.size())
                walk.next.push_back(SPlace{place.node, place.edge, place.offset + 1});
            else if (Enter(walk, edge.target, length))
                return true;
        }
        walk.places.swap(walk.next);
        walk.next.clear();
        if (walk.places.empty() && walk.stars.empty())
            return false;
    }
    return false;
}

} // namespace SkinEngine
} // namespace Morvik
