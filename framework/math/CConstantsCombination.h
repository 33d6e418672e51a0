#pragma once

#include <cstdint>

#include "framework/math/IConstant.h"
#include "framework/math/TNFunctionsCombination.h"

namespace Morvik {
namespace Math {

// combineFunction(func1.GetValue(), func2.GetValue()), func1 asked first.
class CConstantsCombination : public TNFunctionsCombination<IConstant>
{
public:
    // Two constants 0 (one shared constant of the library) combined by the
    // shared Average, none owned.
    CConstantsCombination();
    // The three objects (none null) and one flag for them (1 = owned).
    CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction, int32_t owned);

    // The class identifier.
    const char* GetTypeId() const override;
    // The combined value.
    float GetValue() const override;
    // A combination owning clones of the three objects.
    IConstant* Clone() const override;
    // A new constant 0.
    IConstant* CreateDefaultOperand() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstantsCombination, Morvik::Math::CConstantsCombination)
