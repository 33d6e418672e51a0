#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TIParametrizedFunction.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace SkinEngine {

// Each compile operation parses a formula text and returns a new object that
// the caller owns, or null when the text is null or is not a valid formula of
// that kind. Nothing is logged: callers report the failure.

// A constant formula (numbers, "pi", operators, library functions).
Math::IConstant* CompileConstantFormula(const char* text);
// A formula of the one variable named variableName.
Math::IFunction* CompileFunctionFormula(const char* text, const char* variableName);
// A constant formula whose other identifiers are named model parameters,
// unknown one-argument calls curves and unknown two-argument calls surfaces.
Math::TIParametrizedFunction<Math::IConstant>* CompileParametrizedConstantFormula(const char* text);
// The same for a formula of the one variable named variableName.
Math::TIParametrizedFunction<Math::IFunction>* CompileParametrizedFunctionFormula(
    const char* text, const char* variableName);
// The same for a formula of the two variables named firstVariableName and secondVariableName.
Math::TIParametrizedFunction<Math::IBinaryFunction>* CompileParametrizedBinaryFunctionFormula(
    const char* text, const char* firstVariableName, const char* secondVariableName);

} // namespace SkinEngine
} // namespace Morvik
