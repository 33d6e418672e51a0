#pragma once

#include "framework/math/FunctionsLibrary.h"
#include "framework/math/IFunction.h"
#include "framework/math/TNFunctionsAggregate.h"

namespace Morvik {
namespace Math {

// A list of functions folded left to right with the library operator Op:
// Op(...Op(f0(x), f1(x))..., fn-1(x)). Null entries are skipped (a null first
// entry starts from 0); an empty list gives 0.
template <BinaryLibraryFunction Op>
class TFunctionsOperation : public TNFunctionsAggregate<IFunction>
{
public:
    // count null entries; owned tells whether the list deletes its entries.
    explicit TFunctionsOperation(int count = 0, bool owned = false) : TNFunctionsAggregate<IFunction>(count, owned) { }

    // The class identifier of this instantiation.
    const char* GetTypeId() const override { return Runtime::TIdentifier<TFunctionsOperation>::Value; }

    // The fold of the entries' values at x.
    float Evaluate(float x) const override
    {
        const int count = GetCount();
        if (count == 0)
            return 0.0f;
        const IFunction* first = GetAt(0);
        float result = first ? first->Evaluate(x) : 0.0f;
        for (int i = 1; i < count; ++i) {
            if (const IFunction* function = GetAt(i))
                result = Op(result, function->Evaluate(x));
        }
        return result;
    }

    // A copy owning clones of the entries.
    IFunction* Clone() const override { return CreateCopy(); }
    // A copy owning clones of the entries.
    TFunctionsOperation* CreateCopy() const override { return new TFunctionsOperation(*this); }

protected:
    // Owns clones of the other's entries.
    TFunctionsOperation(const TFunctionsOperation& other) = default;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TFunctionsOperationDifference,
    Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Difference>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TFunctionsOperationProduct,
    Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Product>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TFunctionsOperationDivision,
    Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Division>)
MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::TFunctionsOperationSum,
    Morvik::Math::TFunctionsOperation<&Morvik::Math::FunctionsLibrary::Sum>)
