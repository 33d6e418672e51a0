#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

// The parametrized builder of functions of two variables.
class CParametrizedBinaryFunctionFormulaBuilder : public TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>
{
public:
    // Registers references in target (not owned).
    explicit CParametrizedBinaryFunctionFormulaBuilder(Math::TParametrizedFunction<Math::IBinaryFunction>* target);
};

} // namespace SkinEngine
} // namespace Morvik
