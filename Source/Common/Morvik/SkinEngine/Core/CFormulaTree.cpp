#include "Source/Common/Morvik/SkinEngine/Core/CFormulaTree.h"

#include <antlr3.h>

#include <cstring>

namespace Morvik {
namespace SkinEngine {

CFormulaTree::CFormulaTree(ANTLR3_BASE_TREE_struct* root)
{
    // Walked without recursion, as deep trees are allowed through up to the builders' limit.
    std::vector<pANTLR3_BASE_TREE> sources(1, root);
    std::vector<size_t> firstChildren;
    std::vector<const char*> texts;
    size_t textBytes = 0;
    for (size_t next = 0; next < sources.size(); ++next) {
        pANTLR3_BASE_TREE source = sources[next];
        const ANTLR3_UINT32 count = source->getChildCount(source);
        firstChildren.push_back(sources.size());
        for (ANTLR3_UINT32 i = 0; i < count; ++i)
            sources.push_back(static_cast<pANTLR3_BASE_TREE>(source->getChild(source, i)));
        const pANTLR3_STRING text = source->getText(source);
        texts.push_back(text && text->chars ? reinterpret_cast<const char*>(text->chars) : "");
        textBytes += std::strlen(texts.back()) + 1;
    }
    // Pointers only once both stores are made and move no more.
    m_texts.reserve(textBytes);
    m_nodes.resize(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        SFormulaNode& node = m_nodes[i];
        node.type = static_cast<int>(sources[i]->getType(sources[i]));
        node.text = m_texts.c_str() + m_texts.size();
        m_texts.append(texts[i]).push_back('\0');
        node.childCount = static_cast<int>(sources[i]->getChildCount(sources[i]));
        node.children = node.childCount > 0 ? m_nodes.data() + firstChildren[i] : nullptr;
    }
}

} // namespace SkinEngine
} // namespace Morvik
