#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TLocalFormulaBuilder.h"
#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace SkinEngine {

// Builds functions of two variables ("x" and "y" unless set).
class CBinaryFunctionFormulaBuilder : public TLocalFormulaBuilder<Math::IBinaryFunction>
{
public:
    // Variables named "x" and "y".
    CBinaryFunctionFormulaBuilder();
    // Names the variables (null keeps the current name).
    void SetVariableNames(const char* first, const char* second);

protected:
    // "pi", then the first variable, then the second, else null.
    Math::IBinaryFunction* BuildParam(FormulaNode node) override;
    // A constant pi or a variable projection for a known name; else null.
    Math::IBinaryFunction* BuildKnownName(const char* name) const;

    Core::CCharString m_firstVariableName;
    Core::CCharString m_secondVariableName;
};

} // namespace SkinEngine
} // namespace Morvik
