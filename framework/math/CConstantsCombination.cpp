#include "framework/math/CConstantsCombination.h"

#include "framework/math/CConstant.h"

namespace Morvik {
namespace Math {

namespace {

// The constant 0 that every default combination borrows; nobody changes it,
// since a default combination hands out its operands only to be read.
IConstant* SharedZero()
{
    static CConstant zero(0.0f);
    return &zero;
}

} // namespace

CConstantsCombination::CConstantsCombination()
    : TNFunctionsCombination<IConstant>(
        SharedZero(), SharedZero(), &TBinaryFunction<&FunctionsLibrary::Average>::Instance(), 0)
{
}

CConstantsCombination::CConstantsCombination(
    IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction, int32_t owned)
    : TNFunctionsCombination<IConstant>(func1, func2, combineFunction, owned)
{
}

const char* CConstantsCombination::GetTypeId() const
{
    return Runtime::TIdentifier<CConstantsCombination>::Value;
}

float CConstantsCombination::GetValue() const
{
    const float a = m_func1->GetValue();
    const float b = m_func2->GetValue();
    return m_combineFunction->Evaluate(a, b);
}

IConstant* CConstantsCombination::Clone() const
{
    return new CConstantsCombination(CloneOf(m_func1), CloneOf(m_func2), CloneOf(m_combineFunction), 1);
}

IConstant* CConstantsCombination::CreateDefaultOperand() const
{
    return new CConstant(0.0f);
}

} // namespace Math
} // namespace Morvik
