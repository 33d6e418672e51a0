/*
 * Answers with the value kept by its base for whatever argument it gets, so a fixed number can
 * stand where a function is expected.
 */
#include "framework/math/CConstantFunction.h"

namespace Morvik {
namespace Math {

CConstantFunction::CConstantFunction(float value) : TStoredValue<IFunction>(value)
{
}

const char* CConstantFunction::GetTypeId() const
{
    return Runtime::TIdentifier<CConstantFunction>::Value;
}

float CConstantFunction::Evaluate(float) const
{
    return m_value;
}

IFunction* CConstantFunction::Clone() const
{
    return new CConstantFunction(m_value);
}

} // namespace Math
} // namespace Morvik
