/*
 * Turns a name in a formula into a function of one variable: the constant pi, the identity for the
 * variable, or null for a name it does not know.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

CFunctionFormulaBuilder::CFunctionFormulaBuilder() : m_variableName("x")
{
}

void CFunctionFormulaBuilder::SetVariableName(const char* name)
{
    if (name)
        m_variableName = name;
}

Math::IFunction* CFunctionFormulaBuilder::BuildParam(FormulaNode node)
{
    const char* name = GetParamName(node);
    return name ? BuildKnownName(name, false) : nullptr;
}

Math::IFunction* CFunctionFormulaBuilder::BuildKnownName(const char* name, bool variableFirst) const
{
    const bool isPi = std::strcmp(name, "pi") == 0;
    const bool isVariable = m_variableName == name;
    // Matters only when the variable itself is named "pi": variableFirst then yields the identity,
    // otherwise the constant wins.
    if (isPi && !(variableFirst && isVariable))
        return new Math::CConstantFunction(kPi);
    if (isVariable)
        return Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance().Clone();
    return nullptr;
}

} // namespace SkinEngine
} // namespace Morvik
