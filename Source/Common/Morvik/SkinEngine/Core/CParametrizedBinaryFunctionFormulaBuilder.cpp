/*
 * Only hands the target to the shared template, here for functions of two variables; all building
 * happens in the base.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CParametrizedBinaryFunctionFormulaBuilder.h"

namespace Morvik {
namespace SkinEngine {

CParametrizedBinaryFunctionFormulaBuilder::CParametrizedBinaryFunctionFormulaBuilder(
    Math::TParametrizedFunction<Math::IBinaryFunction>* target)
    : TParametrizedFunctionFormulaBuilder<Math::IBinaryFunction>(target)
{
}

} // namespace SkinEngine
} // namespace Morvik
