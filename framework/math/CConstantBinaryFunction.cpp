/*
 * Answers with the value kept by its base wherever it is evaluated, so a fixed number can stand
 * where a function of two variables is expected.
 */
#include "framework/math/CConstantBinaryFunction.h"

namespace Morvik {
namespace Math {

CConstantBinaryFunction::CConstantBinaryFunction(float value) : TStoredValue<IBinaryFunction>(value)
{
}

const char* CConstantBinaryFunction::GetTypeId() const
{
    return Runtime::TIdentifier<CConstantBinaryFunction>::Value;
}

float CConstantBinaryFunction::Evaluate(float, float) const
{
    return m_value;
}

IBinaryFunction* CConstantBinaryFunction::Clone() const
{
    return new CConstantBinaryFunction(m_value);
}

} // namespace Math
} // namespace Morvik
