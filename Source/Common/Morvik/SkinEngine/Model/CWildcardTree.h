#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// Texts where "*" stands for any run of characters, filed in one tree: runs
// of literal characters on its edges, each "*" a node of its own (a run of
// stars is one, as it matches the same). A name walks it once for all texts
// together, however many share their start.
class CWildcardTree
{
public:
    // Called with a node a start of the name reached and that start's length;
    // true ends the walk.
    using Reached = std::function<bool(int32_t node, size_t length)>;

    // Only the root.
    CWildcardTree();

    // Files text; the node where it ends (the root for "").
    int32_t Add(std::string_view text);
    // Whether a text filed ends at node.
    bool IsEnd(int32_t node) const { return m_nodes[node].end; }
    // Calls reached with every node whose text matches a start of name, the
    // shorter starts first; a node after a "*" once only. True when reached
    // answered true. Each character costs work one step, and one more for
    // each place of the tree it is compared at; the walk stops (false) once
    // work drops below zero.
    bool Walk(std::string_view name, const Reached& reached, long long& work) const;

private:
    struct SEdge
    {
        // Literal characters; a view into the text first filed along it.
        std::string_view label;
        int32_t target;
    };
    struct SNode
    {
        // Sorted by their first character, which differs between them.
        std::vector<SEdge> edges;
        // The node after a "*" from here, or -1.
        int32_t star = -1;
        bool end = false;
    };
    // A place in the tree: at node, or offset characters into one of its edges.
    struct SPlace
    {
        int32_t node;
        int32_t edge; // -1 at the node itself
        size_t offset;
    };
    // The walk of one name.
    struct SWalk;

    // The index of node's edge that starts with c, or of where it would go.
    static size_t EdgeAt(const SNode& node, char c);
    // Whether node's edge at index starts with c.
    static bool StartsWith(const SNode& node, size_t index, char c);
    // Follows the edge of node that starts with the length-th character c; true when the walk ends.
    bool Step(SWalk& walk, int32_t node, char c, size_t length) const;
    // Enters node, and the node after its "*", at a start of the given length; true when the walk ends.
    bool Enter(SWalk& walk, int32_t node, size_t length) const;
    // The node at the end of run (literal characters) from node, made as needed.
    int32_t AddRun(int32_t node, std::string_view run);
    // A new empty node's index.
    int32_t NewNode();

    // The root first. Edges view the texts filed, which the owner keeps in place.
    std::vector<SNode> m_nodes;
};

} // namespace SkinEngine
} // namespace Morvik
