/*
 * Joins two functions of x through a binary function. The operands and the combiner are passed to
 * the base class under one ownership flag, so all three are owned or none is. Evaluate gives both
 * operands the same x and hands their results to the combiner in operand order.
 */
#include "framework/math/CFunctionsCombination.h"

#include "framework/math/TFunction.h"

namespace Morvik {
namespace Math {

namespace {

IFunction* SharedIdentity()
{
    return &TFunction<&FunctionsLibrary::Identity>::Instance();
}

} // namespace

CFunctionsCombination::CFunctionsCombination()
    : TNFunctionsCombination<IFunction>(
        SharedIdentity(), SharedIdentity(), &TBinaryFunction<&FunctionsLibrary::Average>::Instance(), 0)
{
}

CFunctionsCombination::CFunctionsCombination(
    IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction, int32_t owned)
    : TNFunctionsCombination<IFunction>(func1, func2, combineFunction, owned)
{
}

const char* CFunctionsCombination::GetTypeId() const
{
    return Runtime::TIdentifier<CFunctionsCombination>::Value;
}

float CFunctionsCombination::Evaluate(float x) const
{
    // Separate locals fix the order; as call arguments the two evaluations could run in either
    // order.
    const float a = m_func1->Evaluate(x);
    const float b = m_func2->Evaluate(x);
    return m_combineFunction->Evaluate(a, b);
}

IFunction* CFunctionsCombination::Clone() const
{
    return new CFunctionsCombination(CloneOf(m_func1), CloneOf(m_func2), CloneOf(m_combineFunction), 1);
}

IFunction* CFunctionsCombination::CreateDefaultOperand() const
{
    return SharedIdentity()->Clone();
}

} // namespace Math
} // namespace Morvik
