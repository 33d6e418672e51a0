/*
 * Resolves a name in a one-variable formula, turning whatever is neither the variable nor pi into
 * a parameter reference.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

CParametrizedFunctionFormulaBuilder::CParametrizedFunctionFormulaBuilder(
    Math::TParametrizedFunction<Math::IFunction>* target)
    : TParametrizedFunctionFormulaBuilder<Math::IFunction>(target)
{
}

Math::IFunction* CParametrizedFunctionFormulaBuilder::BuildParam(FormulaNode node)
{
    const char* name = GetParamName(node);
    if (!name)
        return nullptr;
    // Passing true lets a variable named "pi" hide the constant; known names come first, so
    // neither becomes a parameter.
    if (Math::IFunction* known = BuildKnownName(name, true))
        return known;
    return BuildParamReference(name);
}

} // namespace SkinEngine
} // namespace Morvik
