/*
 * Gives the value kept by its base through the constant interface; a clone takes the value alone
 * and shares nothing.
 */
#include "framework/math/CConstant.h"

namespace Morvik {
namespace Math {

CConstant::CConstant(float value) : TStoredValue<IConstant>(value)
{
}

const char* CConstant::GetTypeId() const
{
    return Runtime::TIdentifier<CConstant>::Value;
}

float CConstant::GetValue() const
{
    return m_value;
}

IConstant* CConstant::Clone() const
{
    return new CConstant(m_value);
}

} // namespace Math
} // namespace Morvik
