/*
 * Turns a name met in a formula into a function of two variables: BuildParam takes the name from
 * the node, and BuildKnownName matches it against pi and the two current variable names.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CBinaryFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

CBinaryFunctionFormulaBuilder::CBinaryFunctionFormulaBuilder() : m_firstVariableName("x"), m_secondVariableName("y")
{
}

void CBinaryFunctionFormulaBuilder::SetVariableNames(const char* first, const char* second)
{
    // Each name is set on its own: from the defaults, ("u", null) leaves the variables as "u" and
    // "y".
    if (first)
        m_firstVariableName = first;
    if (second)
        m_secondVariableName = second;
}

Math::IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildParam(FormulaNode node)
{
    const char* name = GetParamName(node);
    return name ? BuildKnownName(name) : nullptr;
}

Math::IBinaryFunction* CBinaryFunctionFormulaBuilder::BuildKnownName(const char* name) const
{
    // Tested before the variables, so pi wins over a variable of the same name; likewise the first
    // variable wins over the second.
    if (std::strcmp(name, "pi") == 0)
        return new Math::CConstantBinaryFunction(kPi);
    if (m_firstVariableName == name)
        return Math::TBinaryFunction<&Math::FunctionsLibrary::X>::Instance().Clone();
    if (m_secondVariableName == name)
        return Math::TBinaryFunction<&Math::FunctionsLibrary::Y>::Instance().Clone();
    return nullptr;
}

} // namespace SkinEngine
} // namespace Morvik
