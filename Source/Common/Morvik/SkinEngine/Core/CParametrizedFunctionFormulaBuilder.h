#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

// The parametrized builder of functions of one variable: the variable name is
// tested before "pi".
class CParametrizedFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Math::IFunction>
{
public:
    // Registers references in target (not owned).
    explicit CParametrizedFunctionFormulaBuilder(Math::TParametrizedFunction<Math::IFunction>* target);

protected:
    // The variable, "pi", else a parameter reference.
    Math::IFunction* BuildParam(FormulaNode node) override;
};

} // namespace SkinEngine
} // namespace Morvik
