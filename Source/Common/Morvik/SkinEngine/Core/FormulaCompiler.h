#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TIParametrizedFunction.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IConstant.h"
#include "framework/math/IFunction.h"
#include "framework/foundation/core/IMessageLog.h"

#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {

class CFormulaCache;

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
// Through a cache (see CFormulaCache), a text compiled before in the same form
// is built again from its kept tree, not parsed again, and fails with the same
// reason.
Math::TIParametrizedFunction<Math::IConstant>* CompileParametrizedConstantFormula(
    const char* text, CFormulaCache* cache = nullptr);
// The same for a formula of the one variable named variableName.
Math::TIParametrizedFunction<Math::IFunction>* CompileParametrizedFunctionFormula(
    const char* text, const char* variableName, CFormulaCache* cache = nullptr);
// The same for a formula of the two variables named firstVariableName and secondVariableName.
Math::TIParametrizedFunction<Math::IBinaryFunction>* CompileParametrizedBinaryFunctionFormula(
    const char* text, const char* firstVariableName, const char* secondVariableName, CFormulaCache* cache = nullptr);

// The ids of the model objects (parameters, curves, then surfaces) that the
// function compiled from text by the operation above refers to, through
// cache: a text met before is neither parsed nor built again. Null when the
// text does not compile (GetFormulaError tells why).
typedef std::shared_ptr<const std::vector<std::string>> FormulaIds;
FormulaIds ListParametrizedConstantFormulaIds(const char* text, CFormulaCache& cache);
FormulaIds ListParametrizedFunctionFormulaIds(const char* text, const char* variableName, CFormulaCache& cache);
FormulaIds ListParametrizedBinaryFunctionFormulaIds(
    const char* text, const char* firstVariableName, const char* secondVariableName, CFormulaCache& cache);

// Whether cache keeps text compiled in the form of the operations above of the variables named firstVariableName
// and secondVariableName (null past those it has): compiled again, it is built from its kept tree, not parsed.
bool IsParametrizedFormulaKept(
    const char* text, const char* firstVariableName, const char* secondVariableName, const CFormulaCache& cache);

} // namespace SkinEngine
} // namespace Morvik
