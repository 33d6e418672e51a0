/*
 * Reads the nodes of a parsed formula through accessors that take a null node as an empty one, so
 * a child lookup can feed a type, count or text query unchecked.
 */
#include "Source/Common/Morvik/SkinEngine/Core/FormulaTree.h"

namespace Morvik {
namespace SkinEngine {

int GetFormulaNodeType(FormulaNode node)
{
    return node ? node->type : 0;
}

int GetFormulaNodeChildCount(FormulaNode node)
{
    return node ? node->childCount : 0;
}

FormulaNode GetFormulaNodeChild(FormulaNode node, int index)
{
    if (!node || index < 0 || index >= node->childCount)
        return nullptr;
    return node->children + index;
}

const char* GetFormulaNodeText(FormulaNode node)
{
    return node ? node->text : "";
}

} // namespace SkinEngine
} // namespace Morvik
