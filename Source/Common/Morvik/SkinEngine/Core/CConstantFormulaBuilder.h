#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/TLocalFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

// Builds constants: the only name it knows is "pi".
class CConstantFormulaBuilder : public TLocalFormulaBuilder<Math::IConstant>
{
protected:
    // "pi", else null.
    Math::IConstant* BuildParam(FormulaNode node) override;
};

} // namespace SkinEngine
} // namespace Morvik
