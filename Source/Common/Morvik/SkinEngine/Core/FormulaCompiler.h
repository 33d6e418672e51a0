#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TIParametrizedFunction.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"
#include "framework/foundation/core/IMessageLog.h"

namespace Morvik {
namespace SkinEngine {

// Each compile operation parses a formula text and returns a new object that
// the caller owns, or null when the text is null or is not a valid formula of
// that kind. Nothing is logged or printed: callers report the failure, with
// GetFormulaError for the reason.

// Why the last compile operation on this thread failed, as a short text for a
// report ("" after a success).
const char* GetFormulaError();
// Logs reason (the last failure's when null) as the warning "Formula error: <reason>."
// beside the caller's own error; nothing without a log or a reason.
void LogFormulaError(Core::IMessageLog* log, const char* reason = nullptr);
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
