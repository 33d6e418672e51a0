#pragma once

struct ANTLR3_BASE_TREE_struct;

namespace Morvik {
namespace SkinEngine {

// A node of the formula recogniser's tree (owned by the recogniser).
typedef ANTLR3_BASE_TREE_struct* FormulaNode;

// Token types of the formula language, as the recogniser numbers them.
enum EFormulaToken
{
    kFormulaParam = 4,
    kFormulaNegate = 5,
    kFormulaString = 6,
    kFormulaOr = 7,
    kFormulaAnd = 8,
    kFormulaEquals = 9,
    kFormulaNotEquals = 10,
    kFormulaLth = 11,
    kFormulaLtEq = 12,
    kFormulaGt = 13,
    kFormulaGtEq = 14,
    kFormulaPlus = 15,
    kFormulaMinus = 16,
    kFormulaMult = 17,
    kFormulaDiv = 18,
    kFormulaMod = 19,
    kFormulaPow = 20,
    kFormulaNot = 21,
    kFormulaInteger = 22,
    kFormulaFloat = 23,
    kFormulaDateTime = 24,
    kFormulaBoolean = 25,
    kFormulaIdent = 26
};

// The token type of a node.
int GetFormulaNodeType(FormulaNode node);
// The number of children of a node.
int GetFormulaNodeChildCount(FormulaNode node);
// The child of index (null when out of range).
FormulaNode GetFormulaNodeChild(FormulaNode node, int index);
// The text of a node ("" when it has none); valid while the recogniser lives.
const char* GetFormulaNodeText(FormulaNode node);

} // namespace SkinEngine
} // namespace Morvik
