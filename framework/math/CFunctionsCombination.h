#pragma once

#include <cstdint>

#include "framework/math/IFunction.h"
#include "framework/math/TNFunctionsCombination.h"

namespace Morvik {
namespace Math {

// combineFunction(func1(x), func2(x)), func1 evaluated first.
class CFunctionsCombination : public TNFunctionsCombination<IFunction>
{
public:
    // The shared Identity twice combined by the shared Average, not owned.
    CFunctionsCombination();
    // The three objects (none null) and one flag for them (1 = owned).
    CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction, int32_t owned);

    // The class identifier.
    const char* GetTypeId() const override;
    // The combination at x.
    float Evaluate(float x) const override;
    // A combination owning clones of the three objects.
    IFunction* Clone() const override;
    // A clone of the shared Identity.
    IFunction* CreateDefaultOperand() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CFunctionsCombination, Morvik::Math::CFunctionsCombination)
