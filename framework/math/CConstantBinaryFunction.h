#pragma once

#include "framework/math/IBinaryFunction.h"
#include "framework/math/TStoredValue.h"

namespace Morvik {
namespace Math {

// A stored value seen as a function of two variables.
class CConstantBinaryFunction : public TStoredValue<IBinaryFunction>
{
public:
    // Holds value (0 by default).
    explicit CConstantBinaryFunction(float value = 0.0f);

    // The class identifier.
    const char* GetTypeId() const override;
    // The value, whatever x and y.
    float Evaluate(float x, float y) const override;
    // A new object holding the same value.
    IBinaryFunction* Clone() const override;
};

} // namespace Math
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CConstantBinaryFunction, Morvik::Math::CConstantBinaryFunction)
