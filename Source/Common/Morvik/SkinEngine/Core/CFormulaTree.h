#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/FormulaTree.h"

#include <cstddef>
#include <string>
#include <vector>

struct ANTLR3_BASE_TREE_struct;

namespace Morvik {
namespace SkinEngine {

// A parsed formula kept apart from the recogniser, which reuses its nodes for
// the next formula: what the builders walk, and what a load keeps to build a
// formula met again without parsing it again.
class CFormulaTree
{
public:
    // A copy of the recogniser's tree under root (not null).
    explicit CFormulaTree(ANTLR3_BASE_TREE_struct* root);
    CFormulaTree(const CFormulaTree&) = delete;
    CFormulaTree& operator=(const CFormulaTree&) = delete;

    // The root node.
    FormulaNode GetRoot() const { return m_nodes.data(); }
    // The bytes it holds.
    size_t GetBytes() const { return sizeof(*this) + m_nodes.capacity() * sizeof(SFormulaNode) + m_texts.capacity(); }

private:
    // Breadth first, so that each node's children lie side by side.
    std::vector<SFormulaNode> m_nodes;
    // The nodes' texts, each ended by a null.
    std::string m_texts;
};

} // namespace SkinEngine
} // namespace Morvik
