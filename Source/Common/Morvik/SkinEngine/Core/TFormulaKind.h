/*
 * Lets one builder template produce constants, functions of one variable and functions of two by
 * choosing the math classes through a specialisation. The primary template has no body, so any
 * other result kind fails to compile. The specialisations offer the same names: whatever the kind,
 * two operands are joined by a binary function and a single operand is wrapped by a one-variable
 * function. Operands arrive in unique_ptrs, and the raw pointer returned is the caller's to own.
 */
#pragma once

#include "framework/math/CBinaryFunctionComposition.h"
#include "framework/math/CBinaryFunctionsCombination.h"
#include "framework/math/CConstant.h"
#include "framework/math/CConstantBinaryFunction.h"
#include "framework/math/CConstantComposition.h"
#include "framework/math/CConstantFunction.h"
#include "framework/math/CConstantsCombination.h"
#include "framework/math/CFunctionsCombination.h"
#include "framework/math/CFunctionsComposition.h"

#include <memory>

namespace Morvik {
namespace SkinEngine {

// How a formula builder makes constants, combinations and compositions of one
// result kind (IConstant, IFunction or IBinaryFunction). Every part handed in
// is owned by the result.
template <class I>
struct TFormulaKind;

template <>
struct TFormulaKind<Math::IConstant>
{
    typedef Math::CConstant Constant;
    static Math::IConstant* MakeConstant(float value) { return new Math::CConstant(value); }
    // For 2 + 3, first is the constant 2, second the constant 3 and combine the addition.
    static Math::IConstant* Combine(std::unique_ptr<Math::IConstant> first, std::unique_ptr<Math::IConstant> second,
        std::unique_ptr<Math::IBinaryFunction> combine)
    {
        return new Math::CConstantsCombination(first.release(), second.release(), combine.release(), 1);
    }
    static Math::IConstant* Compose(std::unique_ptr<Math::IFunction> function, std::unique_ptr<Math::IConstant> child)
    {
        return new Math::CConstantComposition(function.release(), child.release(), 1);
    }
};

template <>
struct TFormulaKind<Math::IFunction>
{
    typedef Math::CConstantFunction Constant;
    static Math::IFunction* MakeConstant(float value) { return new Math::CConstantFunction(value); }
    static Math::IFunction* Combine(std::unique_ptr<Math::IFunction> first, std::unique_ptr<Math::IFunction> second,
        std::unique_ptr<Math::IBinaryFunction> combine)
    {
        return new Math::CFunctionsCombination(first.release(), second.release(), combine.release(), 1);
    }
    static Math::IFunction* Compose(std::unique_ptr<Math::IFunction> function, std::unique_ptr<Math::IFunction> child)
    {
        // Slot 0 takes the inner part and slot 1 the outer one. For sin(2*x), 2*x goes in at 0 and
        // the sine at 1; swapped, they would give 2*sin(x).
        auto composition = std::make_unique<Math::CFunctionsComposition>(2, true);
        composition->SetAt(0, child.release());
        composition->SetAt(1, function.release());
        return composition.release();
    }
};

template <>
struct TFormulaKind<Math::IBinaryFunction>
{
    typedef Math::CConstantBinaryFunction Constant;
    static Math::IBinaryFunction* MakeConstant(float value) { return new Math::CConstantBinaryFunction(value); }
    static Math::IBinaryFunction* Combine(std::unique_ptr<Math::IBinaryFunction> first,
        std::unique_ptr<Math::IBinaryFunction> second, std::unique_ptr<Math::IBinaryFunction> combine)
    {
        return new Math::CBinaryFunctionsCombination(first.release(), second.release(), combine.release(), 1);
    }
    // The function takes one variable even here, since the child has already turned its two into a
    // single number, as x + y does in sin(x + y).
    static Math::IBinaryFunction* Compose(
        std::unique_ptr<Math::IFunction> function, std::unique_ptr<Math::IBinaryFunction> child)
    {
        return new Math::CBinaryFunctionComposition(function.release(), child.release(), 1);
    }
};

} // namespace SkinEngine
} // namespace Morvik
