#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TLocalFormulaBuilder.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace SkinEngine {

// Builds functions of one variable ("x" unless set).
class CFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IFunction>
{
public:
    // A variable named "x".
    CFunctionFormulaBuilder();
    // Names the variable (null keeps "x").
    void SetVariableName(const char* name);

protected:
    // "pi", then the variable, else null.
    Math::IFunction* BuildParam(FormulaNode node) override;
    // A constant pi, or the identity for the variable name; else null.
    Math::IFunction* BuildKnownName(const char* name, bool variableFirst) const;

    Core::CCharString m_variableName;
};

} // namespace SkinEngine
} // namespace Morvik
