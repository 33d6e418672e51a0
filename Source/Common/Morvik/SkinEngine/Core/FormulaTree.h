#pragma once

namespace Morvik {
namespace SkinEngine {

// A node of a parsed formula (owned by its CFormulaTree).
struct SFormulaNode
{
    // The text of a name, a number or a boolean ("" for the others, whose type tells all).
    const char* text = "";
    // The first of the node's children, which lie side by side (null without any).
    const SFormulaNode* children = nullptr;
    // The token type (EFormulaToken).
    int type = 0;
    int childCount = 0;
};

// A node as the builders walk it.
typedef const SFormulaNode* FormulaNode;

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
// The text of a name, number or boolean node ("" for the others); valid while its tree lives.
const char* GetFormulaNodeText(FormulaNode node);

} // namespace SkinEngine
} // namespace Morvik
