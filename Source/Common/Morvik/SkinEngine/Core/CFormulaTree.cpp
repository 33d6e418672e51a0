#include "Source/Common/Morvik/SkinEngine/Core/CFormulaTree.h"

#include <antlr3.h>

#include <cstring>
#include <utility>

namespace Morvik {
namespace SkinEngine {

namespace {
// Whether the builders read the text of a node of type: a name's, a number's or a boolean's. The others'
// types tell all.
bool HasText(int type)
{
    return type == kFormulaIdent || type == kFormulaInteger || type == kFormulaFloat || type == kFormulaBoolean;
}

// The text of tree's token, where the recogniser keeps it: in the formula's text unless set otherwise.
// Asking the tree for it makes a new string of the recogniser's pools each time.
std::pair<const char*, size_t> TextOf(pANTLR3_BASE_TREE tree)
{
    const auto* common = static_cast<pANTLR3_COMMON_TREE>(tree->super);
    const pANTLR3_COMMON_TOKEN token = common ? common->token : nullptr;
    if (token && token->textState == ANTLR3_TEXT_NONE && token->input && token->input->data) {
        const char* data = static_cast<const char*>(token->input->data);
        const char* first = reinterpret_cast<const char*>(token->start);
        const char* last = reinterpret_cast<const char*>(token->stop);
        if (first >= data && first <= last && last < data + token->input->sizeBuf)
            return {first, static_cast<size_t>(last - first + 1)};
    }
    const pANTLR3_STRING text = tree->getText(tree);
    if (!text || !text->chars)
        return {"", 0};
    return {reinterpret_cast<const char*>(text->chars), std::strlen(reinterpret_cast<const char*>(text->chars))};
}

// The nodes of the walk's list a thread keeps for its next formula: enough for formulas of thousands of characters.
const size_t kKeptSources = 4096;

// A node of the recogniser's tree as the copy is made.
struct SSource
{
    pANTLR3_BASE_TREE tree;
    int type;
    size_t firstChild;
    std::pair<const char*, size_t> text;
};
} // namespace

CFormulaTree::CFormulaTree(ANTLR3_BASE_TREE_struct* root)
{
    // Walked without recursion, as deep trees are let through up to the builders' limit. The walk's list is
    // kept for the thread's next formula, so that a copy allocates only what it keeps; a long formula's is not.
    thread_local std::vector<SSource> t_sources;
    std::vector<SSource>& sources = t_sources;
    sources.assign(1, SSource{root, 0, 0, {"", 0}});
    size_t textBytes = 0;
    for (size_t next = 0; next < sources.size(); ++next) {
        const pANTLR3_BASE_TREE tree = sources[next].tree;
        const ANTLR3_UINT32 count = tree->getChildCount(tree);
        sources[next].type = static_cast<int>(tree->getType(tree));
        sources[next].firstChild = sources.size();
        if (HasText(sources[next].type))
            sources[next].text = TextOf(tree);
        textBytes += sources[next].text.second + 1;
        for (ANTLR3_UINT32 i = 0; i < count; ++i)
            sources.push_back(SSource{static_cast<pANTLR3_BASE_TREE>(tree->getChild(tree, i)), 0, 0, {"", 0}});
    }
    // Pointers only once both stores are made and move no more.
    m_texts.reserve(textBytes);
    m_nodes.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        SFormulaNode& node = m_nodes[i];
        node.type = sources[i].type;
        node.text = m_texts.c_str() + m_texts.size();
        m_texts.append(sources[i].text.first, sources[i].text.second).push_back('\0');
        node.childCount = static_cast<int>(sources[i].tree->getChildCount(sources[i].tree));
        node.children = node.childCount > 0 ? m_nodes.data() + sources[i].firstChild : nullptr;
    }
    sources.clear();
    if (sources.capacity() > kKeptSources)
        std::vector<SSource>().swap(sources);
}

} // namespace SkinEngine
} // namespace Morvik
