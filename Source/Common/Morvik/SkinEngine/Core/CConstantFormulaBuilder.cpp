/*
 * Builds the single named constant these formulas know, as a new object for each call.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CConstantFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

Math::IConstant* CConstantFormulaBuilder::BuildParam(FormulaNode node)
{
    const char* name = GetParamName(node);
    // The null test comes first because strcmp needs a string.
    if (name && std::strcmp(name, "pi") == 0)
        return new Math::CConstant(kPi);
    return nullptr;
}

} // namespace SkinEngine
} // namespace Morvik
