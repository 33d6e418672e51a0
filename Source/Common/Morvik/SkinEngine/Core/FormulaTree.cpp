#include "Source/Common/Morvik/SkinEngine/Core/FormulaTree.h"

#include <antlr3.h>

namespace Morvik {
namespace SkinEngine {

int GetFormulaNodeType(FormulaNode node)
{
    return node ? static_cast<int>(node->getType(node)) : 0;
}

int GetFormulaNodeChildCount(FormulaNode node)
{
    return node ? static_cast<int>(node->getChildCount(node)) : 0;
}

FormulaNode GetFormulaNodeChild(FormulaNode node, int index)
{
    if (!node || index < 0 || index >= GetFormulaNodeChildCount(node))
        return nullptr;
    return static_cast<FormulaNode>(node->getChild(node, static_cast<ANTLR3_UINT32>(index)));
}

const char* GetFormulaNodeText(FormulaNode node)
{
    if (!node)
        return "";
    pANTLR3_STRING text = node->getText(node);
    return text && text->chars ? reinterpret_cast<const char*>(text->chars) : "";
}

} // namespace SkinEngine
} // namespace Morvik
