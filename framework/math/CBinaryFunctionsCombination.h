#pragma once

#include <cstdint>

#include "framework/math/IBinaryFunction.h"
#include "framework/math/TNFunctionsCombination.h"

namespace Morvik {
namespace Math {

// combineFunction(func1(x, y), func2(x, y)), func1 evaluated first.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction>
{
public:
    // The shared Average three times, not owned.
    CBinaryFunctionsCombination();
    // The three objects (none null) and one flag for them (1 = owned).
    CBinaryFunctionsCombination(
        IBinaryFunction* func1, IBinaryFunction* func2, IBinaryFunction* combineFunction, int32_t owned);

    // The class identifier.
    const char* GetTypeId() const override;
    // The combination at (x, y).
    float Evaluate(float x, float y) const override;
    // A combination owning clones of the three objects.
    IBinaryFunction* Clone() const override;
    // A clone of the shared Average.
    IBinaryFunction* CreateDefaultOperand() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(
    Morvik::Runtime::ClassIds::CBinaryFunctionsCombination, Morvik::Math::CBinaryFunctionsCombination)
