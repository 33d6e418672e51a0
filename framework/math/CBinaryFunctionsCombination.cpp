/*
 * Feeds the same x and y to two functions and joins their results with a third. The operands come
 * from the base class and share a single ownership flag.
 */
#include "framework/math/CBinaryFunctionsCombination.h"

namespace Morvik {
namespace Math {

namespace {

IBinaryFunction* SharedAverage()
{
    return &TBinaryFunction<&FunctionsLibrary::Average>::Instance();
}

} // namespace

CBinaryFunctionsCombination::CBinaryFunctionsCombination()
    : TNFunctionsCombination<IBinaryFunction>(SharedAverage(), SharedAverage(), SharedAverage(), 0)
{
}

CBinaryFunctionsCombination::CBinaryFunctionsCombination(
    IBinaryFunction* func1, IBinaryFunction* func2, IBinaryFunction* combineFunction, int32_t owned)
    : TNFunctionsCombination<IBinaryFunction>(func1, func2, combineFunction, owned)
{
}

const char* CBinaryFunctionsCombination::GetTypeId() const
{
    return Runtime::TIdentifier<CBinaryFunctionsCombination>::Value;
}

float CBinaryFunctionsCombination::Evaluate(float x, float y) const
{
    const float a = m_func1->Evaluate(x, y);
    const float b = m_func2->Evaluate(x, y);
    // With a sum, a product and a subtraction as the three functions, x = 2 and y = 3 give 5, 6
    // and then -1.
    return m_combineFunction->Evaluate(a, b);
}

IBinaryFunction* CBinaryFunctionsCombination::Clone() const
{
    // All three must be cloned, since the flag 1 covers them together.
    return new CBinaryFunctionsCombination(CloneOf(m_func1), CloneOf(m_func2), CloneOf(m_combineFunction), 1);
}

IBinaryFunction* CBinaryFunctionsCombination::CreateDefaultOperand() const
{
    return SharedAverage()->Clone();
}

} // namespace Math
} // namespace Morvik
